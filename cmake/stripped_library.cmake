# lesson_ship_stripped(TARGET) keeps the shared library TARGET in the runnable tree exactly
# as a Debian package ships it: stripped as dh_strip strips a shared library (unneeded
# symbols, .comment and .note gone), its debugging information compressed in FILE.debug
# beside it, where gdb finds it through the library's debug link. Stripping the file again
# the same way, as packaging does, leaves every byte of it as it was, so a digest that the
# build takes of the file still describes the installed one.
function(lesson_ship_stripped target)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  set(file $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug --compress-debug-sections ${file} ${file}.debug
    COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded ${file}
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${file}.debug ${file}
    VERBATIM)
endfunction()
