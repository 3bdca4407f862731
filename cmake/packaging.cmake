# CPack makes a Debian package and a tarball of the installed tree (cmake/install.cmake):
#   cpack --config build/CPackConfig.cmake    (or `cpack --preset release`)
# The release in the AppStream metadata carries the same version as the project.
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME ${LESSON_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dar al-Maarifa Educational")
set(CPACK_PACKAGE_CONTACT "Digital curricula department <info@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive Arabic geography lesson on the climatic regions of Egypt")
set(CPACK_PACKAGE_DESCRIPTION
  "An interactive Arabic lesson for the first grade of secondary school (unit three,\n"
  "lesson two): the climatic regions of Egypt and the effects of climate change on\n"
  "Egypt. It offers the lesson's title with a map, a paged summary, a quiz of twenty\n"
  "questions, instructions and a viewer for the seven textbook pages of the lesson.\n"
  "It runs full screen and is worked by click or touch.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_FILE_NAME ${LESSON_PACKAGE}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works out the Debian packages of the libraries the programs link; it
# follows the $ORIGIN run path to the project's own libraries in the private folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The tarball unpacks into one folder with bin/, lib/ and share/ as above; it runs from
# wherever it is unpacked.
include(CPack)
