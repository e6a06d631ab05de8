#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-
# behaviour sanitizers) into build-fuzz/ and runs each for SECONDS (default
# 60) with a memory limit of 1 GB per process. The corpora grow in
# build-fuzz/corpus/<target>/, seeded from fuzz/seeds/<target>/ and the
# shipped files; an input that crashes, leaks, runs out of memory or time is
# kept in build-fuzz/findings/<target>/ and ends the run with exit status 1.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true

source ./scripts_common.sh
TALO_PACKAGES=(cmake ninja-build clang pkg-config libicu-dev libzip-dev libfmt-dev)
talo_install_packages

cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"

export TALO_PROGRAMDIR=$root/programdir
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Shipped files that seed a target besides its own seeds.
shipped_seeds() {
  case $1 in
    property_file_fuzz) ls programdir/*.ifp ;;
    ac_table_fuzz) echo programdir/KemboACTbl1.csv ;;
    eval_function_fuzz) ls programdir/SolkPara*.csv ;;
    comment_list_fuzz) echo programdir/SolkCmtLst.csv ;;
    data_file_fuzz) ls programdir/samples/*.crd ;;
  esac
}

targets=("$@")
if ((${#targets[@]} == 0)); then
  for t in build-fuzz/*_fuzz; do targets+=("$(basename "$t")"); done
fi
status=0
for name in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$name
  findings=build-fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  [[ -d fuzz/seeds/$name ]] && cp -n fuzz/seeds/$name/* "$corpus"/ 2>/dev/null || true
  for f in $(shipped_seeds "$name"); do cp -n "$f" "$corpus"/; done
  max_len=4096
  case $name in data_file_fuzz|grid_member_fuzz|csv_fuzz) max_len=262144 ;; esac
  echo "== $name: ${seconds} s"
  if ! "build-fuzz/$name" "$corpus" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
      -max_len=$max_len -print_final_stats=1 -artifact_prefix="$findings/" 2>"build-fuzz/$name.log"; then
    status=1
    echo "   finding: $(ls "$findings")"
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$name.log" | sed 's/^/   /'
done
exit $status
