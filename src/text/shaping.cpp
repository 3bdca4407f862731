/*
 * Turns a paragraph's runs into positioned glyphs in three steps that build on each other.
 * paragraphText() joins the runs into one character array, itemize() cuts that array wherever run,
 * level, script, face or kind changes, and shape() fills an item with glyphs. Character indices
 * into the joined array are the shared currency: items, clusters and levels all refer to it.
 */
#include "text/shaping.h"

#include <algorithm>

#include "text/line_breaks.h"
#include "text/utf8.h"

namespace text {

namespace {

// Marks and joiners belong with the character before them and are drawn by its face.
bool followsPrevious(char32_t c) {
    // The format category covers the zero width joiner and non-joiner, which must stay in the same
    // item as their neighbours to affect shaping.
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
            return true;
        default:
            return false;
    }
}

hb_script_t scriptOf(char32_t c) { return hb_unicode_script(hb_unicode_funcs_get_default(), c); }

bool isNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Characters of no script of their own (spaces, digits, punctuation, marks) take the
// script of the text before them, or at the start the script of the text after them.
std::vector<hb_script_t> resolvedScripts(const std::u32string& chars) {
    std::vector<hb_script_t> scripts(chars.size(), HB_SCRIPT_COMMON);
    hb_script_t current = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const hb_script_t own = scriptOf(chars[i]);
        if (!isNeutralScript(own)) current = own;
        scripts[i] = current;
    }
    // In "1 a" the digit and the space become Latin here. Text with no real script at all stays
    // Common throughout.
    const auto firstReal = std::find_if(scripts.begin(), scripts.end(), [](hb_script_t s) { return !isNeutralScript(s); });
    if (firstReal != scripts.end()) std::fill(scripts.begin(), firstReal, *firstReal);
    return scripts;
}

// The face of `set` that draws `c`: the first file, else the fallback; a character that
// neither has is left to the first file, which draws its missing-glyph mark.
const FontFace* faceFor(const FontSet& set, char32_t c, const FontFace* previous) {
    // A mark keeps the previous face even if that face lacks it, because splitting it off would
    // stop it being placed on its base. A space or digit keeps the face only if the face has the
    // glyph, which avoids needless cuts inside fallback text.
    if (previous && (followsPrevious(c) || (isNeutralScript(scriptOf(c)) && previous->hasGlyph(c)))) return previous;
    if (set.primary->hasGlyph(c) || !set.fallback || !set.fallback->hasGlyph(c)) return set.primary;
    return set.fallback;
}

// HarfBuzz expects language tags with hyphens, so "en_US" is passed as "en-US".
hb_language_t languageOf(const std::string& locale) {
    std::string tag = locale;
    std::replace(tag.begin(), tag.end(), '_', '-');
    return hb_language_from_string(tag.c_str(), static_cast<int>(tag.size()));
}

// Kerning is always stated because HarfBuzz turns it on by default, so leaving it out would not
// switch it off. The face's ligature features are added only for Fullest; other settings leave
// HarfBuzz's defaults in force.
std::vector<hb_feature_t> featuresFor(const TextStyle& style, const FontFace& face) {
    std::vector<hb_feature_t> features;
    auto set = [&](hb_tag_t tag, unsigned value) { features.push_back({tag, value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}); };
    set(HB_TAG('k', 'e', 'r', 'n'), style.kerning ? 1 : 0);
    if (style.ligatures == Ligatures::Fullest)
        for (hb_tag_t tag : face.ligatureFeatures()) set(tag, 1);
    return features;
}

}  // namespace

// No-break spaces count as white space. The range ends at 0x200a, so the zero width space U+200B
// does not, and neither do line feeds.
bool isWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x202f ||
           c == 0x205f || c == 0x3000;
}

// Keeps runOf the same length as chars. An empty run adds no characters but still uses up its
// index: runs "ab", "" and "c" give 0, 0, 2.
ParagraphText paragraphText(const Paragraph& paragraph) {
    ParagraphText text;
    for (std::size_t r = 0; r < paragraph.runs.size(); ++r) {
        const std::u32string chars = decodeUtf8(paragraph.runs[r].text);
        text.chars += chars;
        text.runOf.insert(text.runOf.end(), chars.size(), static_cast<int>(r));
    }
    return text;
}

// Needs one level per character, in the same order as text.chars. The items come out in text order
// and cover every character exactly once.
std::vector<Item> itemize(const Paragraph& paragraph, const ParagraphText& text, const std::vector<FriBidiLevel>& levels) {
    std::vector<Item> items;
    const std::vector<hb_script_t> scripts = resolvedScripts(text.chars);
    std::vector<const FontSet*> sets;
    for (const TextRun& run : paragraph.runs) sets.push_back(registeredFont(run.style.font));

    const FontFace* previousFace = nullptr;
    int previousRun = -1;
    for (std::size_t i = 0; i < text.chars.size(); ++i) {
        const char32_t c = text.chars[i];
        const int run = text.runOf[i];
        // A new run may use another font, so its first character must not inherit a face from the
        // old one.
        if (run != previousRun) previousFace = nullptr;
        previousRun = run;

        Item next;
        next.start = static_cast<int>(i);
        next.end = next.start + 1;
        next.level = levels[i];
        next.run = run;
        next.script = scripts[i];
        if (c == U'\t') {
            next.kind = ItemKind::Tab;
        } else if (endsLine(c)) {
            next.kind = ItemKind::Break;
        } else if (!sets[run]) {
            next.kind = ItemKind::Hidden;
        } else {
            next.face = faceFor(*sets[run], c, previousFace);
            previousFace = next.face;
        }
        // Tabs and breaks have no glyphs but still carry the run's first face. Hidden characters
        // keep a null face, so they must not reach shape().
        if (sets[run]) next.face = next.face ? next.face : sets[run]->primary;

        // Only glyph and hidden items grow. Each tab or break stays an item of its own, so two
        // tabs in a row give two items.
        const bool joins = !items.empty() && next.kind == ItemKind::Glyphs && items.back().kind == ItemKind::Glyphs;
        const bool hiddenJoins = !items.empty() && next.kind == ItemKind::Hidden && items.back().kind == ItemKind::Hidden;
        if ((joins || hiddenJoins) && items.back().run == run && items.back().level == next.level &&
            items.back().script == next.script && items.back().face == next.face) {
            items.back().end = next.end;
        } else {
            items.push_back(std::move(next));
        }
    }
    return items;
}

// Needs an item with a face. Glyphs from an earlier call are replaced, so part of an item can be
// shaped again with a narrower range.
void shape(const ParagraphText& text, const TextStyle& style, Item& item, int start, int end) {
    static hb_buffer_t* const buffer = hb_buffer_create();  // reused by every call
    hb_buffer_clear_contents(buffer);
    // Passing the whole text with an offset lets letters at the edges join with their neighbours
    // outside the range, and makes cluster values indices into the paragraph rather than into the
    // range.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.chars.data()), static_cast<int>(text.chars.size()),
                        static_cast<unsigned>(start), end - start);
    // Odd levels run right to left. HarfBuzz still returns those glyphs from left to right, so
    // their cluster values fall instead of rise.
    hb_buffer_set_direction(buffer, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, item.script);
    hb_buffer_set_language(buffer, languageOf(style.locale));
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    const auto features = featuresFor(style, *item.face);
    hb_shape(item.face->hbFont(style.size), buffer, features.data(), static_cast<unsigned>(features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    item.glyphs.resize(count);
    for (unsigned g = 0; g < count; ++g) {
        // Positions are whole numbers with 64 parts to the unit, so an advance of 672 becomes
        // 10.5. The unsafe flag marks places where a break would need the text on both sides
        // shaped again.
        item.glyphs[g] = {infos[g].codepoint,
                          static_cast<int>(infos[g].cluster),
                          positions[g].x_advance / 64.0,
                          positions[g].x_offset / 64.0,
                          positions[g].y_offset / 64.0,
                          (hb_glyph_info_get_glyph_flags(&infos[g]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0};
    }
}

}  // namespace text
