# source: zlib
# Debian's zlib source is repacked without win32/, which its CMake build needs for the
# Windows resource file: its own configure builds the static library for both targets.
build() {
  local build; build=$(build_dir zlib)
  cp -a "$1"/. "$build" && cd "$build"
  case $target in
    windows) env "${cross_env[@]}" CHOST=$host ./configure --static --prefix="$prefix" ;;
    web) emconfigure ./configure --static --prefix="$prefix" ;;
  esac
  make -j "$jobs" libz.a
  make install
}
