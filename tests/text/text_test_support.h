// Shared by the text tests: the program's own fonts from the built tree, and short ways
// to lay out one paragraph and read back its clusters.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/text_layout.h"

namespace text::test {

inline const FontName kTraditional{"Traditional Arabic", Weight::Bold};
inline const FontName kSimplified{"Simplified Arabic", Weight::Bold};
inline const FontName kArialBold{"Arial", Weight::Bold};
inline const FontName kDamour{"AXtDamour", Weight::Regular};

// Points the program at the built tree and registers every font of its map.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override;
};

TextStyle styleIn(const FontName& font, double size = 20);
Paragraph paragraphOf(const std::string& utf8, const TextStyle& style, Align align = Align::End);

// Point text in a box of the given width, one paragraph.
TextLayout pointText(const std::string& utf8, const TextStyle& style, double width = 400, Align align = Align::End);

// The first line of `utf8` set as point text right-aligned in a box 400 wide.
LineBox firstLine(const std::string& utf8, const TextStyle& style);

// The code-point indices of a line's clusters, left to right.
std::vector<int> clusterIndices(const LineBox& line);
// The cluster that starts at code point `index`; fails the test when there is none.
const ClusterBox& clusterAt(const LineBox& line, int index);

// The text's characters, as code points.
std::u32string codePoints(const std::string& utf8);

}  // namespace text::test
