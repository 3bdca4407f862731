# Cross-compiling for Windows x86-64 with Debian's MinGW-w64 (the POSIX thread model, whose
# C++ runtime has std::thread). Libraries are looked for in the dependency prefix that
# scripts/cross/deps.sh builds, named by LESSON_DEPS_PREFIX, and in MinGW's own tree only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The prefix: given, or else made (or found already made) by scripts/cross/deps.sh, which
# also installs the toolchain. Tried compilations inherit it instead of asking again.
if(NOT LESSON_DEPS_PREFIX AND DEFINED ENV{LESSON_DEPS_PREFIX})
  set(LESSON_DEPS_PREFIX "$ENV{LESSON_DEPS_PREFIX}")
endif()
if(NOT LESSON_DEPS_PREFIX)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/deps.sh windows
                  OUTPUT_VARIABLE LESSON_DEPS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The Windows dependencies could not be built (scripts/cross/deps.sh windows)")
  endif()
endif()
set(LESSON_DEPS_PREFIX "${LESSON_DEPS_PREFIX}" CACHE PATH "The dependency prefix for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LESSON_DEPS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${LESSON_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${LESSON_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The tests run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
