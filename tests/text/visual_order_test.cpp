// Left-to-right paragraphs of Arabic: where punctuation, numbers and quotation marks
// stand, checked on the laid-out clusters, and the whole order checked against Pango.
#include <fstream>

#include "pango_oracle.h"
#include "text_test_support.h"

namespace text::test {
namespace {

class VisualOrder : public TextTest {};

TEST_F(VisualOrder, LeadingColonStandsAtTheLeftEnd) {
    const LineBox line = firstLine(":الأقاليم المناخية فى مصر", styleIn(kTraditional));
    EXPECT_EQ(line.clusters.front().index, 0);
    EXPECT_DOUBLE_EQ(line.clusters.front().x, line.left);
}

TEST_F(VisualOrder, NumberColonNumberReadsLeftToRightInStoredOrder) {
    // With Arabic before them the numbers would turn Arabic and read right to left, as the
    // bidirectional algorithm wants; the stored strings put the ratio first.
    for (const std::string ratio : {"1 : 150", "1 : 150 متر", "2629 : 1435"}) {
        const auto chars = codePoints(ratio);
        const LineBox line = firstLine(ratio, styleIn(kTraditional));
        double previous = -1;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] != U':' && (chars[i] < U'0' || chars[i] > U'9')) continue;
            const double x = clusterAt(line, static_cast<int>(i)).x;
            EXPECT_GT(x, previous) << ratio << " at " << i;
            previous = x;
        }
    }
}

TEST_F(VisualOrder, QuotationMarkAtTheEndStandsAtTheRightEnd) {
    const std::string caption = "جغرافيا\"";
    const LineBox line = firstLine(caption, styleIn(kTraditional));
    EXPECT_EQ(line.clusters.back().index, static_cast<int>(codePoints(caption).size()) - 1);
    EXPECT_EQ(line.clusters.front().index, 6);  // the last letter of the word, drawn leftmost
}

TEST_F(VisualOrder, AgreesWithPangoOnMixedParagraphs) {
    std::ifstream cases(TEST_DATA_DIR "/text/visual_order_cases.txt");
    ASSERT_TRUE(cases);
    const auto fontFile = std::filesystem::path(DIST_DIR) / "assets/fonts/Amiri-Bold.ttf";
    std::string paragraph;
    int compared = 0;
    while (std::getline(cases, paragraph)) {
        if (paragraph.empty() || paragraph.front() == '#') continue;
        const LineBox line = firstLine(paragraph, styleIn(kTraditional));
        EXPECT_EQ(clusterIndices(line), pangoClusterOrder(fontFile, 20, paragraph)) << paragraph;
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace text::test
