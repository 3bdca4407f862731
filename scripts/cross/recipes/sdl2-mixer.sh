# source: libsdl2-mixer
# The lesson plays WAV sounds only, which SDL_mixer decodes itself: every decoder that
# needs another library is left out. A DLL on Windows, where the sound module and the
# tests that ask it for its volume share it; static for the web, where SDL_mixer's build
# writes no pkg-config file, so this recipe writes it.
build() {
  local kind=ON
  [ "$target" = windows ] || kind=OFF
  cmake_build "$1" sdl2-mixer -DBUILD_SHARED_LIBS=$kind -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
  [ -f "$prefix/lib/pkgconfig/SDL2_mixer.pc" ] && return
  cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: SDL_mixer, WAV only
Version: ${version[libsdl2-mixer]%%+*}
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}
