# How `cmake --install` lays the lesson out. The programs find everything beside
# themselves (their run path is $ORIGIN, the assets and the viewer module are looked up in
# the executable's own folder), so the whole runnable tree goes into one private folder,
# lib/<package>/, as Debian keeps a program's private files, and bin/ gets a relative
# symbolic link to each program. The desktop entry, the icon and the AppStream metadata go
# where desktops and software centres look for them.
set(LESSON_PACKAGE egypt-climate-lesson)
set(LESSON_APP_ID org.example.EgyptClimateLesson)
set(LESSON_INSTALL_DIR lib/${LESSON_PACKAGE})
set(LESSON_COMMANDS "${LESSON_PACKAGE}=lesson" "egypt-climate-textbook=book_u3_l2")

# Benchmarks, developer tools and test programs that the build leaves in the runnable tree
# stay out of the installed one: every executable and library defined under bench/, tools/
# or tests/.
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
foreach(directory bench tools tests)
  lesson_collect_targets(${CMAKE_SOURCE_DIR}/${directory} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      get_target_property(name ${target} OUTPUT_NAME)
      if(NOT name)
        set(name ${target})
      endif()
      if(type STREQUAL "EXECUTABLE")
        string(APPEND name "${CMAKE_EXECUTABLE_SUFFIX}")
      endif()
      list(APPEND LESSON_NOT_INSTALLED PATTERN "${name}" EXCLUDE)
    endif()
  endforeach()
endforeach()

# Whatever the build has put into the runnable tree by install time comes along, so that
# new parts of it need no rule of their own here. The files are installed exactly as built,
# neither stripped nor given new run paths: the viewer accepts the layout library only
# with the SHA-256 digest that the build wrote into it, and the build keeps that library
# stripped, its debugging information in a file of its own that stays in the build tree.
# A Release build (the `release` preset) carries no debugging information.
install(DIRECTORY ${DIST_DIR}/ DESTINATION ${LESSON_INSTALL_DIR} USE_SOURCE_PERMISSIONS ${LESSON_NOT_INSTALLED}
        PATTERN "*.debug" EXCLUDE)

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
