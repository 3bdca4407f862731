/*
 * Turns a text block's finished layout into things a test can compare: the box its glyphs cover,
 * the blocks among a clip's children with their names, and the characters of a line as they stand
 * from left to right. The box is measured with cairo run by run, gathered in the block's own
 * coordinates and mapped to the stage once at the end. Blocks come back as raw pointers that own
 * nothing, so they are valid only while the clip keeps those children.
 */
#include "text_ink.h"

#include <algorithm>
#include <cairo.h>

#include "text/utf8.h"

namespace lesson_test {

rt::Rect inkOf(const text::TextBlock& block) {
    rt::Rect ink;
    for (const text::GlyphRun& run : block.layout().laidOut().runs) {
        if (run.glyphs.empty()) continue;
        cairo_matrix_t size;
        cairo_matrix_t identity;
        cairo_matrix_init_scale(&size, run.size, run.size);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting would fit outlines and advances to the pixel grid; with both kinds off, the
        // extents follow the unrounded outlines at the run's size.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_scaled_font_t* font = cairo_scaled_font_create(run.face->cairoFace(), &size, &identity, options);
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, run.glyphs.data(), static_cast<int>(run.glyphs.size()), &extents);
        cairo_scaled_font_destroy(font);
        cairo_font_options_destroy(options);
        // The bearings count from the first glyph's origin.
        if (extents.width > 0)
            ink = ink.united({run.glyphs[0].x + extents.x_bearing, run.glyphs[0].y + extents.y_bearing, extents.width,
                              extents.height});
    }
    return block.stageMatrix().mapRect(ink);
}

bool overlap(const rt::Rect& a, const rt::Rect& b) {
    // The comparisons are strict, so boxes that only touch don't overlap: with a from 0 to 10 and
    // b starting at 10, b.x < a.x + a.w is 10 < 10.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const rt::Rect& inner, const rt::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::vector<const text::TextBlock*> textsOf(const rt::DisplayObject& clip) {
    std::vector<const text::TextBlock*> texts;
    for (const auto& child : clip.children())
        if (child->type() == rt::NodeType::Text) texts.push_back(static_cast<const text::TextBlock*>(child.get()));
    return texts;
}

std::vector<std::string> namesOf(const std::vector<const text::TextBlock*>& texts) {
    std::vector<std::string> names;
    for (const auto* t : texts) names.push_back(t->name());
    return names;
}

std::u32string visualOrder(const text::TextBlock& block, std::size_t line) {
    const std::u32string chars = text::decodeUtf8(block.text());
    std::u32string order;
    for (const text::ClusterBox& cluster : block.layout().laidOut().lines.at(line).clusters) {
        const char32_t c = chars.at(static_cast<std::size_t>(cluster.index));
        if (c != U' ') order += c;
    }
    return order;
}

}  // namespace lesson_test
