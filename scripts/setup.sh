#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the lesson need, when
# any is missing. Without the rights to install, it prints the missing list and fails.
# `setup.sh windows` adds what the Windows build and its tests under Wine need, and
# `setup.sh --web` (or `web`) what the browser build and its tests in Chromium need; both
# with the tools that build their libraries from Debian's sources (scripts/cross/deps.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev librsvg2-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libicu-dev
  libpugixml-dev libssl-dev libcurl4-openssl-dev libxrandr-dev
  fonts-hosny-amiri fonts-noto-core fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev libpango1.0-dev nlohmann-json3-dev
  xvfb xdotool openbox imagemagick x11-utils x11-xserver-utils hunspell hunspell-ar
  dpkg-dev file lintian appstream desktop-file-utils
  clang libclang-rt-14-dev strace
)
# What building the libraries from Debian's source packages needs, for either target.
cross_sources=(dpkg-dev debian-archive-keyring meson autoconf automake libtool make)
case "${1:-}" in
  "") ;;
  windows) packages+=("${cross_sources[@]}" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                      wine wine64 nsis librsvg2-bin zip unzip) ;;
  --web | web)
    packages+=("${cross_sources[@]}" emscripten nodejs chromium python3)
    # Debian's nodejs comes without npm; a nodejs that carries its own conflicts with it.
    command -v npm >/dev/null || packages+=(npm) ;;
  *) echo "usage: $0 [windows|--web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  apt_get=(sudo apt-get)
else
  echo "These Debian packages are missing; install them as root:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${apt_get[@]}" update -q
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
