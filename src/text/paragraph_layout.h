// Sets one paragraph into lines: levels over the whole paragraph, shaping, line breaking
// at break opportunities, then each line reordered by its own levels.
#pragma once

#include <vector>

#include "text/shaping.h"

namespace text {

// A stretch of a line drawn in one direction by one face, positioned from the left edge
// of the content area.
struct LinePiece {
    ItemKind kind = ItemKind::Glyphs;
    int start = 0;  // characters of the paragraph
    int end = 0;
    int run = 0;
    const FontFace* face = nullptr;
    std::vector<ShapedGlyph> glyphs;  // left to right
    double x = 0;
    double width = 0;
};

struct ParagraphLine {
    int start = 0;
    int end = 0;
    std::vector<LinePiece> pieces;  // left to right
    double indent = 0;               // where the line's pen starts
    double width = 0;                // from the indent, without white space hanging at a wrap
    double ascent = 0;
    double descent = 0;
    double lineHeight = 0;           // baseline to baseline, from the line above
};

struct ParagraphLines {
    ParagraphText text;
    std::vector<ParagraphLine> lines;
};

// `wrapWidth` is the width of the content area; lines wrap to it only when `wrap` is set.
ParagraphLines layoutParagraph(const Paragraph& paragraph, double wrapWidth, bool wrap);

// Where a tab at `pen` moves the pen to.
double nextTabStop(double pen, const std::vector<double>& stops);

}  // namespace text
