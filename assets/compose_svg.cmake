# Writes OUT: the SVG document BASE with the drawing of the SVG document OVERLAY on top of
# it, moved to (X, Y). Both keep their own element ids, which must not clash.
# usage: cmake -DBASE=a.svg -DOVERLAY=b.svg -DX=12 -DY=90 -DOUT=c.svg -P compose_svg.cmake
function(svg_body file result)
  file(READ ${file} text)
  string(REGEX REPLACE "^[^<]*<svg[^>]*>" "" text "${text}")
  string(REGEX REPLACE "</svg>[^<]*$" "" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${BASE} base)
string(REGEX MATCH "<svg[^>]*>" opening "${base}")
svg_body(${BASE} base_body)
svg_body(${OVERLAY} overlay_body)
file(WRITE ${OUT} "${opening}${base_body}<g transform=\"translate(${X} ${Y})\">${overlay_body}</g>\n</svg>\n")
