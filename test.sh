#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test.
#   ./test.sh [CTEST ARGS...]
#   ./test.sh --sanitize [CTEST ARGS...]   the same with address and undefined-
#                                          behaviour sanitizers, in build-sanitize/
#   ./test.sh --sanitize-core [ARGS...]    only the core tests (and the tools
#                                          they run) under the sanitizers
cd "$(dirname "$0")"
source ./scripts_common.sh
talo_install_packages
mode=${1:-}
if [[ $mode == --sanitize || $mode == --sanitize-core ]]; then
  shift
  targets=()
  [[ $mode == --sanitize-core ]] && targets=(--target core_tests talo-cli kill_during_save)
  talo_build build-sanitize "-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    "${targets[@]}"
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export QT_QPA_PLATFORM=offscreen
  if [[ $mode == --sanitize-core ]]; then
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -E '_test$' "$@"
  else
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" "$@"
  fi
  exit
fi
talo_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
