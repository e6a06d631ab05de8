#!/bin/bash
# Draws the toolbar images and the system icons with ImageMagick. Run once;
# the results are committed (src/app/ui/icons/*.png, programdir/*.ico).
set -euo pipefail
cd "$(dirname "$0")/.."
out=src/app/ui/icons
c() { convert -size 16x16 xc:none "$@"; }

# 新規作成: a blank page with a folded corner
c -fill white -stroke '#404040' -draw "polygon 3,1 10,1 13,4 13,14 3,14" \
  -fill '#d0d0d0' -draw "polygon 10,1 10,4 13,4" $out/new.png
# 開く: an open folder
c -fill '#e8c050' -stroke '#806020' -draw "polygon 1,4 6,4 7,5 13,5 13,13 1,13" \
  -fill '#f8e080' -draw "polygon 3,8 15,8 13,13 1,13" $out/open.png
# 上書き保存: a floppy disk
c -fill '#3050a0' -stroke '#102050' -draw "rectangle 2,2 13,13" \
  -fill white -stroke none -draw "rectangle 4,3 11,7" -fill '#c0c0c0' -draw "rectangle 5,10 10,13" $out/save.png
# 印刷: a printer
c -fill white -stroke '#404040' -draw "rectangle 4,1 11,6" -fill '#b0b0b0' -draw "rectangle 1,6 14,11" \
  -fill white -draw "rectangle 4,10 11,14" $out/print.png
# レコード削除: table rows with a red cross
c -fill white -stroke '#606060' -draw "rectangle 1,2 12,12" -draw "line 1,5 12,5" -draw "line 1,8 12,8" \
  -stroke '#d02020' -strokewidth 2 -draw "line 8,8 14,14" -draw "line 14,8 8,14" $out/delrec.png
# コピー: two overlapping pages
c -fill white -stroke '#404040' -draw "rectangle 1,1 9,11" -draw "rectangle 6,4 14,14" $out/copy.png
# 貼り付け: a clipboard with a page
c -fill '#c09050' -stroke '#604020' -draw "rectangle 2,2 11,14" -fill '#808080' -draw "rectangle 5,1 8,3" \
  -fill white -stroke '#404040' -draw "rectangle 7,6 14,14" $out/paste.png
# 検索: a magnifier
c -fill '#d0e8ff' -stroke '#303030' -strokewidth 2 -draw "circle 6,6 6,2" -draw "line 9,9 14,14" $out/search.png
# ソート（小→大）: bars growing downwards with an arrow
c -fill '#2060c0' -stroke none -draw "rectangle 1,2 4,3" -draw "rectangle 1,6 7,7" -draw "rectangle 1,10 10,11" \
  -fill '#202020' -draw "polygon 12,1 12,11 10,11 13,15 16,11 14,11 14,1" $out/sortup.png
# ソート（大→小）: bars shrinking downwards with an arrow
c -fill '#c06020' -stroke none -draw "rectangle 1,2 10,3" -draw "rectangle 1,6 7,7" -draw "rectangle 1,10 4,11" \
  -fill '#202020' -draw "polygon 12,1 12,11 10,11 13,15 16,11 14,11 14,1" $out/sortdown.png
# 中止: a red stop sign
c -fill '#d02020' -stroke '#801010' -draw "polygon 5,1 10,1 14,5 14,10 10,14 5,14 1,10 1,5" \
  -fill white -stroke none -draw "rectangle 4,7 11,8" $out/abort.png

# System icons: a coloured tile with a letter-like mark, in 16, 32 and 48 pixels.
icon() { # name colour polygon-of-the-mark-on-a-48-grid
  local name=$1 colour=$2 mark=$3 tmp
  tmp=$(mktemp -d)
  convert -size 48x48 xc:none -fill "$colour" -stroke '#202020' -strokewidth 2 \
    -draw "roundrectangle 2,2 45,45 8,8" -fill white -stroke none -draw "polygon $mark" "$tmp/48.png"
  convert "$tmp/48.png" -resize 32x32 "$tmp/32.png"
  convert "$tmp/48.png" -resize 16x16 "$tmp/16.png"
  convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "programdir/$name.ico"
  [[ $name == talo ]] && cp "$tmp/48.png" $out/talo.png
  rm -r "$tmp"
}
icon talo '#2a6cc8' "10,10 38,10 38,17 27,17 27,38 21,38 21,17 10,17"
icon kembo '#c8602a' "12,10 19,10 19,21 30,10 38,10 25,23 38,38 29,38 19,27 19,38 12,38"
icon solk '#2a9c4a' "36,10 16,10 11,15 11,22 16,27 30,27 30,31 11,31 11,38 32,38 37,33 37,25 32,20 18,20 18,17 36,17"
