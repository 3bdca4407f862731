// Line-break opportunities by the current Unicode rules, and paragraphs wrapped at them.
#include <gtest/gtest.h>

#include "text/line_breaks.h"
#include "text_test_support.h"

namespace text::test {
namespace {

struct BreakCase {
    const char* what;
    std::u32string text;
    std::vector<int> allowedAfter;  // characters a line may end after, the last one aside
    std::vector<int> neededAfter;   // characters a line must end after, the last one aside
};

TEST(LineBreaks, FollowTheUnicodeLineBreakingRules) {
    // Indices count code points from 0, so both halves of a flag and a combining mark have places
    // of their own. In the two-flag case the flags fill 0 to 3 and the space is 4: a line may end
    // at 1, between the flags, and at 4, but not at 3, because the break waits until after the
    // space.
    const BreakCase cases[] = {
        {"a space between Arabic words", U"مصر الجو", {3}, {}},
        {"a leading space", U" مصر", {0}, {}},
        {"a combining mark after its base", U"a\u0301 b", {2}, {}},
        {"harakat on Arabic letters", U"مَصْر مِصر", {5}, {}},
        {"a combining mark after a space, which acts as a letter", U"a \u0301b", {1}, {}},
        {"pairs of regional indicators, each a flag", U"\U0001F1EA\U0001F1EC\U0001F1EA\U0001F1EC مصر", {1, 4}, {}},
        {"an odd regional indicator", U"\U0001F1EA\U0001F1EC\U0001F1EA مصر", {1, 3}, {}},
        {"an emoji and its skin tone", U"\U0001F44D\U0001F3FD مصر", {2}, {}},
        {"figures and an Arabic comma", U"نحو 190 مم، تقريبا", {3, 7, 11}, {}},
        {"a line feed", U"أ\nب", {}, {1}},
        {"carriage return and line feed, one break", U"أ\r\nب", {}, {2}},
        {"a vertical tab, a form feed, a line separator", U"أ\vب\fج\u2028د", {}, {1, 3, 5}},
    };
    for (const BreakCase& c : cases) {
        const auto breaks = lineBreakOpportunities(c.text, "ar_EG");
        // The entries are read by index and through back() below, so a wrong count ends the test
        // here.
        ASSERT_EQ(breaks.size(), c.text.size()) << c.what;
        std::vector<int> allowed, needed;
        // The last entry is left out because it may be either Allow or Must; it is checked on its
        // own below.
        for (int i = 0; i + 1 < static_cast<int>(breaks.size()); ++i) {
            if (breaks[i] == BreakAfter::Allow) allowed.push_back(i);
            if (breaks[i] == BreakAfter::Must) needed.push_back(i);
        }
        EXPECT_EQ(allowed, c.allowedAfter) << c.what;
        EXPECT_EQ(needed, c.neededAfter) << c.what;
        EXPECT_NE(breaks.back(), BreakAfter::None) << c.what << ": the text's end ends a line";
    }
}

class Wrapping : public TextTest {};

TEST_F(Wrapping, AParagraphWithAFlagACombiningMarkAndALeadingSpaceWrapsAtEveryOpportunity) {
    // " مصر 🇪🇬🇪🇬 مَصر": a leading space, two flags, a word with a fatha.
    const std::string text = " مصر \U0001F1EA\U0001F1EC\U0001F1EA\U0001F1EC مَصر";
    // A box 10 wide is too narrow for two pieces side by side at size 20, so every opportunity
    // becomes a break.
    const TextLayout layout({10, 400}, LayoutType::Paragraph, {}, {paragraphOf(text, styleIn(kTraditional))});
    std::vector<int> starts;
    for (const LineBox& line : layout.laidOut().lines) {
        // Clusters stand in visual order, so a line's first character is found as the lowest
        // index. 1000 lies above every index of this 14-character text.
        int first = 1000;
        for (const ClusterBox& cluster : line.clusters) first = std::min(first, cluster.index);
        starts.push_back(first);
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 5, 7, 10}))
        << "after the leading space, after each word and between the flags, never inside a flag or before a mark";
}

}  // namespace
}  // namespace text::test
