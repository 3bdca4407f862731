#!/usr/bin/env bash
# The Windows build's checks, run by CI after the Debian suite: the Windows tree, its
# installer and its zip are built (the libraries from Debian's sources once, cached), the
# suites that need no window run under Wine, and then, headless under Wine:
#  - the walk through every section (walk.txt) gives the dumps of the Debian build
#    byte for byte and its shots pixel for pixel;
#  - the portable tree copied under a folder with Arabic letters and spaces walks the same;
#  - the installer installs silently per user, the installed lesson walks the same, and
#    the uninstaller leaves neither a file, nor a Start-menu entry, nor its registry key;
#  - a missing page, a damaged font, a missing viewer module and a tampered layout library
#    give the same one line as on Debian.
# Needs the Debian build in build/ (scripts/run-tests.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
native=$source/build/dist
wine_run=$source/scripts/cross/wine-run.sh
export WINEPREFIX=$(mktemp -d)/wine
work=$(mktemp -d)
trap 'PATH=/usr/lib/wine:$PATH wineserver -k 2>/dev/null || true; rm -rf "$work" "$(dirname "$WINEPREFIX")"' EXIT
passes=0 failures=0
check() {  # NAME COMMAND...: runs a check and says how it went
  local name=$1; shift
  if "$@"; then echo "PASS $name"; passes=$((passes + 1)); else echo "FAIL $name"; failures=$((failures + 1)); fi
}

echo "== the Windows tree, installer and zip"
cmake --preset windows -DLESSON_NATIVE_BUILD="$source/build" >"$work/configure.log" 2>&1 ||
  { tail -40 "$work/configure.log"; exit 1; }
cmake --build --preset windows >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
tree=$source/build-windows/dist

echo "== the suites under Wine"
# A program that passed now and then is not let go by Wine at its end (issue noted in the
# README): such a test is run again, up to twice, and fails if it never ends.
ctest --test-dir build-windows -j "$(nproc)" --timeout 30 --repeat until-pass:3 --output-on-failure

# Runs the walk with the lesson at $1 (under Wine when it ends in .exe) in a new folder $2.
walk() {
  mkdir -p "$2"
  if [[ $1 == *.exe ]]; then
    (cd "$2" && "$wine_run" "$1" --headless --drive - <"$source/tests/windows/walk.txt" >dumps.txt 2>err.txt)
  else
    (cd "$2" && "$1" --headless --drive "$source/tests/windows/walk.txt" >dumps.txt 2>err.txt)
  fi
}
# Whether the walk in $2 gave what the Debian walk in $1 gave: the same dumps and messages,
# and shots with no pixel apart.
same_walk() {
  cmp -s "$1/dumps.txt" "$2/dumps.txt" || { echo "  the dumps differ"; return 1; }
  cmp -s "$1/err.txt" "$2/err.txt" || { echo "  the messages differ:"; diff "$1/err.txt" "$2/err.txt" | head; return 1; }
  local shot apart
  for shot in "$1"/*.png; do
    apart=$(compare -metric AE "$shot" "$2/$(basename "$shot")" null: 2>&1) || true
    [ "$apart" = 0 ] || { echo "  $(basename "$shot"): $apart pixels apart"; return 1; }
  done
}

echo "== the walk"
walk "$native/lesson" "$work/debian"
walk "$tree/lesson.exe" "$work/windows"
check "the walk under Wine gives the Debian dumps and shots" same_walk "$work/debian" "$work/windows"

arabic="$work/مجلد الدروس/الأقاليم المناخية"
mkdir -p "$arabic"
(cd "$work" && unzip -q "$source"/build-windows/egypt-climate-lesson-*-windows-x64.zip -d "$arabic")
walk "$arabic/EgyptClimateLesson/lesson.exe" "$work/arabic"
check "the portable tree walks the same from a folder with Arabic letters and spaces" \
  same_walk "$work/debian" "$work/arabic"

installed="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/EgyptClimateLesson"
menu="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\EgyptClimateLesson'
"$wine_run" "$source"/build-windows/egypt-climate-lesson-*-windows-x64-setup.exe /S
installed_ok() {
  [ -f "$installed/lesson.exe" ] && [ -f "$installed/uninstall.exe" ] &&
    [ -f "$menu/الأقاليم المناخية فى مصر.lnk" ] && [ -f "$menu/الكتاب المدرسى - الأقاليم المناخية فى مصر.lnk" ] &&
    "$wine_run" reg query "$key" >/dev/null 2>&1
}
check "the installer installs per user with two Start-menu entries" installed_ok
walk "$installed/lesson.exe" "$work/installed"
check "the installed lesson walks the same" same_walk "$work/debian" "$work/installed"
"$wine_run" "$installed/uninstall.exe" /S
# The uninstaller runs on from a copy of itself after it has been started.
for _ in $(seq 1 60); do [ -e "$installed" ] || break; sleep 0.5; done
removed() {
  [ ! -e "$installed" ] && [ ! -e "$menu/الأقاليم المناخية فى مصر.lnk" ] &&
    [ ! -e "$menu/الكتاب المدرسى - الأقاليم المناخية فى مصر.lnk" ] &&
    ! "$wine_run" reg query "$key" >/dev/null 2>&1
}
check "the uninstaller leaves no file, entry or key behind" removed

echo "== faults under Wine"
# Each fault made to a copy of the tree gives the same one line on both systems.
fault() {  # NAME PROGRAM SCRIPT DAMAGE(tree, library suffix); the remote copy is off on both
  export LESSON_LAYOUT_LIBRARY_URL=off
  local name=$1 program=$2 script=$3 damage=$4 system suffix out
  for system in debian windows; do
    rm -rf "$work/fault"; mkdir -p "$work/fault"
    if [ $system = debian ]; then cp -a "$native" "$work/fault/tree"; suffix=so
    else cp -a "$tree" "$work/fault/tree"; suffix=dll; fi
    $damage "$work/fault/tree" $suffix
    if [ $system = debian ]; then
      printf '%b' "$script" | "$work/fault/tree/$program" --headless --drive - 2>"$work/fault-$system.txt" >/dev/null || true
    else
      printf '%b' "$script" | "$wine_run" "$work/fault/tree/$program.exe" --headless --drive - \
        2>"$work/fault-$system.txt" >/dev/null || true
    fi
    # Paths and the library's file name differ by system; the line is the same otherwise.
    sed -i -e "s|$work/fault/tree||g; s|Z:[^ ]*fault\\\\tree||g; s|\\\\|/|g; s|\.$suffix\b|.LIB|g" "$work/fault-$system.txt"
  done
  unset LESSON_LAYOUT_LIBRARY_URL
  same_line() { [ "$(wc -l <"$work/fault-debian.txt")" = 1 ] && cmp -s "$work/fault-debian.txt" "$work/fault-windows.txt"; }
  check "$name gives the same one line" same_line ||
    diff "$work/fault-debian.txt" "$work/fault-windows.txt" | head -6
}
missing_page() { rm "$1/bu3l2/3.drawing"; }
damaged_font() { head -c 1000 "$1/assets/fonts/Amiri-Bold.ttf" >"$1/x" && mv "$1/x" "$1/assets/fonts/Amiri-Bold.ttf"; }
missing_module() { rm "$1/book_u3_l2_screen.$2"; }
tampered_library() { printf 'x' >>"$1/libtext.$2"; }
textbook='click button_4\ntick 60\nloads\ntick 5\nclick mbk/next_btn\ntick 12\nloads\nclick mbk/next_btn\ntick 12\nloads\n'
fault "a missing page" lesson "$textbook" missing_page
fault "a damaged font" lesson 'tick 45\nclick button_1\ntick 45\n' damaged_font
fault "a missing viewer module" lesson 'click button_4\ntick 60\nloads\ntick 5\n' missing_module
fault "a tampered layout library" book_u3_l2 'tick 30\nloads\ntick 5\n' tampered_library

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
