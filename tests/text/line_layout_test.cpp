// Lines: white space, tabs, alignment, line height, insets and wrapping, checked on the
// laid-out clusters and baselines; and a layout prepared for drawing a step at a time.
#include <cairo.h>

#include <cmath>
#include <cstring>

#include "text/line_breaks.h"
#include "text_test_support.h"

namespace text::test {
namespace {

class LineLayout : public TextTest {};

// The width of the whole first line, spaces included, so expected widths can be added up from
// parts measured separately.
double widthOf(const std::string& utf8, const TextStyle& style) { return firstLine(utf8, style).width; }

TEST_F(LineLayout, EverySpaceKeepsItsWidth) {
    const TextStyle style = styleIn(kTraditional);
    const double space = widthOf(" ", style);
    ASSERT_GT(space, 0);
    const double word = widthOf("الصيف", style);
    EXPECT_NEAR(widthOf("الصيف      ", style), word + 6 * space, 1e-6);
    EXPECT_NEAR(widthOf("   الصيف", style), word + 3 * space, 1e-6);
    EXPECT_NEAR(widthOf("فى" + std::string(20, ' ') + "الإقليم", style),
                widthOf("فى", style) + widthOf("الإقليم", style) + 20 * space, 1e-6);

    // Trailing spaces stand at the right end and push a right-aligned word to the left.
    const LineBox line = firstLine("الصيف   ", style);
    // The box is 400 wide and the content stops 2 short of its right edge, so the line ends at
    // 398.
    EXPECT_NEAR(line.left + line.width, 400 - 2, 1e-6);
    // The letters take 0 to 4 and the spaces 5 to 7. Trailing white space takes the paragraph's
    // left-to-right direction, so character 7 comes last on the right although the word itself
    // runs right to left.
    EXPECT_EQ(line.clusters.back().index, 7);
    EXPECT_NEAR(clusterAt(line, 0).x + clusterAt(line, 0).advance, 398 - 3 * space, 1e-6);
}

TEST_F(LineLayout, AlignsAsTheEndCentreAndStartOfALeftToRightLine) {
    const TextStyle style = styleIn(kTraditional);
    struct Case {
        Align align;
        double expectedLeft;
    };
    const double width = widthOf("جغرافيا", style);
    // With 2 kept free on each side of 300, the content runs from 2 to 298 and is 296 wide. Start
    // touches 2, End puts the right edge at 298, and Centre halves what the word leaves over.
    for (const Case& c : {Case{Align::Start, 2}, Case{Align::Centre, 2 + (296 - width) / 2}, Case{Align::End, 298 - width}}) {
        const TextLayout layout({300, 40}, LayoutType::Point, {}, {paragraphOf("جغرافيا", style, c.align)});
        EXPECT_NEAR(layout.laidOut().lines.at(0).left, c.expectedLeft, 1e-6);
    }
}

TEST_F(LineLayout, TabsMoveToDeclaredStopsThenDefaultStops) {
    const TextStyle style = styleIn(kTraditional);
    ParagraphStyle stem;
    stem.align = Align::Start;
    stem.tabStops = {238.984375};
    // Tabs count as characters: the letters are 0, 2 and 4, the tabs 1 and 3.
    const Paragraph withStop = ParagraphBuilder(stem).add(style, "أ").tab(style).add(style, "ب").tab(style).add(style, "ج").build();
    const TextLayout layout({600, 40}, LayoutType::Point, {}, {withStop});
    const LineBox& line = layout.laidOut().lines.at(0);
    // Text after a tab starts at the stop, measured from the left edge of the content.
    EXPECT_NEAR(clusterAt(line, 2).x, 2 + 238.984375, 1e-6);
    // Past the last declared stop the default stops apply, as multiples of the spacing from the
    // content's left edge, not from the declared stop. The sixth is the one the second tab
    // reaches.
    EXPECT_NEAR(clusterAt(line, 4).x, 2 + 6 * kDefaultTabSpacing, 1e-6);

    ParagraphStyle statement;
    statement.align = Align::Start;
    const Paragraph leadingTab = ParagraphBuilder(statement).tab(style).add(style, "يسقط").build();
    const TextLayout second({300, 40}, LayoutType::Point, {}, {leadingTab});
    EXPECT_NEAR(clusterAt(second.laidOut().lines.at(0), 0).advance, kDefaultTabSpacing, 1e-6);
}

TEST_F(LineLayout, BaselinesFollowTheAscentThenTheLineHeight) {
    TextStyle style = styleIn(kSimplified, 22);
    style.lineHeightPercent = 109.6;
    // The line feed in the first paragraph gives two lines with no paragraph gap between them;
    // spaceBefore counts only where the second paragraph begins.
    ParagraphStyle first, second;
    second.spaceBefore = 12;
    ContainerFormat format;
    format.insets = {0, 5, 0, 0};
    const TextLayout layout({300, 200}, LayoutType::Point, format,
                            {ParagraphBuilder(first).add(style, "الأول\nالثانى").build(),
                             ParagraphBuilder(second).add(style, "الثالث").build()});
    const auto& lines = layout.laidOut().lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].baseline, 5 + lines[0].ascent, 1e-6);
    // 109.6 percent of 22 is 24.112; the second paragraph's first line adds 12, giving 36.112.
    EXPECT_NEAR(lines[1].baseline - lines[0].baseline, 22 * 1.096, 1e-6);
    EXPECT_NEAR(lines[2].baseline - lines[1].baseline, 22 * 1.096 + 12, 1e-6);
}

TEST_F(LineLayout, ContentCentredVertically) {
    ContainerFormat format;
    format.verticalAlign = VerticalAlign::Centre;
    format.insets = {0, 0, 0, 3.1};
    const TextLayout layout({300, 80}, LayoutType::Point, format, {paragraphOf("أعلى قمة", styleIn(kTraditional))});
    const LineBox& line = layout.laidOut().lines.at(0);
    const double top = line.baseline - line.ascent, bottom = line.baseline + line.descent;
    // The bottom inset shrinks the height to 76.9, and the gap above the line must equal the gap
    // below it.
    EXPECT_NEAR(top - 0, (80 - 3.1) - bottom, 1e-6);
}

TEST_F(LineLayout, WrapsOnlyAtBreakOpportunitiesWithinTheBox) {
    const std::string sentence =
        "يمتد إقليم البحر المتوسط فى شريط ضيق على الساحل الشمالى من السلوم غربا إلى رفح شرقا، "
        "وهو أغزر أقاليم مصر مطرا (نحو 190 مم فى الإسكندرية)";
    const auto chars = codePoints(sentence);
    // The opportunities are asked for directly and serve as the reference: this test checks that
    // wrapping obeys them, not that they are right.
    const auto breaks = lineBreakOpportunities(chars, "en_US");
    for (const double width : {150.0, 220.0, 300.0}) {
        const TextLayout layout({width, 200}, LayoutType::Paragraph, {}, {paragraphOf(sentence, styleIn(kTraditional, 18))});
        const auto& lines = layout.laidOut().lines;
        ASSERT_GT(lines.size(), 1u);
        std::vector<int> starts;
        for (const LineBox& line : lines) {
            EXPECT_LE(line.width, width - 4 + 1e-6);
            EXPECT_GE(line.left, 2 - 1e-6);
            int first = static_cast<int>(chars.size());
            for (const ClusterBox& cluster : line.clusters) first = std::min(first, cluster.index);
            starts.push_back(first);
        }
        for (std::size_t l = 1; l < starts.size(); ++l) {
            // The character before a line's start is the last of the line above. The sentence has
            // no line feed, so each of these breaks must be Allow and not Must.
            EXPECT_EQ(breaks[starts[l] - 1], BreakAfter::Allow) << "width " << width << " line " << l;
            EXPECT_GT(starts[l], starts[l - 1]);
        }
    }
}

TEST_F(LineLayout, SingleLineAndPointTextNeverWrap) {
    const std::string caption = "اضغط على الكتاب لاستعراض المحتوى";
    ContainerFormat singleLine;
    singleLine.singleLine = true;
    // The caption is wider than 60, so a plain paragraph would wrap. Here singleLine holds it on
    // one line, while point text stays on one without the flag.
    const TextLayout field({60, 40}, LayoutType::Paragraph, singleLine, {paragraphOf(caption, styleIn(kTraditional))});
    const TextLayout point({60, 40}, LayoutType::Point, {}, {paragraphOf(caption, styleIn(kTraditional))});
    EXPECT_EQ(field.laidOut().lines.size(), 1u);
    EXPECT_EQ(point.laidOut().lines.size(), 1u);
    // The box grows round the text; a right-aligned line keeps its right edge.
    const rt::Rect bounds = point.laidOut().bounds;
    EXPECT_NEAR(bounds.x + bounds.w, 60, 1e-6);
    EXPECT_LT(bounds.x, 0);
}

// Preparing a layout for a draw takes a step a call, so that a caller with a deadline can
// stop between them: its lines, then its pixels at the context's scale a band of rows at a
// time, then nothing; at another scale, its pixels again. Painted from those bands, a block
// of three lines at the finest anti-aliasing has every pixel that it has rasterised at once.
TEST_F(LineLayout, PreparesItsLinesThenItsPixelsInBandsThenNothing) {
    const auto block = [] {
        return TextLayout({300, 200}, LayoutType::Paragraph, {.antiAlias = AntiAlias::High},
                          {paragraphOf("الوحدة الثالثة: الأقاليم المناخية في مصر وأثر التغيرات المناخية عليها",
                                       styleIn(kTraditional, 24))});
    };
    // Prepared until it takes no more work, or else painted once before at the same matrix,
    // so that this paint rasterises the cache at once: then painted.
    const auto painted = [](const TextLayout& layout, bool prepared, int& steps) {
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 700, 450);
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 700, 450);
        for (cairo_surface_t* target : {scratch, image}) {
            cairo_t* cr = cairo_create(target);
            cairo_translate(cr, 10.25, 20.5);
            cairo_scale(cr, 2, 2);
            if (target == image) {
                layout.paint(cr);
            } else if (prepared) {
                for (steps = 0; steps < 100 && layout.prepare(cr);) ++steps;
            } else {
                layout.paint(cr);
            }
            cairo_destroy(cr);
        }
        cairo_surface_destroy(scratch);
        cairo_surface_flush(image);
        return image;
    };
    const TextLayout inBands = block(), atOnce = block();
    int steps = 0, none = 0;
    cairo_surface_t* a = painted(inBands, true, steps);
    cairo_surface_t* b = painted(atOnce, false, none);
    EXPECT_GT(steps, 3) << "the lines, then several bands";
    EXPECT_LT(steps, 100) << "then nothing";
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(a)) * cairo_image_surface_get_height(a);
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes), 0);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);

    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    const TextLayout line = pointText("الوحدة الثالثة", styleIn(kTraditional));
    int lineSteps = 0;
    while (lineSteps < 100 && line.prepare(cr)) ++lineSteps;
    EXPECT_GE(lineSteps, 2) << "the lines, then the pixels";
    cairo_scale(cr, 2, 2);
    EXPECT_TRUE(line.prepare(cr)) << "the pixels at twice the scale";
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}

}  // namespace
}  // namespace text::test
