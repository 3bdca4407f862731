// The title-and-map screen: its eleven texts, the quoted title, the loop, the legend.
#include <gtest/gtest.h>

#include <string>

#include "lesson/content/egypt_map.h"
#include "lesson/content/title_map_screen.h"
#include "runtime/module.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "text_ink.h"

namespace {

using lesson_test::inkOf;
using lesson_test::textsOf;

struct TitleMapScreenTest : ::testing::Test {
    rt::Stage stage{1024, 768};
    std::shared_ptr<lesson::TitleMapScreen> screen;

    void SetUp() override {
        rt::setProgramFolder(DIST_DIR);
        screen = std::make_shared<lesson::TitleMapScreen>();
        stage.setRoot(screen);
    }

    // Looks among the screen's direct children only. A missing name throws, because a reference
    // has to be returned, and the exception ends the test that asked.
    const text::TextBlock& text(const std::string& name) const {
        for (const auto* t : textsOf(*screen))
            if (t->name() == name) return *t;
        throw std::runtime_error("no text " + name);
    }

    // Shapes are told apart by the path of their drawing and not by name. The type is tested
    // first, so the cast is made only on shapes.
    const rt::Shape& artwork(const std::string& source) const {
        for (const auto& child : screen->children())
            if (child->type() == rt::NodeType::Shape && static_cast<const rt::Shape&>(*child).source() == source)
                return static_cast<const rt::Shape&>(*child);
        throw std::runtime_error("no artwork " + source);
    }
};

TEST_F(TitleMapScreenTest, DeclaresItsElevenTextsInOrderWithTheirFormats) {
    // The rows stand in stacking order, as textsOf returns it, so row i is compared with text i,
    // and moving a text within the stack breaks the test. The two headings of size 36 alone use
    // the fullest ligatures; w and h are the expected layout box.
    struct Case { std::string text; double size; std::uint32_t colour; text::Align align; double w, h; bool fullest; };
    const Case cases[] = {
        {"الأقاليم المناخية فى مصر\" ", 34, 0x006600, text::Align::Centre, 254, 56.1, false},
        {"\"وأثر التغيرات المناخية", 34, 0x006600, text::Align::Centre, 215.95, 56.1, false},
        {"الدرس الثانى ", 36, 0x663399, text::Align::End, 148.95, 59.15, true},
        {"الوحـدة الثالثة", 36, 0x663399, text::Align::End, 138.95, 59.15, true},
        {"إقليم شبه البحر المتوسط", 22, 0x000000, text::Align::End, 157.95, 37.7, false},
        {"الإقليم شبه الصحراوى", 22, 0x000000, text::Align::End, 143.95, 37.7, false},
        {"الإقليم الصحراوى", 22, 0x000000, text::Align::End, 115.95, 37.7, false},
        {"إقليم المرتفعات", 22, 0x000000, text::Align::End, 100.95, 37.7, false},
        {"مدن رئيسية", 22, 0x000000, text::Align::End, 74.95, 37.7, false},
        {"الحدود السياسية", 22, 0x000000, text::Align::End, 106.95, 37.7, false},
        {"كـم", 22, 0x000000, text::Align::End, 25, 37.7, false},
    };
    const auto texts = textsOf(*screen);
    // Must stop the test on a mismatch: with more texts than rows, the loop would read past the
    // end of the table.
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Case& c = cases[i];
        const text::TextBlock& t = *texts[i];
        SCOPED_TRACE("text " + std::to_string(i + 1));
        // Exact comparison, so the spaces that end the first and third rows count as well.
        EXPECT_EQ(t.text(), c.text);
        EXPECT_FALSE(t.isNamedField());
        EXPECT_EQ(t.layout().type(), text::LayoutType::Point);
        EXPECT_EQ(t.layout().box(), (text::BoxSize{c.w, c.h}));
        EXPECT_EQ(t.layout().format(), text::ContainerFormat{});
        ASSERT_EQ(t.layout().paragraphs().size(), 1u);
        const text::Paragraph& p = t.layout().paragraphs()[0];
        EXPECT_EQ(p.style.align, c.align);
        EXPECT_EQ(p.style.spaceBefore, 12);
        ASSERT_EQ(p.runs.size(), 1u);
        const text::TextStyle& style = p.runs[0].style;
        EXPECT_EQ(style.font, (text::FontName{"Traditional Arabic", text::Weight::Bold}));
        EXPECT_EQ(style.size, c.size);
        EXPECT_EQ(style.colour.rgb, c.colour);
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the screen has to use
        // these same six decimals.
        EXPECT_DOUBLE_EQ(style.lineHeightPercent, 137.272727);
        EXPECT_FALSE(style.kerning);
        EXPECT_EQ(style.ligatures, c.fullest ? text::Ligatures::Fullest : text::Ligatures::Standard);
        EXPECT_EQ(t.layout().laidOut().lines.size(), 1u);
        EXPECT_EQ(t.layout().laidOut().lines[0].missing, 0);
    }
}

// In each line's left-to-right paragraph the quotation mark stands where the Arabic of the
// whole title begins (the first line's right end) and ends (the second line's left end).
TEST_F(TitleMapScreenTest, TheTwoLinesReadAsOneQuotedTitle) {
    // The string runs from left to right with spaces left out, so the space after the mark in the
    // first line's text doesn't hide the mark from back().
    const std::u32string first = lesson_test::visualOrder(text("title_line_1"), 0);
    const std::u32string second = lesson_test::visualOrder(text("title_line_2"), 0);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(first.back(), U'"') << "the mark after the first line, at its right end";
    // The first mark found is also the last character, so the line holds exactly one; rfind shows
    // the same for the second line from the other end.
    EXPECT_EQ(first.find(U'"'), first.size() - 1);
    EXPECT_EQ(second.front(), U'"') << "the mark before the second line, at its left end";
    EXPECT_EQ(second.rfind(U'"'), 0u);
    EXPECT_LT(inkOf(text("title_line_1")).y, inkOf(text("title_line_2")).y) << "the first line above the second";
}

TEST_F(TitleMapScreenTest, LoopsOverItsFramesWithTheSameTextsInPlace) {
    const auto before = textsOf(*screen);
    std::vector<rt::Rect> places;
    for (const auto* t : before) places.push_back(t->stageBounds());
    EXPECT_EQ(screen->totalFrames(), 25);
    bool wrapped = false;
    // Thirty ticks are more than one round of 25 frames, so the step from 25 to 1 comes up
    // wherever the loop begins. The frame is read before each tick because the wrap shows only in
    // the pair of numbers.
    for (int i = 0; i < 30; ++i) {
        const int frame = screen->currentFrame();
        stage.tick();
        wrapped = wrapped || (frame == 25 && screen->currentFrame() == 1);
        // Compares pointers, so the blocks must be the very same objects throughout and not equal
        // ones rebuilt on the way.
        ASSERT_EQ(textsOf(*screen), before) << "frame " << screen->currentFrame();
    }
    EXPECT_TRUE(wrapped) << "frame 25 leads back to frame 1";
    EXPECT_TRUE(screen->isPlaying());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i]->stageBounds().x, places[i].x);
        EXPECT_EQ(before[i]->stageBounds().y, places[i].y);
    }
}

TEST_F(TitleMapScreenTest, HasNothingToClick) {
    for (const auto& child : screen->children()) EXPECT_NE(child->type(), rt::NodeType::Button);
    for (const auto* t : textsOf(*screen)) {
        const rt::Point at = inkOf(*t).centre();
        stage.pointerDown(at);
        stage.pointerUp(at);
    }
    EXPECT_TRUE(screen->isPlaying()) << "the loop goes on";
    EXPECT_EQ(textsOf(*screen).size(), 11u);
}

// Every text stands on the screen on open ground: apart from the other texts, the map
// and the legend's samples, but for the kilometre unit, which labels the scale on the map.
TEST_F(TitleMapScreenTest, EveryTextStandsClearInsideTheScreen) {
    const rt::Rect room{0, 0, lesson::TitleMapScreen::kWidth, lesson::TitleMapScreen::kHeight};
    const rt::Rect map = artwork("art/map_regions.drawing").stageBounds();
    const auto texts = textsOf(*screen);
    for (const auto* t : texts) {
        const rt::Rect ink = inkOf(*t);
        EXPECT_TRUE(lesson_test::inside(ink, room)) << t->name();
        EXPECT_EQ(lesson_test::overlap(ink, map), t->name() == "scale_unit") << t->name();
        for (const auto* other : texts) {
            if (other == t) continue;
            EXPECT_FALSE(lesson_test::overlap(ink, inkOf(*other))) << t->name() << " / " << other->name();
        }
        for (const auto& child : screen->children()) {
            if (child->type() == rt::NodeType::Shape &&
                static_cast<const rt::Shape&>(*child).source().starts_with("art/legend_")) {
                EXPECT_FALSE(lesson_test::overlap(ink, child->stageBounds())) << t->name();
            }
        }
    }
    EXPECT_TRUE(lesson_test::inside(map, room));
    EXPECT_EQ(map.w, lesson::egypt::mapWidth()) << "drawn at its own size, so the scale bar keeps its length";
}

TEST_F(TitleMapScreenTest, EachLegendLabelStandsBesideItsSample) {
    const std::pair<const char*, const char*> rows[] = {
        {"legend_semi_mediterranean", "art/legend_semi_mediterranean.drawing"},
        {"legend_semi_desert", "art/legend_semi_desert.drawing"},
        {"legend_desert", "art/legend_desert.drawing"},
        {"legend_highlands", "art/legend_highlands.drawing"},
        {"legend_cities", "art/legend_city.drawing"},
        {"legend_borders", "art/legend_border.drawing"},
    };
    double lastY = -1;
    for (const auto& [label, sample] : rows) {
        const rt::Rect ink = inkOf(text(label));
        const rt::Rect swatch = artwork(sample).stageBounds();
        EXPECT_NEAR(ink.centre().y, swatch.centre().y, 6) << label << " level with its sample";
        EXPECT_GT(swatch.x - (ink.x + ink.w), 2) << label << " to the left of its sample";
        EXPECT_LT(swatch.x - (ink.x + ink.w), 24) << label << " next to its sample";
        EXPECT_GT(swatch.y, lastY) << "the rows run down in the order of the texts";
        lastY = swatch.y;
    }
}

TEST_F(TitleMapScreenTest, TheKilometreUnitFollowsTheScaleBar) {
    const lesson::egypt::ScaleBar bar = lesson::egypt::scaleBar();
    const rt::Rect map = artwork("art/map_regions.drawing").stageBounds();
    const double barEnd = map.x + bar.start.x + bar.length();
    const double barTop = map.y + bar.start.y;
    const rt::Rect unit = inkOf(text("scale_unit"));
    EXPECT_GT(unit.x, barEnd + 4) << "clear of the last distance figure's middle";
    EXPECT_LT(unit.x, barEnd + 24);
    EXPECT_LT(unit.y, barTop + lesson::egypt::ScaleBar::kHeight);
    EXPECT_GT(unit.y + unit.h, barTop) << "level with the bar";
    EXPECT_LT(unit.y + unit.h, map.y + map.h) << "inside the map's frame";
}

}  // namespace
