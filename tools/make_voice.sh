#!/bin/bash
# Makes the spoken Japanese count-down of the posture sampling timer with
# espeak-ng (its Japanese voice) and sox: 0sec.wav .. 5sec.wav, 10sec.wav,
# 20sec.wav and 30sec.wav in programdir/. Run once; the results are
# committed. Needs the Debian packages espeak-ng and sox.
set -euo pipefail
cd "$(dirname "$0")/.."
out=programdir
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
say() {  # seconds, spoken text
  espeak-ng -v ja -s 190 -w "$tmp/raw.wav" "$2"
  # Trim the silence at both ends, mono 16 kHz 16 bit, level to -1 dBFS.
  sox "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$out/$1sec.wav" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse norm -1
}
say 0 ぜろ
say 1 いち
say 2 に
say 3 さん
say 4 よん
say 5 ご
say 10 じゅうびょう
say 20 にじゅうびょう
say 30 さんじゅうびょう
for f in "$out"/{0,1,2,3,4,5,10,20,30}sec.wav; do
  printf '%s %ss\n' "$f" "$(soxi -D "$f")"
done
