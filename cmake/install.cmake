# How `cmake --install` lays the lesson out. The programs find everything beside
# themselves (their run path is $ORIGIN; the assets, the page files and the viewer module
# are looked up in the executable's own folder), so the runnable tree is one private
# folder, lib/<package>/, as Debian keeps a program's private files. The data in it, the
# same on every machine (pages, artwork, fonts, sounds), is kept under share/<package>/
# and reached from the private folder by relative links; bin/ gets a relative link to
# each program. The desktop entry, the icon, the AppStream metadata, the manual pages and
# the copyright and changelog files go where desktops, software centres, `man` and Debian
# look for them. The Debian package and its debugging symbols are made from this tree by
# cmake/packaging.cmake.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME lesson)
set(LESSON_PACKAGE egypt-climate-lesson)
set(LESSON_APP_ID org.example.EgyptClimateLesson)
set(LESSON_INSTALL_DIR lib/${LESSON_PACKAGE})
set(LESSON_DATA_DIR share/${LESSON_PACKAGE})
set(LESSON_COMMANDS "${LESSON_PACKAGE}=lesson" "egypt-climate-textbook=book_u3_l2")

# Benchmarks, developer tools and test programs that the build leaves in the runnable tree
# stay out of the installed one: every executable and library defined under bench/, tools/
# (which a build that takes its data from a native build has not) or tests/.
function(lesson_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    lesson_collect_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

set(LESSON_NOT_INSTALLED)
set(directories bench tests)
if(NOT LESSON_NATIVE_BUILD)
  list(APPEND directories tools)
endif()
foreach(directory IN LISTS directories)
  lesson_collect_targets(${CMAKE_SOURCE_DIR}/${directory} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND LESSON_NOT_INSTALLED "$<TARGET_FILE_NAME:${target}>")
    endif()
  endforeach()
endforeach()

# Whatever the build has put into the runnable tree by install time comes along, so that
# new parts of it need no rule of their own here: each file at its top (the programs and
# their libraries) into the private folder, each folder in it (data) under share/, by
# cmake/install_runnable_tree.cmake. The files are installed exactly as built, neither
# stripped nor given new run paths: the viewer accepts the layout library only with the
# SHA-256 digest that the build wrote into it, and the build keeps that library as a
# Debian package ships it (cmake/stripped_library.cmake).
install(CODE "
  set(LESSON_DIST \"${DIST_DIR}\")
  set(LESSON_PROGRAM_DIR ${LESSON_INSTALL_DIR})
  set(LESSON_DATA_DIR ${LESSON_DATA_DIR})
  set(LESSON_LEFT_OUT \"${LESSON_NOT_INSTALLED}\")
")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_runnable_tree.cmake)

foreach(command IN LISTS LESSON_COMMANDS)
  string(REPLACE "=" ";" pair ${command})
  list(GET pair 0 link)
  list(GET pair 1 program)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${link}\")
    message(STATUS \"Installing: \${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK ../${LESSON_INSTALL_DIR}/${program} \"\${link}\" SYMBOLIC)
  ")
endforeach()

set(LESSON_DESKTOP_FILES ${CMAKE_SOURCE_DIR}/packaging/linux)
install(FILES ${LESSON_DESKTOP_FILES}/${LESSON_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${LESSON_DESKTOP_FILES}/${LESSON_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${LESSON_DESKTOP_FILES}/${LESSON_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${LESSON_DESKTOP_FILES}/${LESSON_PACKAGE}.1 ${LESSON_DESKTOP_FILES}/egypt-climate-textbook.1
        DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
        DESTINATION share/doc/${LESSON_PACKAGE})
