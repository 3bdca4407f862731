# The Windows build, cross-compiled with MinGW-w64 against the prefix that
# scripts/cross/deps.sh builds from Debian's sources (scripts/cross/windows.toolchain.cmake).

# SDL's pkg-config file renames main to SDL_main and links SDL2main, which would give SDL
# the process's start; the programs have their own main and tell SDL so (SDL_MAIN_HANDLED).
foreach(property INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS)
  get_target_property(values PkgConfig::SDL2 ${property})
  if(values)
    list(FILTER values EXCLUDE REGEX "^-Dmain=SDL_main$|SDL2main|libmingw32|^-mwindows$|^-lmingw32$")
    set_target_properties(PkgConfig::SDL2 PROPERTIES ${property} "${values}")
  endif()
endforeach()
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SDL_MAIN_HANDLED)

# pugixml by the name the viewer links, as Debian's library is named.
find_package(pugixml REQUIRED)
if(NOT TARGET pugixml)
  add_library(pugixml INTERFACE IMPORTED)
  target_link_libraries(pugixml INTERFACE pugixml::pugixml)
endif()

# The DLLs that the programs load from beside them: the prefix's own (SDL2, cairo,
# FreeType) and the compiler's C and C++ runtime, which every DLL of the tree shares.
file(GLOB WINDOWS_PREFIX_DLLS ${LESSON_DEPS_PREFIX}/bin/*.dll)
set(WINDOWS_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's ${dll} was not found")
  endif()
  file(REAL_PATH "${path}" path)
  list(APPEND WINDOWS_RUNTIME_DLLS ${path})
endforeach()
# ICU carries no data library here: the line-breaking data is a small file of the tree,
# which the text engine hands to ICU (text/line_breaks.cpp).
set(WINDOWS_ICU_DATA ${LESSON_DEPS_PREFIX}/share/icu/line_breaks.dat)
add_custom_target(windows_runtime
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WINDOWS_PREFIX_DLLS} ${WINDOWS_RUNTIME_DLLS} ${DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WINDOWS_ICU_DATA} ${DIST_DIR}/assets/text/line_breaks.dat
  COMMENT "Copying the runtime DLLs and ICU's data into the tree")
add_dependencies(dist windows_runtime)

# The tools run on the building machine: the tree takes what they make from a native build
# of the same sources (cmake/drawings.cmake), the developer's build/ unless another is
# named, which is configured when missing and brought up to date whenever this build is
# configured.
if(NOT LESSON_NATIVE_BUILD)
  set(LESSON_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "a native build folder of the same sources whose generated data this build takes")
endif()
set(native_environment ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH)
if(NOT EXISTS ${LESSON_NATIVE_BUILD}/CMakeCache.txt)
  execute_process(COMMAND ${native_environment} ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${LESSON_NATIVE_BUILD} -G Ninja
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
message(STATUS "Bringing the native build ${LESSON_NATIVE_BUILD} up to date for its generated data")
execute_process(COMMAND ${native_environment} ${CMAKE_COMMAND} --build ${LESSON_NATIVE_BUILD} --target dist
                COMMAND_ERROR_IS_FATAL ANY)
