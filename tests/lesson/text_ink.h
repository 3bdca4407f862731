// What the lesson's screens show of their texts, measured on the laid-out glyphs.
#pragma once

#include <string>
#include <vector>

#include "runtime/display_object.h"
#include "text/text_block.h"

namespace lesson_test {

// The box that a block's glyphs cover with ink, in stage coordinates.
rt::Rect inkOf(const text::TextBlock& block);

bool overlap(const rt::Rect& a, const rt::Rect& b);
bool inside(const rt::Rect& inner, const rt::Rect& outer);

// The text blocks among a clip's children, back to front.
std::vector<const text::TextBlock*> textsOf(const rt::DisplayObject& clip);
std::vector<std::string> namesOf(const std::vector<const text::TextBlock*>& texts);

// The characters of a laid-out line from left to right, by the first character of each
// cluster, white space left out.
std::u32string visualOrder(const text::TextBlock& block, std::size_t line);

}  // namespace lesson_test
