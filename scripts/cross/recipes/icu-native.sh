# source: icu
# ICU's tools for this machine, which its cross build runs to build its data and which pack
# the small data file below. Built beside the prefix, not installed into it.
build() {
  local build; build=$(build_dir icu-native)
  cd "$build"
  CC=gcc CXX=g++ "$1/source/configure" --disable-tests --disable-samples --disable-extras \
    --disable-icuio --disable-layoutex --with-data-packaging=archive
  # The libraries and tools only: ICU 72's data folder fails to build when its prebuilt data
  # is of this machine's byte order already (it writes into a folder that it never makes),
  # and the cross build brings its data along.
  make -j "$jobs" config/icucross.mk config/icucross.inc
  mkdir -p lib bin   # written to before the build makes them
  for folder in stubdata common i18n tools; do make -C "$folder" -j "$jobs"; done
}
