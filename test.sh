#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test.
cd "$(dirname "$0")"
source ./scripts_common.sh
talo_install_packages
talo_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
