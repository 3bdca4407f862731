# Writes the file name and the SHA-256 digest of the layout library LIBRARY into the C++
# source OUTPUT. Run by the build each time the library is linked.
file(SHA256 ${LIBRARY} digest)
get_filename_component(name ${LIBRARY} NAME)
file(WRITE ${OUTPUT}
"// Written by the build from the layout library it linked.
#include \"viewer/startup/layout_library.h\"

namespace viewer {

std::string_view layoutLibraryFileName() { return \"${name}\"; }
std::string_view layoutLibraryDigest() { return \"${digest}\"; }

}  // namespace viewer
")
