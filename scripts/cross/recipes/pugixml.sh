# source: pugixml
build() {
  cmake_build "$1" pugixml -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
}
