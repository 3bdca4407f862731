/*
 * Collects a paragraph's runs in the order they are added and joins their text again on request.
 */
#include "text/paragraph.h"

namespace text {

std::string Paragraph::plainText() const {
    std::string all;
    for (const TextRun& run : runs) all += run.text;
    return all;
}

ParagraphBuilder::ParagraphBuilder(ParagraphStyle style) { paragraph_.style = std::move(style); }

ParagraphBuilder& ParagraphBuilder::add(const TextStyle& style, std::string_view utf8) {
    // Neighbouring items of equal style become one run: "a", a tab and "b" in one style are stored
    // as "a\tb".
    if (!paragraph_.runs.empty() && paragraph_.runs.back().style == style)
        paragraph_.runs.back().text += utf8;
    else
        paragraph_.runs.push_back({std::string(utf8), style});
    return *this;
}

ParagraphBuilder& ParagraphBuilder::tab(const TextStyle& style) { return add(style, "\t"); }

}  // namespace text
