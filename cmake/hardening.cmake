# Every ELF file that the build makes is hardened as Debian hardens its packages: the C
# library's checked forms of the buffer functions wherever the compiler knows a buffer's
# size (_FORTIFY_SOURCE, which works only with the optimiser), and the relocations made
# read-only once the dynamic loader has bound every symbol at start (full RELRO with
# immediate binding). The sanitizers check buffers themselves and leave the checked
# functions out.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  if(NOT LESSON_SANITIZE)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
