// The bidirectional algorithm through FriBidi, for left-to-right paragraphs: levels are
// resolved over the whole paragraph, and each line is then reordered on its own.
#pragma once

#include <string>
#include <vector>

#include <fribidi.h>

namespace text {

struct BidiLevels {
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;  // one per character, paragraph level 0
};

BidiLevels resolveLevels(const std::u32string& paragraph);

struct LineOrder {
    std::vector<FriBidiLevel> levels;  // of the line's characters, white space at its end reset to 0
    std::vector<int> visualPosition;   // of each of the line's characters, 0 at the left
};

// The characters [start, end) of a paragraph as one line.
LineOrder reorderLine(const BidiLevels& paragraph, int start, int end);

}  // namespace text
