#!/usr/bin/env bash
# Every Arabic word in the lesson's and the viewer's texts, and in the textbook pages and
# the map that the build draws, passes the Arabic Hunspell dictionary, but for the Egyptian
# final ى that the lesson keeps where the standard spelling has ي, and the proper names and
# the words of given strings listed in allowed_words.txt.
# usage: spelling_test.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
source_dir=$1
allowed="$(dirname "$0")/allowed_words.txt"

words=$(grep -rhoP '"[^"]*\p{Arabic}[^"]*"' "$source_dir/src/lesson" "$source_dir/src/viewer" \
  "$source_dir/tools/pages" "$source_dir/tools/map" |
  sed 's/ـ//g' | grep -oP '\p{Arabic}+' | sort -u || true)
[ -n "$words" ] || { echo "no Arabic text found"; exit 1; }

unknown=()
while read -r word; do
  [ -n "$word" ] || continue
  standard="${word%ى}ي"
  if [ "$standard" != "$word" ] && [ -z "$(printf '%s\n' "$standard" | hunspell -d ar -l)" ]; then continue; fi
  grep -qxF "$word" "$allowed" && continue
  unknown+=("$word")
done < <(printf '%s\n' "$words" | hunspell -d ar -l)

echo "$(printf '%s\n' "$words" | wc -l) words checked"
if [ ${#unknown[@]} -gt 0 ]; then
  echo "not in the dictionary: ${unknown[*]}"
  exit 1
fi
