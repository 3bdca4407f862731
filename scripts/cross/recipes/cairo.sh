# source: cairo
# cairo 1.16 builds with autotools only. Debian's patches change configure.ac and the
# Makefile.am files but ship the configure and Makefile.in files made before them, so make
# would run automake 1.15 to remake them: the shipped files are touched after the patches,
# and the build uses them as they are. Only the library is built (src/), with
# the image and FreeType backends that the lesson draws through and no font configuration.
build() {
  local src=$1
  find "$src" \( -name Makefile.in -o -name aclocal.m4 -o -name configure -o -name config.h.in \) \
    -exec touch {} +
  local options=(--enable-ft=yes --enable-fc=no --enable-png=yes --enable-xlib=no --enable-xcb=no
                 --enable-quartz=no --enable-script=no --enable-ps=no --enable-pdf=no --enable-svg=no
                 --enable-interpreter=no --enable-trace=no --enable-gobject=no --disable-gtk-doc
                 --enable-symbol-lookup=no)
  case $target in
    # libtool would not link the static pixman, libpng and zlib into the DLL: it accepts
    # only import libraries there unless told that any archive will do. libpng's .pc does
    # not name zlib for a static link, and the fortified string functions that cairo's
    # build asks for live in libssp on MinGW.
    windows) options+=(--enable-shared --disable-static --enable-win32=yes --enable-win32-font=no
                       lt_cv_deplibs_check_method=pass_all LIBS="-lz -lssp") ;;
    # The one patch of the prefix, explained in its own first lines: in WebAssembly a call
    # through a function pointer of another type traps, as cairo's spline callers make.
    web) patch -p1 -d "$src" < "$here/patches/cairo-1.16.0-wasm-spline-callbacks.patch"
         options+=(--enable-pthread=no ax_cv_c_float_words_bigendian=no CFLAGS="-O2 -DCAIRO_NO_MUTEX=1") ;;
  esac
  make_dir=src configure_build "$src" cairo "${options[@]}"
}
