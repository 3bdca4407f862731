// How one text block is laid out, as JSON: its lines top to bottom as drawn, each with its
// baseline, left edge and width, and its glyph clusters left to right, in stage coordinates.
#pragma once

#include <string>

#include "runtime/text_node.h"

namespace app {

std::string glyphsReport(const rt::TextNode& block);

}  // namespace app
