#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
cd "$(dirname "$0")"
source ./scripts_common.sh
talo_install_packages
talo_build
exec build/talo/talo "$@"
