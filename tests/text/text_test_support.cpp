/*
 * Registers the program's fonts before a test and builds small layouts for it to inspect. A style
 * goes into a paragraph, the paragraph into a point-text layout, and the layout's first line is
 * handed back so that its clusters can be looked up by code-point index. SetUp runs before the
 * test's body, so the fonts are known by the time text is laid out.
 */
#include "text_test_support.h"

#include "runtime/module.h"
#include "text/font_map.h"
#include "text/font_registry.h"
#include "text/utf8.h"

namespace text::test {

void TextTest::SetUp() {
    // Set first, because the map's path is built from programFolder().
    rt::setProgramFolder(DIST_DIR);
    std::vector<std::string> problems;
    for (const FontMapEntry& entry : readFontMap(rt::programFolder() / "assets/fonts/font_map.txt", problems))
        registerFont(entry.font);
    // A failure here skips the test's body; front() is evaluated only when there is a problem to
    // show.
    ASSERT_TRUE(problems.empty()) << problems.front();
}

TextStyle styleIn(const FontName& font, double size) {
    TextStyle style;
    style.font = font;
    style.size = size;
    style.lineHeightPercent = 137.272727;
    return style;
}

Paragraph paragraphOf(const std::string& utf8, const TextStyle& style, Align align) {
    ParagraphStyle paragraph;
    paragraph.align = align;
    return ParagraphBuilder(paragraph).add(style, utf8).build();
}

TextLayout pointText(const std::string& utf8, const TextStyle& style, double width, Align align) {
    return TextLayout({width, 40}, LayoutType::Point, {}, {paragraphOf(utf8, style, align)});
}

LineBox firstLine(const std::string& utf8, const TextStyle& style) {
    const TextLayout layout = pointText(utf8, style);
    // Returned as a copy, since the layout ends with this function.
    return layout.laidOut().lines.at(0);
}

std::vector<int> clusterIndices(const LineBox& line) {
    std::vector<int> indices;
    for (const ClusterBox& cluster : line.clusters) indices.push_back(cluster.index);
    return indices;
}

const ClusterBox& clusterAt(const LineBox& line, int index) {
    for (const ClusterBox& cluster : line.clusters)
        if (cluster.index == index) return cluster;
    ADD_FAILURE() << "no cluster starts at " << index;
    // Static, so the reference stays valid after the return: ADD_FAILURE marks the test failed but
    // lets it go on.
    static const ClusterBox none;
    return none;
}

std::u32string codePoints(const std::string& utf8) { return decodeUtf8(utf8); }

}  // namespace text::test
