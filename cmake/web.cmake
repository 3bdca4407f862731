# The browser build, with Emscripten: the same libraries and modules as on Debian, each a
# WebAssembly module of its own. The project's shared libraries and the viewer's and the
# sound's modules are side modules; each program is a main module that holds the libraries
# of the prefix (LESSON_WEB_PREFIX, built from Debian's sources by scripts/cross/deps.sh) and
# exports what the side modules ask of it, so that every library of the prefix is in the
# page once, however many modules use it.
#
# What the build generates with native tools (the drawings, the rasters, the sounds) comes
# from a native build folder, LESSON_NATIVE_BUILD; the folder `site/` of the build folder
# is the static site.

# The prefix holds, built with -fPIC and without threads: zlib, libpng, FreeType, pixman,
# cairo, HarfBuzz, FriBidi, ICU with share/icu/line_breaks.dat (the ICU data that line
# breaking reads), SDL2, SDL2_mixer, pugixml, libmd and nlohmann's JSON headers.
set(LESSON_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for WebAssembly")
if(NOT LESSON_WEB_PREFIX OR NOT EXISTS ${LESSON_WEB_PREFIX}/lib/libcairo.a)
  message(FATAL_ERROR "LESSON_WEB_PREFIX must name the prefix that scripts/cross/deps.sh web builds")
endif()
if(NOT LESSON_NATIVE_BUILD OR NOT EXISTS ${LESSON_NATIVE_BUILD}/dist/bu3l2)
  message(FATAL_ERROR "LESSON_NATIVE_BUILD must name a native build folder that has been built (build)")
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)
set(CMAKE_SHARED_LIBRARY_SUFFIX .so)
set(CMAKE_SHARED_MODULE_SUFFIX .so)
set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -sSIDE_MODULE=1")
set(CMAKE_MODULE_LINKER_FLAGS "${CMAKE_MODULE_LINKER_FLAGS} -sSIDE_MODULE=1")
# No run paths in a page: the loader finds every module by its name.
set(CMAKE_SKIP_RPATH ON)
set(CMAKE_BUILD_RPATH "")

list(PREPEND CMAKE_FIND_ROOT_PATH ${LESSON_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${LESSON_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --define-variable=prefix=${LESSON_WEB_PREFIX})

# The targets by which the libraries' users find their headers; the libraries themselves
# are linked into the main modules alone (lesson_web_libraries).
set(LESSON_WEB_LIBRARIES)
function(lesson_web_dependency name module)
  pkg_check_modules(${name} REQUIRED ${module})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${${name}_STATIC_INCLUDE_DIRS}"
    INTERFACE_COMPILE_OPTIONS "${${name}_STATIC_CFLAGS_OTHER}")
  set(LESSON_WEB_LIBRARIES ${LESSON_WEB_LIBRARIES} ${${name}_STATIC_LDFLAGS} PARENT_SCOPE)
endfunction()
lesson_web_dependency(SDL2 sdl2)
lesson_web_dependency(CAIRO cairo)
lesson_web_dependency(ZLIB zlib)
lesson_web_dependency(FREETYPE freetype2)
lesson_web_dependency(HARFBUZZ harfbuzz)
lesson_web_dependency(FRIBIDI fribidi)
lesson_web_dependency(ICU icu-uc)
# SDL_mixer carries no pkg-config file: its one library goes into the sound's module, the
# only code that uses it.
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LESSON_WEB_PREFIX}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${LESSON_WEB_PREFIX}/lib/libSDL2_mixer.a")
add_library(pugixml STATIC IMPORTED GLOBAL)
set_target_properties(pugixml PROPERTIES IMPORTED_LOCATION ${LESSON_WEB_PREFIX}/lib/libpugixml.a
  INTERFACE_INCLUDE_DIRECTORIES ${LESSON_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${LESSON_WEB_PREFIX}/include)
list(REMOVE_DUPLICATES LESSON_WEB_LIBRARIES)

# The options of every main module: what is needed to run in a page and hold the
# libraries. `modules` are the side modules the program opens while it runs, whose wants
# it exports besides those of the libraries it is linked with.
function(lesson_web_program target)
  target_link_libraries(${target} PRIVATE ${LESSON_WEB_LIBRARIES})
  # The loader finds the side modules that others need by name in the runnable tree.
  # The page's script of its own (web/page_library.js) gives the side modules what the
  # browser does for them.
  target_link_options(${target} PRIVATE -L${DIST_DIR} -sMAIN_MODULE=2 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
    --js-library ${CMAKE_SOURCE_DIR}/web/page_library.js
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sMODULARIZE=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall']"
    "-sEXPORTED_FUNCTIONS=@${CMAKE_BINARY_DIR}/web_exports.json"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_exports-library.json"
    # Of the wanted symbols, those that the JavaScript library provides are not in the
    # main module's code, which emcc would otherwise take for a mistake.
    -Wno-undefined)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/web_exports.json
                                                             ${CMAKE_SOURCE_DIR}/web/page_library.js)
  add_dependencies(${target} web_exports)
endfunction()
