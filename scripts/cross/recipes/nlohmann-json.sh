# source: nlohmann-json3
# Headers only; the driver writes its reports with it.
build() {
  cmake_build "$1" nlohmann-json -DJSON_BuildTests=OFF -DJSON_Install=ON
}
