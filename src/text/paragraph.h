// The content of a paragraph: its format and its runs of formatted characters. A tab item
// is a run holding the tab character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/format.h"

namespace text {

struct TextRun {
    std::string text;  // UTF-8, every white-space character kept
    TextStyle style;

    bool operator==(const TextRun&) const = default;
};

struct Paragraph {
    ParagraphStyle style;
    std::vector<TextRun> runs;

    // The characters of all runs in order.
    std::string plainText() const;
    bool operator==(const Paragraph&) const = default;
};

// Builds a paragraph item by item.
class ParagraphBuilder {
public:
    explicit ParagraphBuilder(ParagraphStyle style = {});

    ParagraphBuilder& add(const TextStyle& style, std::string_view utf8);
    ParagraphBuilder& tab(const TextStyle& style);
    Paragraph build() const { return paragraph_; }

private:
    Paragraph paragraph_;
};

}  // namespace text
