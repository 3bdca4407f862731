#include "text/text_layout.h"

#include <algorithm>
#include <set>

#include "text/font_registry.h"
#include "text/paragraph_layout.h"

namespace text {

namespace {

// The share of a line's free width that goes to its left.
double alignmentShare(Align align) {
    switch (align) {
        case Align::Start: return 0;
        case Align::Centre: return 0.5;
        case Align::End: return 1;
    }
    return 0;
}

// Unhinted outlines at the positions HarfBuzz gives, grey-scale anti-aliased.
cairo_font_options_t* fontOptions() {
    // Made on first use and kept for the life of the program. Metric hinting is off because
    // rounded advances would disagree with the unrounded ones used for line breaking.
    static cairo_font_options_t* const options = [] {
        cairo_font_options_t* made = cairo_font_options_create();
        cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
        return made;
    }();
    return options;
}

// Adds a line's glyphs and clusters, offset to where the line stands in the box.
void placeLine(const ParagraphLine& line, const Paragraph& paragraph, int textOffset, double left, double baseline,
               LaidOutText& out, LineBox& box) {
    for (const LinePiece& piece : line.pieces) {
        // A tab draws nothing but still gets a cluster, so its character has a place and a width
        // in the line.
        if (piece.kind == ItemKind::Tab) box.clusters.push_back({textOffset + piece.start, left + piece.x, piece.width});
        if (piece.kind != ItemKind::Glyphs) continue;
        const TextStyle& style = paragraph.runs[piece.run].style;
        // Neighbouring pieces with the same face, size and colour share one run, even across lines
        // and paragraphs, because `out` collects the whole block.
        if (out.runs.empty() || out.runs.back().face != piece.face || out.runs.back().size != style.size ||
            out.runs.back().colour != style.colour)
            out.runs.push_back({piece.face, style.size, style.colour, {}});
        auto& glyphs = out.runs.back().glyphs;
        double pen = left + piece.x;
        for (std::size_t g = 0; g < piece.glyphs.size(); ++g) {
            // Offsets shift only the drawn glyph and leave the pen alone. yOffset is subtracted
            // because it counts upwards while cairo's y grows downwards.
            const ShapedGlyph& glyph = piece.glyphs[g];
            // cairo stops drawing on a context once a glyph fails to load: leave such a glyph out.
            if (piece.face->canDraw(glyph.id)) glyphs.push_back({glyph.id, pen + glyph.xOffset, baseline - glyph.yOffset});
            // Glyphs of one cluster add up to one entry: a base of advance 10 and a mark of
            // advance 0 give a single cluster 10 wide. The test on g keeps a piece from extending
            // the last cluster of the piece before it.
            const bool continues = !box.clusters.empty() && g > 0 && piece.glyphs[g - 1].cluster == glyph.cluster;
            if (continues) {
                box.clusters.back().advance += glyph.advance;
            } else {
                box.clusters.push_back({textOffset + glyph.cluster, pen, glyph.advance});
            }
            // The pen moves on even past a glyph that was left out, so the rest of the line keeps
            // its place.
            pen += glyph.advance;
        }
    }
    // Missing characters: those in a font that did not open, and those of clusters whose
    // glyph is the missing-glyph mark or cannot be drawn.
    for (const LinePiece& piece : line.pieces) {
        if (piece.kind == ItemKind::Hidden) box.missing += piece.end - piece.start;
        std::set<int> counted;  // clusters, each counted once however many of its glyphs fail
        for (const ShapedGlyph& glyph : piece.glyphs) {
            if ((glyph.id != 0 && piece.face->canDraw(glyph.id)) || !counted.insert(glyph.cluster).second) continue;
            // A cluster ends where the next higher one starts, or at the end of the piece. All
            // glyphs are searched because right-to-left clusters run downwards. In a piece from 4
            // to 9 with clusters 4, 6 and 7, a failure at 4 adds 2 and one at 7 adds 2.
            int next = piece.end;
            for (const ShapedGlyph& other : piece.glyphs)
                if (other.cluster > glyph.cluster) next = std::min(next, other.cluster);
            box.missing += next - glyph.cluster;
        }
    }
}

}  // namespace

TextLayout::TextLayout(BoxSize box, LayoutType type, ContainerFormat format, std::vector<Paragraph> paragraphs)
    : box_(box), type_(type), format_(format) {
    setParagraphs(std::move(paragraphs));
}

void TextLayout::setParagraphs(std::vector<Paragraph> paragraphs) {
    paragraphs_ = std::move(paragraphs);
    text_.clear();
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        // This separator is the extra character that layOut() adds to textOffset after each
        // paragraph, so the two must change together.
        if (p > 0) text_ += '\n';
        text_ += paragraphs_[p].plainText();
    }
    cached_ = false;
}

const LaidOutText& TextLayout::laidOut() const {
    // A change in the registry can alter faces and widths, so a layout made under an older
    // revision is not reused.
    if (!cached_ || fontRevision_ != fontRegistryRevision()) layOut();
    return cache_;
}

void TextLayout::layOut() const {
    cache_ = {};
    fontRevision_ = fontRegistryRevision();
    cached_ = true;

    const Insets& insets = format_.insets;
    const double contentWidth = box_.width - insets.left - insets.right;
    const bool wrap = type_ == LayoutType::Paragraph && !format_.singleLine;

    struct Set {
        ParagraphLines lines;
        // Points into paragraphs_, which stays unchanged while layOut() runs.
        const Paragraph* paragraph;
        int textOffset;
    };
    std::vector<Set> sets;
    int textOffset = 0;
    double widest = 0;
    for (const Paragraph& paragraph : paragraphs_) {
        Set set{layoutParagraph(paragraph, contentWidth, wrap), &paragraph, textOffset};
        // Offsets count characters, not UTF-8 bytes, so they cannot index text_ directly once it
        // holds anything beyond ASCII.
        textOffset += static_cast<int>(set.lines.text.chars.size()) + 1;
        for (const ParagraphLine& line : set.lines.lines) widest = std::max(widest, line.indent + line.width);
        sets.push_back(std::move(set));
    }
    // Point text without a width of its own is as wide as its widest line.
    const double alignWidth = type_ == LayoutType::Point && contentWidth <= 0 ? widest : contentWidth;

    // Baselines: the first at the first line's ascent, each further one a line height on.
    std::vector<double> baselines;
    // With a top inset of 2, an ascent of 12 and line heights of 20, the baselines fall at 14, 34
    // and 54. Space before a paragraph is added for the first paragraph too.
    double y = insets.top;
    double bottom = insets.top;
    bool first = true;
    for (const Set& set : sets) {
        for (std::size_t l = 0; l < set.lines.lines.size(); ++l) {
            const ParagraphLine& line = set.lines.lines[l];
            if (l == 0) y += set.paragraph->style.spaceBefore;
            y += first ? line.ascent : line.lineHeight;
            first = false;
            baselines.push_back(y);
            bottom = y + line.descent;
        }
    }
    // A box 100 high with insets of 5 and text 60 high moves down by 15. Text taller than the room
    // gives a negative shift and spills out equally above and below.
    const double shift = format_.verticalAlign == VerticalAlign::Centre
                             ? (box_.height - insets.top - insets.bottom - (bottom - insets.top)) / 2
                             : 0;

    // Starting from the box means that the bounds can grow but never shrink below it.
    rt::Rect extent{0, 0, box_.width, box_.height};
    std::size_t index = 0;
    for (const Set& set : sets) {
        for (const ParagraphLine& line : set.lines.lines) {
            LineBox box;
            box.baseline = baselines[index++] + shift;
            // With 200 to align in, an indent of 20 and a width of 100, 80 is free, and a centred
            // line starts 60 in from the inset. A line that is too wide makes this negative, so
            // end alignment pushes it out to the left.
            const double free = alignWidth - line.indent - line.width;
            box.left = insets.left + line.indent + free * alignmentShare(set.paragraph->style.align);
            box.width = line.width;
            box.ascent = line.ascent;
            box.descent = line.descent;
            // The pieces' x already includes the indent, so it is taken off here to avoid counting
            // it twice.
            placeLine(line, *set.paragraph, set.textOffset, box.left - line.indent, box.baseline, cache_, box);
            extent = extent.united({box.left - insets.left, box.baseline - box.ascent - insets.top,
                                    box.width + insets.left + insets.right,
                                    box.ascent + box.descent + insets.top + insets.bottom});
            cache_.lines.push_back(std::move(box));
        }
    }
    cache_.bounds = extent;
    // The lines' own extents, with a fifth of the largest size around them for overhangs
    // (the ascent and descent already hold the marks).
    double largest = 0;
    // This holds two fifths of the size, and half of it goes on each side below: size 20 gives 8,
    // so 4 on each edge.
    for (const GlyphRun& run : cache_.runs) largest = std::max(largest, run.size / 2.5);
    rt::Rect ink;
    for (const LineBox& line : cache_.lines) {
        if (line.clusters.empty()) continue;
        // Clusters were added from left to right, so the first and last give the line's outer
        // edges.
        const double left = line.clusters.front().x;
        const double right = line.clusters.back().x + line.clusters.back().advance;
        ink = ink.united({left - largest / 2, line.baseline - line.ascent - largest / 2, right - left + largest,
                          line.ascent + line.descent + largest});
    }
    cache_.inkBounds = ink;
    // The counter is shared by all layouts, so each new layout gets its own number and the pixel
    // cache cannot mistake old pixels for it.
    static unsigned long serials = 0;
    cache_.serial = ++serials;
}

void TextLayout::paint(cairo_t* cr, double opacity) const {
    const LaidOutText& laid = laidOut();
    if (laid.runs.empty()) return;
    pixels_->paint(cr, opacity, laid.inkBounds, laid.serial,
                   [this](cairo_t* target, double alpha) { drawGlyphs(target, alpha); });
}

bool TextLayout::prepare(cairo_t* cr) const {
    if (!cached_ || fontRevision_ != fontRegistryRevision()) {
        laidOut();
        return true;
    }
    if (cache_.runs.empty()) return false;
    return pixels_->prepare(cr, cache_.inkBounds, cache_.serial,
                            [this](cairo_t* target, double alpha) { drawGlyphs(target, alpha); });
}

// Reads cache_ as it stands, so paint() must have called laidOut() first.
void TextLayout::drawGlyphs(cairo_t* cr, double opacity) const {
    const LaidOutText& laid = cache_;
    // Normal quality composites glyph images, each at a whole device pixel; high quality
    // fills the outlines at their exact positions with the finest anti-aliasing.
    const bool high = format_.antiAlias == AntiAlias::High;
    cairo_save(cr);
    cairo_set_font_options(cr, fontOptions());
    if (high) cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    for (const GlyphRun& run : laid.runs) {
        cairo_set_font_face(cr, run.face->cairoFace());
        cairo_set_font_size(cr, run.size);
        cairo_set_source_rgba(cr, run.colour.red(), run.colour.green(), run.colour.blue(), opacity);
        if (high) {
            cairo_new_path(cr);
            // Glyph outlines are appended to the current path, so the path is emptied before each
            // run.
            cairo_glyph_path(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
            cairo_fill(cr);
        } else {
            cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
        }
    }
    cairo_restore(cr);
}

}  // namespace text
