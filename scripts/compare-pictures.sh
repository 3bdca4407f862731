#!/usr/bin/env bash
# Compares what two runnable trees show, pixel by pixel: shots of every section of the
# lesson (each page of the summary and of the quiz, the instructions, the textbook with a
# viewer from the book) and of the standalone viewer at every page and every zoom scale,
# taken headless with the same driver scripts in both. Prints each shot's largest
# difference in any channel, and the largest of all.
#
#   scripts/compare-pictures.sh OLD_DIST NEW_DIST [SHOT_DIFFERENCE]
#
# SHOT_DIFFERENCE is the comparing program (default build/tools/shot_difference). The
# shots stay in a folder that the last line names.
set -euo pipefail
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
compare=${3:-$(dirname "$0")/../build/tools/shot_difference}
work=$(mktemp -d)

repeat() { for _ in $(seq "$1"); do printf '%s\n' "$2"; done; }
# NAME PROGRAM: the driver script on standard input, whose shots are named NAME-<n>.png.
add() {
  local name=$1 program=$2 n=0
  while IFS= read -r line; do
    if [ "$line" = shot ]; then n=$((n + 1)); line="loads
shot $work/SIDE/$name-$(printf '%02d' $n).png"; fi
    printf '%s\n' "$line"
  done >"$work/$name.txt"
  echo "$name $program" >>"$work/scripts"
}

printf 'tick 30\nshot\n' | add home lesson
{ printf 'click button_1\ntick 80\nshot\n'; repeat 5 $'key PageDown\ntick 30\nshot'; } | add summary lesson
{ printf 'click button_2\ntick 80\nshot\n'; repeat 20 $'key PageDown\ntick 24\nshot'; } | add questions lesson
printf 'click button_3\ntick 150\nshot\n' | add instructions lesson
printf 'click button_4\ntick 60\nloads\ntick 5\nshot\nclick bok\nloads\ntick 5\nshot\nclick Symbol7_62/zoomin\ntick 12\nshot\n' |
  add textbook lesson
{
  printf 'tick 5\nloads\ntick 5\n'
  for page in 1 2 3 4 5 6 7; do
    printf 'shot\n'                                          # 2.8
    repeat 6 $'click zoomin\ntick 12\nshot'                  # 3.3 to 5.8
    printf 'press normals\nrelease normals\ntick 2\n'
    repeat 3 $'click zoomout2\ntick 12\nshot'                # 2.3, 1.8, 1.3
    printf 'press normals\nrelease normals\nclick next_btn\ntick 12\n'
  done
} | add viewer book_u3_l2

for side in old new; do
  mkdir -p "$work/$side"
  tree=$old
  [ $side = new ] && tree=$new
  while read -r name program; do
    sed "s|SIDE|$side|" "$work/$name.txt" >"$work/$name.$side.txt"
    "$tree/$program" --headless --drive "$work/$name.$side.txt" >/dev/null 2>"$work/$name.$side.log" ||
      { echo "$program in $tree failed on $name:"; cat "$work/$name.$side.log"; exit 1; }
  done <"$work/scripts"
done

most=0
count=0
for shot in "$work"/old/*.png; do
  name=$(basename "$shot")
  result=$("$compare" "$shot" "$work/new/$name")
  echo "$name: $result"
  difference=$(echo "$result" | sed -n 's/^largest difference \([0-9]*\),.*/\1/p')
  [ -n "$difference" ] || { most=256; continue; }
  [ "$difference" -gt "$most" ] && most=$difference
  count=$((count + 1))
done
echo "$count shots compared; the largest difference of all: $most (shots in $work)"
