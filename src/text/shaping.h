// A paragraph cut into items that shape alike (one run, one bidi level, one script, one
// face), each item shaped by HarfBuzz with the whole paragraph as its context.
#pragma once

#include <string>
#include <vector>

#include <hb.h>

#include "text/bidi.h"
#include "text/font_registry.h"
#include "text/paragraph.h"

namespace text {

struct ShapedGlyph {
    hb_codepoint_t id = 0;
    int cluster = 0;  // index of the cluster's first character in the paragraph
    double advance = 0;
    double xOffset = 0;
    double yOffset = 0;  // upwards
    bool unsafeToBreak = false;
};

enum class ItemKind {
    Glyphs,  // shaped text
    Tab,     // a tab character, as wide as the way to the next tab stop
    Break,   // a character that ends a line; takes no room
    Hidden,  // text in a font that is not registered or did not open: shows nothing
};

struct Item {
    ItemKind kind = ItemKind::Glyphs;
    int start = 0;
    int end = 0;
    int level = 0;
    int run = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    const FontFace* face = nullptr;
    std::vector<ShapedGlyph> glyphs;  // left to right as drawn
};

// The paragraph's characters and the run each belongs to.
struct ParagraphText {
    std::u32string chars;
    std::vector<int> runOf;
};

ParagraphText paragraphText(const Paragraph& paragraph);

std::vector<Item> itemize(const Paragraph& paragraph, const ParagraphText& text, const std::vector<FriBidiLevel>& levels);

// Shapes the characters [start, end) of an item's text into `item.glyphs`.
void shape(const ParagraphText& text, const TextStyle& style, Item& item, int start, int end);

bool isWhiteSpace(char32_t c);

}  // namespace text
