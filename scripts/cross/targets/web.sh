# WebAssembly with Debian's Emscripten, single-threaded: every library is static and built
# without -pthread, since one object built with threads makes the whole program need them
# (and the page then needs cross-origin isolation). Every library is position-independent
# code as well: the programs are main modules, which the side modules (the project's own
# libraries and the modules it opens) link against while the page runs.
host=wasm32-unknown-linux-gnu
recipes=(zlib libpng freetype fribidi harfbuzz pixman cairo sdl2 sdl2-mixer icu-native icu pugixml nlohmann-json
         libmd)
toolchain_packages=(emscripten meson cmake)
export NODE_PATH=/usr/share/nodejs

# Emscripten's system libraries are built on first use into a cache of the prefix's own,
# copied from Debian's frozen one. Run once the prefix is made.
# emcc adds EMCC_CFLAGS to each of its commands, whatever flags a library's build system
# sets of its own.
prepare() {
  export EM_CACHE=$prefix/emscripten-cache EM_FROZEN_CACHE= EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
  export EMCC_CFLAGS=-fPIC
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
}

cmake_build() {
  local src=$1 build; build=$(build_dir "$2"); shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

meson_build() {
  local src=$1 build; build=$(build_dir "$2"); shift 2
  cat > "$build.cross" <<CROSS
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
pkgconfig = 'pkg-config'
[properties]
pkg_config_libdir = ['$prefix/lib/pkgconfig']
[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
CROSS
  meson setup "$build" "$src" --cross-file "$build.cross" --prefix "$prefix" --libdir lib \
    --buildtype release -Db_ndebug=true --default-library=static "$@"
  ninja -C "$build" -j "$jobs"
  meson install -C "$build" --no-rebuild
}

# An autotools build in a folder of its own; make runs in its `make_dir` (all by default).
configure_build() {
  local src=$1 build; build=$(build_dir "$2"); shift 2
  cd "$build"
  mkdir -p lib bin   # ICU's build writes there before it makes them
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
    emconfigure "$src/configure" --host=$host --prefix="$prefix" --disable-shared --enable-static "$@"
  emmake make -C "${make_dir:-.}" -j "$jobs"
  emmake make -C "${make_dir:-.}" install
}

# Meson gives every library that asks for dependency('threads') -pthread, in its objects
# and its .pc file. pixman and HarfBuzz ask for it only to guard state with a mutex that a
# single-threaded program does not need; a web build asks them for no threads.
without_threads() { sed -i "s/dependency('threads'[^)]*)/dependency('', required: false)/" "$@"; }
