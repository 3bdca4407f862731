#!/usr/bin/env bash
# The installed desktop metadata is what desktops and software centres accept, and it
# points at what is installed beside it.
#   DesktopEntry: desktop-file-validate passes the entry; its Exec commands and its icon
#   are installed.
#   AppStreamMetadata: appstreamcli validate passes the metainfo strictly, without the
#   network; it launches an installed desktop entry, and its newest release is this
#   version of the project.
# Exits 77 (skipped) when the validator is not installed.
# usage: installed_metadata_test.sh DesktopEntry|AppStreamMetadata CMAKE BUILD_DIR VERSION
set -euo pipefail
kind=$1 cmake=$2 build=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

validator=$([ "$kind" = DesktopEntry ] && echo desktop-file-validate || echo appstreamcli)
if ! command -v "$validator" >/dev/null; then
  echo "skipped: $validator is not installed (scripts/setup.sh installs it)"
  exit 77
fi
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }

case $kind in
DesktopEntry)
  entries=("$prefix"/share/applications/*.desktop)
  [ -e "${entries[0]}" ] || { echo "FAIL: no desktop entry installed"; exit 1; }
  for entry in "${entries[@]}"; do
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects ${entry##*/}"
    while read -r command; do
      [ -x "$prefix/bin/$command" ] || fail "${entry##*/} runs $command, which is not installed in bin/"
    done < <(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    compgen -G "$prefix/share/icons/hicolor/*/apps/$icon.*" >/dev/null ||
      fail "${entry##*/} shows the icon $icon, which is not installed"
  done
  ;;
AppStreamMetadata)
  metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
  [ -e "${metainfo[0]}" ] || { echo "FAIL: no AppStream metadata installed"; exit 1; }
  for file in "${metainfo[@]}"; do
    appstreamcli validate --strict --no-net --explain "$file" || fail "appstreamcli rejects ${file##*/}"
    launchable=$(sed -n 's/.*<launchable type="desktop-id">\(.*\)<\/launchable>.*/\1/p' "$file")
    [ -n "$launchable" ] && [ -e "$prefix/share/applications/$launchable" ] ||
      fail "${file##*/} launches '$launchable', which is not installed"
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$file" | head -n 1)
    [ "$newest" = "$version" ] || fail "${file##*/} names release $newest as the newest, the project is $version"
  done
  ;;
*) echo "unknown kind $kind"; exit 2 ;;
esac

[ "$failed" -eq 0 ] && echo "$kind: passed"
exit "$failed"
