#!/bin/bash
# Batch work against the cores: FILES full-size data files (9999 records x
# 512 items, default 40) checked, then converted to CSV, by xargs one
# process at a time (-P 1) and two at a time (-P 2). Every process reads its
# own file and writes its own output; the processes share nothing but the
# read-only program folder (no work files, no lock). Prints the wall times
# and the ratio of -P 2 to -P 1 (0.5 is perfect scaling on two free cores).
#   usage: bench/batch_scaling.sh [BUILD_DIR] [FILES]     (defaults: build 40)
# Needs the benchmarks built (build/bench/make_full_dataset). Other load on
# the machine shows in the ratio: run it when the cores are idle.
set -eu
BUILD=$(readlink -f "${1:-build}")
N=${2:-40}
CLI=$BUILD/talo/talo-cli
MAKE=$BUILD/bench/make_full_dataset
for x in "$CLI" "$MAKE"; do [ -x "$x" ] || { echo "missing $x (build the benchmarks first)" >&2; exit 2; }; done
D=$(mktemp -d "${TMPDIR:-/tmp}/talo-batch-XXXXXX")
trap 'rm -rf "$D"' EXIT
mkdir -p "$D/home" "$D/in" "$D/out"
printf 'TALO\nNORMAL\n\n\n\n\n\n0\n' > "$D/home/normal.ifp"
"$MAKE" "$D/home" "$D/full.crd" >/dev/null
# Names of their own for every process; hard links keep the disk use small.
for i in $(seq -w 1 "$N"); do ln "$D/full.crd" "$D/in/f$i.crd"; done

# The links share one inode: one read warms the page cache for all.
"$CLI" --home "$D/home" check "$D/full.crd" >/dev/null || true
check='"$0" --home "$1" check "$2" >/dev/null; [ $? -le 1 ]'
convert='"$0" --home "$1" convert "$2" "$3/$(basename "$2" .crd).csv" >/dev/null'
run() {  # P WORK -> wall seconds
  local p=$1 work=$2 t0 t1
  rm -f "$D"/out/*
  t0=$(date +%s.%N)
  ls "$D"/in/*.crd | xargs -P "$p" -I{} sh -c "$work" "$CLI" "$D/home" {} "$D/out"
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc
}
echo "| $N files | xargs -P 1 s | xargs -P 2 s | -P 2 / -P 1 |"
echo "|---|---|---|---|"
for name in check convert; do
  work=${!name}
  one=$(run 1 "$work")
  two=$(run 2 "$work")
  printf '| talo-cli %s | %.2f | %.2f | %.2f |\n' "$name" "$one" "$two" "$(echo "$two / $one" | bc -l)"
done
echo "(load average: $(cut -d' ' -f1-3 /proc/loadavg))"
