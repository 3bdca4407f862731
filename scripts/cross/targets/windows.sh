# Windows x86-64 with Debian's MinGW-w64. A library whose objects or state more than one
# of the lesson's DLLs share (SDL2, cairo, FreeType) is a DLL of its own, so that the
# process holds one copy; a library that only one of them uses is linked into that one.
host=x86_64-w64-mingw32
recipes=(zlib libpng freetype fribidi harfbuzz pixman cairo sdl2 sdl2-mixer icu-native icu pugixml nlohmann-json googletest)
toolchain_packages=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev meson cmake)
cross_env=(CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
           RC=$host-windres WINDRES=$host-windres STRIP=$host-strip)

prepare() { :; }

cmake_build() {
  local src=$1 build; build=$(build_dir "$2"); shift 2
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/windows.toolchain.cmake" \
    -DLESSON_DEPS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

meson_build() {
  local src=$1 build; build=$(build_dir "$2"); shift 2
  cat > "$build.cross" <<CROSS
[binaries]
c = '$host-gcc-posix'
cpp = '$host-g++-posix'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
pkgconfig = 'pkg-config'
[properties]
pkg_config_libdir = ['$prefix/lib/pkgconfig']
[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
  meson setup "$build" "$src" --cross-file "$build.cross" --prefix "$prefix" --libdir lib \
    --buildtype release -Db_ndebug=true "$@"
  ninja -C "$build" -j "$jobs"
  meson install -C "$build" --no-rebuild
}

# An autotools build in a folder of its own; make runs in its `make_dir` (all by default).
configure_build() {
  local src=$1 build; build=$(build_dir "$2"); shift 2
  cd "$build"
  mkdir -p lib bin   # ICU's build writes there before it makes them
  env "${cross_env[@]}" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
    "$src/configure" --host=$host --prefix="$prefix" "$@"
  make -C "${make_dir:-.}" -j "$jobs"
  make -C "${make_dir:-.}" install
}
