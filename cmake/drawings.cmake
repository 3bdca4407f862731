# The drawings of the runnable tree. Every picture the programs draw starts as an SVG
# document, hand-made in assets/art or written by a tool under LESSON_SVG_DIR, and the
# build turns each into a drawing with tools/drawings.
#
#   add_drawings(TARGET SVG_FOLDER OUTPUT_FOLDER NAME...)
#
# adds the target TARGET that makes OUTPUT_FOLDER/NAME.drawing from SVG_FOLDER/NAME.svg for
# each NAME.
#
# A cross build cannot run the tools it builds. Given LESSON_NATIVE_BUILD, a build folder of
# the same sources made for the building machine, it takes what the tools make there
# instead (drawings, the artwork's rasters, the sounds: files alike on every system), and
# builds no tool: add_drawings then copies each drawing from the same place in that folder.
set(LESSON_SVG_DIR ${CMAKE_BINARY_DIR}/svg)
set(LESSON_NATIVE_BUILD "" CACHE PATH "a native build folder of the same sources whose generated data this build takes")

function(add_drawings target svg_folder output_folder)
  set(outputs)
  foreach(name ${ARGN})
    set(out ${output_folder}/${name}.drawing)
    if(LESSON_NATIVE_BUILD)
      file(RELATIVE_PATH place ${CMAKE_BINARY_DIR} ${out})
      add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${LESSON_NATIVE_BUILD}/${place} ${out}
                         DEPENDS ${LESSON_NATIVE_BUILD}/${place} VERBATIM)
    else()
      add_custom_command(OUTPUT ${out} COMMAND make_drawings ${svg_folder}/${name}.svg ${out}
                         DEPENDS make_drawings ${svg_folder}/${name}.svg VERBATIM)
    endif()
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
endfunction()
