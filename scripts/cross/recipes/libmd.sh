# source: libmd
# SHA-256 for the digest check of the layout library in a page: a small library of message
# digests (its SHA-256 adds 2 KB to the viewer's module, where OpenSSL's libcrypto adds 1.7 MB,
# all of which a page downloads and compiles).
build() {
  configure_build "$1" libmd
}
