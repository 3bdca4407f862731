#!/usr/bin/env bash
# Builds every library that a cross build of the lesson needs, from Debian 12's source
# packages at the versions Debian ships, into a prefix outside the work tree, and prints
# that prefix. TARGET is `windows` (MinGW-w64) or `web` (Emscripten).
#
#   scripts/cross/deps.sh TARGET
#
# The sources come through a private apt configuration of the script's own (a deb-src list
# in a temporary folder), never through the machine's sources lists. They are unpacked as
# Debian ships them, Debian's own patches applied, and built without a patch of ours. The
# prefix is named by a key over the packages' versions, the toolchain's versions and the
# files of this folder that shape the libraries, so that a change of any of them builds a
# new prefix and an unchanged one is used again at once:
#
#   ${LESSON_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/egypt-climate-lesson/deps}/TARGET-KEY
#
# LESSON_DEPS_JOBS sets the build's parallel jobs (all processors by default). Progress
# goes to standard error, one line a library; each library's full log stays in the work
# folder beside the prefix until the prefix is complete.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
target=${1:-}
[ -f "$here/targets/$target.sh" ] || { echo "usage: $0 windows|web" >&2; exit 2; }
"$here/../setup.sh" && "$here/../setup.sh" "$target"   # the native build makes the generated tree

root=${LESSON_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/egypt-climate-lesson/deps}
jobs=${LESSON_DEPS_JOBS:-$(nproc)}
mkdir -p "$root"

say() { printf '%s\n' "$*" >&2; }

# --- Debian's source packages, through apt settings of our own ----------------------------

# The lists stay in the cache folder, so that a later run only asks whether they changed;
# the source list itself lives in a temporary folder.
apt_dir=$root/apt
parts=$(mktemp -d)
trap 'rm -rf "$parts"' EXIT
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# The Debian mirror that the machine's own apt uses for bookworm's main component.
mirror=${LESSON_DEBIAN_MIRROR:-$(apt-get indextargets --format '$(REPO_URI)' 'RELEASE: bookworm' 'COMPONENT: main' | head -n 1)}
[ -n "$mirror" ] || { say "No Debian 12 mirror in apt's configuration: set LESSON_DEBIAN_MIRROR"; exit 1; }
cat > "$parts/lesson-sources.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$parts"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
             -o APT::Sandbox::User="$(id -un)" -q)
if ! apt-get "${apt_options[@]}" update >"$apt_dir/update.log" 2>&1; then
  ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
  say "Could not refresh Debian's source lists; using the lists fetched before"
fi

source "$here/targets/$target.sh"   # sets `recipes`, `toolchain_packages`, `prepare` and the build helpers

# Each recipe names the source package it builds in its first line: `# source: NAME`.
source_of() { sed -n '1s/^# source: *//p' "$here/recipes/$1.sh"; }
version_of() {
  apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Package:/{p=$2} /^Version:/ && p=="'"$1"'"{print $2; exit}'
}
declare -A version
for recipe in "${recipes[@]}"; do
  package=$(source_of "$recipe")
  [ -n "${version[$package]:-}" ] && continue
  version[$package]=$(version_of "$package")
  [ -n "${version[$package]}" ] || { say "Debian 12 has no source package $package"; exit 1; }
done

# --- The prefix and its key --------------------------------------------------------------

key=$( {
  echo "$target"
  for package in $(printf '%s\n' "${!version[@]}" | sort); do echo "$package ${version[$package]}"; done
  dpkg-query -W -f='${Package} ${Version}\n' "${toolchain_packages[@]}"
  # The files that shape the libraries (not, say, the script that runs programs under Wine).
  (cd "$here" && find deps.sh targets recipes patches windows.toolchain.cmake -type f -print0 | sort -z | xargs -0 sha256sum)
} | sha256sum | cut -c1-12)
prefix=$root/$target-$key
done_mark=$prefix/.complete

exec 9>"$prefix.lock"
flock 9
if [ -f "$done_mark" ]; then
  say "Dependencies for $target: $prefix (built before)"
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
work=$root/work-$target-$key
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work/src" "$work/build" "$work/logs"
say "Building the dependencies for $target into $prefix, $jobs jobs"
prepare

# Fetches and unpacks a source package, once per run; prints its source folder.
unpack() {
  local package=$1 folder=$work/src/$1
  if [ ! -d "$folder" ]; then
    local download=$work/src/download-$package
    mkdir -p "$download"
    ( cd "$download" && apt-get "${apt_options[@]}" source --download-only "$package=${version[$package]}" ) \
      >"$work/logs/fetch-$package.log" 2>&1 || true
    if ! dpkg-source --no-check -x "$download"/*.dsc "$folder" >>"$work/logs/fetch-$package.log" 2>&1; then
      # A source package whose Debian diff the mirror does not serve (pixman 0.42.2-1's
      # .diff.gz, for one) is built from its upstream tarball as Debian ships it.
      local orig
      orig=$(ls "$download"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1) ||
        { cat "$work/logs/fetch-$package.log" >&2; exit 1; }
      [ -n "$orig" ] || { cat "$work/logs/fetch-$package.log" >&2; exit 1; }
      say "  $package: Debian's changes could not be fetched; building its upstream tarball as Debian ships it"
      rm -rf "$folder"; mkdir -p "$folder"
      tar -xf "$orig" -C "$folder" --strip-components=1
    fi
  fi
  echo "$folder"
}

# Build helpers for the recipes. Each takes the source folder, a build folder name, and the
# build system's own options; the target file defines how each one cross-compiles.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
build_dir() { rm -rf "$work/build/$1"; mkdir -p "$work/build/$1"; echo "$work/build/$1"; }

for recipe in "${recipes[@]}"; do
  t0=$(date +%s)
  package=$(source_of "$recipe")
  src=$(unpack "$package")
  log=$work/logs/$recipe.log
  # Not in a condition, where bash would go on past a recipe's failing command.
  set +e
  ( set -e; source "$here/recipes/$recipe.sh"; build "$src" ) >"$log" 2>&1
  status=$?
  set -e
  if [ $status -ne 0 ]; then
    tail -n 40 "$log" >&2
    say "Building $recipe failed; its log: $log"
    exit 1
  fi
  say "  $recipe ($package ${version[$package]}): $(( $(date +%s) - t0 )) s"
done

for package in $(printf '%s\n' "${!version[@]}" | sort); do echo "$package ${version[$package]}"; done > "$prefix/versions.txt"
touch "$done_mark"
rm -rf "$work"
say "Dependencies for $target built in $(( $(date +%s) - started )) s: $prefix"
echo "$prefix"
