// The ten multiple-choice items of the quiz, one for each of the question sheet's pages 12
// to 21, in page order. They share one template (ChoiceItem) and differ only in this data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/format.h"

namespace lesson::quiz {

// What the options are: words in Traditional Arabic, or figures in the numeral font, a
// ratio's colon in its own font.
enum class OptionForm { Words, Number, Ratio };

struct ChoiceMember {
    const char* symbol;
    // The stem: its box, its size, and its stored lines, each a paragraph. The blank is the
    // run of spaces inside it or, when it has none, the room after the sentence's end.
    text::BoxSize stemBox;
    double stemSize;
    std::vector<std::string> stem;
    bool stemCentredInBox = false;
    // t1 (the right option, and the answer), t2 and t3.
    std::array<std::string, 3> options;
    OptionForm form;
    double optionSize;
    std::array<double, 3> optionWidths;
    double optionHeight;
    double answerWidth;
    // The dotted blank: how many full stops, in what box.
    int stops;
    text::BoxSize dotBox;
    std::uint32_t answerColour = 0x990000;
    std::uint32_t feedbackColour = 0x990000;
    // The row of t1, t2 and t3, 0 for (أ), 1 for (ب), 2 for (ج). The right option stands at
    // each letter about equally often over the ten, and the order of the wrong ones varies.
    std::array<int, 3> rows;
};

extern const std::array<ChoiceMember, 10> kChoiceMembers;

// The blank of a stem that holds one: where its run of spaces starts, in code points of the
// whole stem (a line feed between lines), and how long it is; {-1, 0} when the blank is the
// room after the end.
struct BlankRun {
    int first = -1;
    int length = 0;
};
BlankRun blankRunOf(const ChoiceMember& member);

}  // namespace lesson::quiz
