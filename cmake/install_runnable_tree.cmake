# Installs the runnable tree LESSON_DIST, run by `cmake --install` (cmake/install.cmake):
#  - each file at its top, the programs and their libraries, into LESSON_PROGRAM_DIR,
#    shared objects with mode 0644 (the loader maps them, nothing runs them), but for the
#    files named in LESSON_LEFT_OUT and the build's debugging files (*.debug);
#  - each folder in it, data that is the same on every machine, into LESSON_DATA_DIR,
#    every file readable and none executable, with a relative link of the folder's name in
#    LESSON_PROGRAM_DIR, so that the programs find it beside themselves as in the build.
# Both folders are relative to the installation prefix.
cmake_policy(VERSION 3.25)
set(program_dir "${CMAKE_INSTALL_PREFIX}/${LESSON_PROGRAM_DIR}")
set(data_dir "${CMAKE_INSTALL_PREFIX}/${LESSON_DATA_DIR}")
file(RELATIVE_PATH data_from_programs "/${LESSON_PROGRAM_DIR}" "/${LESSON_DATA_DIR}")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB entries LIST_DIRECTORIES true RELATIVE "${LESSON_DIST}" "${LESSON_DIST}/*")
foreach(entry IN LISTS entries)
  set(path "${LESSON_DIST}/${entry}")
  if(IS_DIRECTORY "${path}")
    file(INSTALL "${path}" DESTINATION "${data_dir}" FILE_PERMISSIONS ${readable})
    set(link "$ENV{DESTDIR}${program_dir}/${entry}")
    message(STATUS "Installing: ${link}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${program_dir}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${data_from_programs}/${entry}" "${link}" SYMBOLIC)
  elseif(entry IN_LIST LESSON_LEFT_OUT OR entry MATCHES "\\.debug$")
    continue()
  elseif(entry MATCHES "\\.so$")
    file(INSTALL "${path}" DESTINATION "${program_dir}" FILE_PERMISSIONS ${readable})
  else()
    file(INSTALL "${path}" DESTINATION "${program_dir}" USE_SOURCE_PERMISSIONS)
  endif()
endforeach()
