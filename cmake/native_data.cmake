# What tools/ makes for the runnable tree, copied from the native build (drawings.cmake):
# the pages, the artwork with its rasters, the sounds.
set(native_data_commands)
foreach(folder bu3l2 assets/art assets/rasters assets/sounds)
  list(APPEND native_data_commands
       COMMAND ${CMAKE_COMMAND} -E copy_directory ${LESSON_NATIVE_BUILD}/dist/${folder} ${DIST_DIR}/${folder})
endforeach()
add_custom_target(native_data ALL ${native_data_commands} COMMENT "Taking the generated data of ${LESSON_NATIVE_BUILD}")
add_dependencies(dist native_data)
