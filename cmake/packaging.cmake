# CPack makes a Debian package and a tarball of the installed tree (cmake/install.cmake):
#   cpack --config build/CPackConfig.cmake    (or `cpack --preset release`)
# The release in the AppStream metadata carries the same version as the project.
#
# cmake/package_staging.cmake prepares the installed tree for both once CPack has
# installed it. The Debian package is made the way Debian makes its own: every ELF file
# stripped as dh_strip strips it, its debugging information split into a second package,
# egypt-climate-lesson-dbgsym; the fonts linked from the Debian font packages instead of
# copied; the dependencies worked out by dpkg-shlibdeps; the manual pages and the
# changelog compressed; lintian's overrides, each with its reason, installed. The tarball
# holds the installed tree with its ELF files stripped, the fonts carried.
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME ${LESSON_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dar al-Maarifa Educational")
set(CPACK_PACKAGE_CONTACT "Digital curricula department <info@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/")
set(CPACK_PACKAGE_FILE_NAME ${LESSON_PACKAGE}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL lesson dbgsym)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_LESSON_PACKAGE_NAME ${LESSON_PACKAGE})
set(CPACK_DEBIAN_LESSON_PACKAGE_SECTION education)
# Each package's description starts with its own summary line; lines stay within 79
# characters.
set(CPACK_DEBIAN_LESSON_DESCRIPTION
  "interactive Arabic geography lesson on the climatic regions of Egypt\n"
  "An interactive Arabic lesson for the first grade of secondary school (unit\n"
  "three, lesson two): the climatic regions of Egypt and the effects of climate\n"
  "change on Egypt. It offers the lesson's title with a map, a paged summary, a\n"
  "quiz of twenty questions, instructions and a viewer for the seven textbook\n"
  "pages of the lesson. It runs full screen and is worked by click or touch.")
string(JOIN "" CPACK_DEBIAN_LESSON_DESCRIPTION ${CPACK_DEBIAN_LESSON_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SOURCE ${LESSON_PACKAGE})
set(CPACK_DEBIAN_DBGSYM_PACKAGE_NAME ${LESSON_PACKAGE}-dbgsym)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_DEPENDS "${LESSON_PACKAGE} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DBGSYM_DESCRIPTION "debug symbols for ${LESSON_PACKAGE}")
# dpkg-shlibdeps runs in cmake/package_staging.cmake rather than in CPack, which would also
# add ldconfig to the maintainer scripts for the private libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_staging.cmake)
get_property(packaged_fonts GLOBAL PROPERTY LESSON_PACKAGED_FONTS)
get_property(font_packages GLOBAL PROPERTY LESSON_FONT_PACKAGES)
set(CPACK_LESSON_DIST_DIR ${DIST_DIR})
set(CPACK_LESSON_PROGRAM_DIR ${LESSON_INSTALL_DIR})
set(CPACK_LESSON_DATA_DIR ${LESSON_DATA_DIR})
set(CPACK_LESSON_FONTS_DIR ${LESSON_DATA_DIR}/assets/fonts)
set(CPACK_LESSON_PACKAGED_FONTS ${packaged_fonts})
set(CPACK_LESSON_FONT_PACKAGES ${font_packages})
set(CPACK_LESSON_OVERRIDES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides)

# The tarball unpacks into one folder with bin/, lib/ and share/ as above; it runs from
# wherever it is unpacked.
include(CPack)
