# source: fribidi
build() {
  meson_build "$1" fribidi --default-library=static -Ddocs=false
}
