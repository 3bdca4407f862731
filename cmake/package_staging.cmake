# Prepares the installed tree for the packages, run by CPack once it has installed the tree
# (CPACK_PRE_BUILD_SCRIPTS, see cmake/packaging.cmake). Both packages get every ELF file
# stripped; the Debian package is made as Debian's own tools would make it. There the tree
# is in the folder of the component `lesson`, and the debugging symbols go into that of
# `dbgsym`; the tarball has the tree alone, without debugging symbols.
cmake_policy(VERSION 3.25)
set(debian OFF)
set(root "${CPACK_TEMPORARY_DIRECTORY}")
if(CPACK_GENERATOR STREQUAL "DEB")
  set(debian ON)
  set(root "${CPACK_TEMPORARY_DIRECTORY}/lesson")
  set(debug_root "${CPACK_TEMPORARY_DIRECTORY}/dbgsym")
endif()
set(prefix "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program_dir "${prefix}/${CPACK_LESSON_PROGRAM_DIR}")
set(doc_dir "${prefix}/share/doc/${CPACK_PACKAGE_NAME}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed: ${error}")
  endif()
endfunction()

# Every ELF file is stripped as dh_strip strips it: a shared object of the symbols it does
# not need, a program of all, both of .comment and .note. For the Debian package the
# debugging information goes first into usr/lib/debug/.build-id/ of the dbgsym package,
# where gdb looks for it by the file's build ID, and the stripped file gets a debug link to
# it. The build keeps libtext.so stripped already, the viewer holding the digest of
# exactly that file: the strip leaves it as it is, and its debugging file comes from the
# build.
set(elf_files)
file(GLOB files LIST_DIRECTORIES false "${program_dir}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  list(APPEND elf_files "${file}")
  get_filename_component(name "${file}" NAME)
  set(split OFF)
  if(debian)
    execute_process(COMMAND readelf --notes --sections --wide "${file}" OUTPUT_VARIABLE elf)
    if(NOT elf MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
      message(FATAL_ERROR "${name} has no build ID, by which its debugging symbols are found")
    endif()
    set(debug_file "${debug_root}/usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
    get_filename_component(debug_folder "${debug_file}" DIRECTORY)
    file(MAKE_DIRECTORY "${debug_folder}")
    if(EXISTS "${CPACK_LESSON_DIST_DIR}/${name}.debug")
      file(COPY_FILE "${CPACK_LESSON_DIST_DIR}/${name}.debug" "${debug_file}")
    elseif(elf MATCHES "\\.symtab")
      run(objcopy --only-keep-debug --compress-debug-sections "${file}" "${debug_file}")
      set(split ON)
    endif()
  endif()
  if(name MATCHES "\\.so$")
    run(strip --remove-section=.comment --remove-section=.note --strip-unneeded "${file}")
  else()
    run(strip --remove-section=.comment --remove-section=.note "${file}")
  endif()
  if(split)
    run(objcopy "--add-gnu-debuglink=${debug_file}" "${file}")
  endif()
  if(debian AND EXISTS "${debug_file}")
    file(CHMOD "${debug_file}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
if(NOT debian)
  return()
endif()
file(MAKE_DIRECTORY "${debug_root}/usr/share/doc")
file(CREATE_LINK "${CPACK_PACKAGE_NAME}" "${debug_root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym" SYMBOLIC)

# The fonts that Debian's font packages ship, and their copyright files, are not copied
# into the package: the carried tree holds relative links to the font packages' files,
# and the package depends on those packages.
set(fonts_dir "${prefix}/${CPACK_LESSON_FONTS_DIR}")
foreach(font IN LISTS CPACK_LESSON_PACKAGED_FONTS)
  string(REPLACE "=" ";" font "${font}")
  list(GET font 0 name)
  list(GET font 1 path)
  file(RELATIVE_PATH target "${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_LESSON_FONTS_DIR}" "${path}")
  file(REMOVE "${fonts_dir}/${name}")
  file(CREATE_LINK "${target}" "${fonts_dir}/${name}" SYMBOLIC)
endforeach()

# The libraries' packages, as dpkg-shlibdeps finds them for the programs and libraries,
# which find the private ones beside themselves; then the font packages.
set(shlibdeps_dir "${CPACK_TEMPORARY_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${shlibdeps_dir}/debian")
file(TOUCH "${shlibdeps_dir}/debian/control")
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O "-l${program_dir}" ${elf_files}
                WORKING_DIRECTORY "${shlibdeps_dir}" OUTPUT_VARIABLE shlibdeps RESULT_VARIABLE status
                ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT shlibdeps MATCHES "shlibs:Depends=(.+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${error}")
endif()
set(depends "${CMAKE_MATCH_1}")
foreach(package IN LISTS CPACK_LESSON_FONT_PACKAGES)
  string(APPEND depends ", ${package}")
endforeach()
set(CPACK_DEBIAN_LESSON_PACKAGE_DEPENDS "${depends}")
file(REMOVE_RECURSE "${shlibdeps_dir}")

# Manual pages and the changelog compressed as Debian keeps them, without a time stamp.
file(GLOB manual_pages "${prefix}/share/man/man*/*.[1-9]")
foreach(file IN LISTS manual_pages ITEMS "${doc_dir}/changelog")
  run(gzip -9 --no-name --force "${file}")
endforeach()

file(MAKE_DIRECTORY "${prefix}/share/lintian/overrides")
file(COPY_FILE "${CPACK_LESSON_OVERRIDES}" "${prefix}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")
