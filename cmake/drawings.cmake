# The drawings of the runnable tree. Every picture the programs draw starts as an SVG
# document, hand-made in assets/art or written by a tool under LESSON_SVG_DIR, and the
# build turns each into a drawing with tools/drawings.
#
#   add_drawings(TARGET SVG_FOLDER OUTPUT_FOLDER NAME... [DEPENDS FILE_OR_TARGET...])
#
# adds the target TARGET that makes OUTPUT_FOLDER/NAME.drawing from SVG_FOLDER/NAME.svg for
# each NAME.
set(LESSON_SVG_DIR ${CMAKE_BINARY_DIR}/svg)

function(add_drawings target svg_folder output_folder)
  cmake_parse_arguments(PARSE_ARGV 3 ARG "" "" "DEPENDS")
  set(outputs)
  foreach(name ${ARG_UNPARSED_ARGUMENTS})
    set(out ${output_folder}/${name}.drawing)
    add_custom_command(OUTPUT ${out}
                       COMMAND make_drawings ${svg_folder}/${name}.svg ${out}
                       DEPENDS make_drawings ${svg_folder}/${name}.svg ${ARG_DEPENDS}
                       VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
endfunction()
