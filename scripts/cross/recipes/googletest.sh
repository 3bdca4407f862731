# source: googletest
# The unit tests' framework, for the suites that run under Wine.
build() {
  cmake_build "$1" googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
}
