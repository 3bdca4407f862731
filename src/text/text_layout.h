// The text of one box: paragraphs set into lines inside the box's insets, kept laid out
// until the text, the format or the registered fonts change, and drawn from that cache.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "runtime/geometry.h"
#include "runtime/text_node.h"
#include "text/font_face.h"
#include "text/paragraph.h"
#include "text/pixel_cache.h"

namespace text {

// The boxes of the clusters and lines as drawn, which the program's other layers read
// through rt::TextNode.
using ClusterBox = rt::ClusterBox;
using LineBox = rt::LineBox;

// Glyphs drawn with one face, size and colour, positioned in the box's coordinates.
struct GlyphRun {
    const FontFace* face = nullptr;
    double size = 0;
    Colour colour;
    std::vector<cairo_glyph_t> glyphs;
};

struct LaidOutText {
    std::vector<LineBox> lines;  // top to bottom
    std::vector<GlyphRun> runs;
    rt::Rect bounds;             // the box, grown to hold the text and its insets
    rt::Rect inkBounds;          // room for every glyph's ink, marks and overhangs included
    unsigned long serial = 0;    // new for every layout
};

class TextLayout {
public:
    TextLayout(BoxSize box, LayoutType type, ContainerFormat format, std::vector<Paragraph> paragraphs);

    const std::vector<Paragraph>& paragraphs() const { return paragraphs_; }
    void setParagraphs(std::vector<Paragraph> paragraphs);
    const ContainerFormat& format() const { return format_; }
    BoxSize box() const { return box_; }
    LayoutType type() const { return type_; }

    // The characters of all paragraphs, a line feed between paragraphs.
    const std::string& text() const { return text_; }

    // Lays the text out if nothing is cached for the present text and fonts.
    const LaidOutText& laidOut() const;
    // Draws in the box's coordinates (origin at its top-left corner), every colour at
    // `opacity`. Repeated draws at one device scale copy pixels rasterised once.
    void paint(cairo_t* cr, double opacity = 1) const;
    // Lays out, or else rasterises for a draw at the current matrix of `cr`, unless that is
    // done already: one step a call, so that a caller with a deadline can stop between them,
    // until the first draw there copies pixels. Whether it took any work.
    bool prepare(cairo_t* cr) const;

private:
    void layOut() const;
    void drawGlyphs(cairo_t* cr, double opacity) const;

    BoxSize box_;
    LayoutType type_;
    ContainerFormat format_;
    std::vector<Paragraph> paragraphs_;
    std::string text_;
    mutable LaidOutText cache_;
    mutable bool cached_ = false;
    mutable unsigned long fontRevision_ = 0;
    std::unique_ptr<PixelCache> pixels_ = std::make_unique<PixelCache>();
};

}  // namespace text
