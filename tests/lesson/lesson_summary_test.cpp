// The paged lesson summary: its pages, its buttons and bindings, and its texts' layout.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lesson/content/lesson_summary.h"
#include "lesson/shell/section_layout.h"
#include "runtime/module.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "text/utf8.h"
#include "text_ink.h"

namespace {

using lesson_test::inkOf;
using lesson_test::namesOf;
using lesson_test::textsOf;

struct LessonSummaryTest : ::testing::Test {
    rt::Stage stage{1024, 768};
    std::shared_ptr<lesson::LessonSummary> summary;

    void SetUp() override {
        rt::setProgramFolder(DIST_DIR);
        summary = std::make_shared<lesson::LessonSummary>();
        stage.setRoot(summary);
    }

    void click(const std::shared_ptr<rt::Button>& button) {
        ASSERT_TRUE(button) << "the button is not on this page";
        const rt::Point at = button->hitBounds().centre();
        ASSERT_EQ(stage.targetAt(at), button.get()) << button->name() << " is covered";
        stage.pointerDown(at);
        stage.pointerUp(at);
    }

    // These go through the buttons, unlike nextPage and previousPage, which the test of the two
    // ends calls directly.
    void next() { click(summary->button_22); }
    void previous() { click(summary->button_23); }

    // At most one of the loops runs. Going from page 6 to page 1 presses previous five times and
    // so passes through all the pages between, which some tests depend on.
    void goTo(int page) {
        while (summary->currentFrame() < page) next();
        while (summary->currentFrame() > page) previous();
        ASSERT_EQ(summary->currentFrame(), page);
    }

    // Finds a text of the current page by name, or gives null if the page does not show it. The
    // address tells whether two pages share one instance, but it must not be dereferenced after a
    // page that drops the text.
    const text::TextBlock* shown(const std::string& name) const {
        for (const auto* t : textsOf(*summary))
            if (t->name() == name) return t;
        return nullptr;
    }
};

// Entry 0 is page 1. The comparison includes the order in which the texts are listed: the two
// sub-headings follow the heading on page 1 but come before it on pages 2 to 4.
const std::vector<std::vector<std::string>> kPages = {
    {"summary_heading_1", "summary_location_label", "summary_location_1", "summary_climate_label", "summary_climate_1"},
    {"summary_location_label", "summary_climate_label", "summary_heading_2", "summary_location_2", "summary_climate_2"},
    {"summary_location_label", "summary_climate_label", "summary_heading_3", "summary_location_3", "summary_climate_3"},
    {"summary_location_label", "summary_climate_label", "summary_heading_4", "summary_location_4", "summary_climate_4"},
    {"summary_heading_5", "summary_effects_lead", "summary_water_label", "summary_water_list", "summary_energy_label",
     "summary_energy_list"},
    {"summary_health_label", "summary_health_list", "summary_tourism_label", "summary_tourism_list",
     "summary_tourism_list_end", "summary_agriculture_label", "summary_agriculture_list"},
};

TEST_F(LessonSummaryTest, EachPageShowsItsOwnTexts) {
    EXPECT_EQ(summary->totalFrames(), 6);
    std::size_t total = 0;
    for (int page = 1; page <= 6; ++page) {
        goTo(page);
        EXPECT_FALSE(summary->isPlaying()) << "page " << page << " stands still";
        EXPECT_EQ(namesOf(textsOf(*summary)), kPages[page - 1]) << "page " << page;
        total += kPages[page - 1].size();
    }
    // The pages hold 5, 5, 5, 5, 6 and 7 texts, 33 in all. Each of the two sub-headings is counted
    // on three pages beyond its first, so 6 come off and 27 remain.
    EXPECT_EQ(total - 2 * 3, 27u) << "27 texts, the two sub-headings shown on four pages";
}

TEST_F(LessonSummaryTest, TheGivenHeadingsAndLabelsReadAsGiven) {
    // The comparison is exact, so the spaces at the ends and the place of each colon count. The
    // colon is stored first although it is seen at the left end of the line.
    const std::map<std::string, std::string> given{
        {"summary_location_label", ": الموقع"},
        {"summary_climate_label", ": الخصائص المناخية"},
        {"summary_heading_1", ":أولاً : إقليم شبة البحر المتوسط "},
        {"summary_heading_2", ":ثانياً : الإقليم شبة الصحراوي "},
        {"summary_heading_3", ":ثالثاً : الإقليم الصحراوي "},
        {"summary_heading_4", ":رابعاً : إقليم المرتفعات "},
        {"summary_heading_5", ": التغيرات المناخية وأثرها على مصر "},
        {"summary_water_label", ": على المياه المالحة والعذبة "},
        {"summary_energy_label", ": على مصادر الطاقة"},
        {"summary_health_label", ": على صحة الإنسان "},
        {"summary_tourism_label", ": على السياحة"},
        {"summary_agriculture_label", ": على الزراعة "},
    };
    std::size_t seen = 0;
    for (int page = 1; page <= 6; ++page) {
        goTo(page);
        for (const auto* t : textsOf(*summary)) {
            const auto it = given.find(t->name());
            // Sentences and lists are not in the table and are passed over here.
            if (it == given.end()) continue;
            EXPECT_EQ(t->text(), it->second);
            ++seen;
        }
    }
    // Guards against a misspelt name, which would otherwise just be skipped. Ten of the twelve
    // entries are seen once and the two sub-headings four times each, which makes 18.
    EXPECT_EQ(seen, given.size() + 2 * 3);
}

// Headings and sub-headings are blue or green at 30 pixels, labels purple and sentences dark
// red at 28, all right-aligned point text but the fourth page's location sentence, which
// wraps to its 331-pixel box.
TEST_F(LessonSummaryTest, EveryTextHasTheFormatOfItsRole) {
    for (int page = 1; page <= 6; ++page) {
        goTo(page);
        for (const auto* t : textsOf(*summary)) {
            const std::string& name = t->name();
            // The style is taken from the first run of the first paragraph, while the alignment
            // below is checked in every paragraph.
            const text::TextStyle& style = t->layout().paragraphs()[0].runs[0].style;
            // Starts with the format of the sentences, and the lines below replace it by name. For
            // example, summary_climate_2 keeps 28 and dark red, while summary_water_label ends
            // with 28 and purple.
            std::pair<double, std::uint32_t> expected{28, 0x990000};
            if (name.find("heading") != std::string::npos) expected = {30, 0x006600};
            // The two sub-headings also end in _label, so they have to be tested before the
            // general suffix, or they would get the format of the labels.
            if (name == "summary_location_label" || name == "summary_climate_label") expected = {30, 0x006699};
            else if (name.ends_with("_label")) expected = {28, 0x660066};
            EXPECT_EQ(style.size, expected.first) << name;
            EXPECT_EQ(style.colour.rgb, expected.second) << name;
            EXPECT_EQ(style.font, (text::FontName{"Traditional Arabic", text::Weight::Bold})) << name;
            EXPECT_DOUBLE_EQ(style.lineHeightPercent, 137.272727) << name;
            EXPECT_FALSE(style.kerning) << name;
            for (const text::Paragraph& p : t->layout().paragraphs()) EXPECT_EQ(p.style.align, text::Align::End) << name;
            EXPECT_EQ(t->layout().type(), name == "summary_location_4" ? text::LayoutType::Paragraph
                                                                        : text::LayoutType::Point)
                << name;
        }
    }
}

TEST_F(LessonSummaryTest, TheSubHeadingsStayOnPagesOneToFourAndComeBackFromPageFive) {
    // The addresses on page 1 are kept to show that pages 2 to 4 go on using the same instances,
    // not new ones with equal text.
    const text::TextBlock* location = shown("summary_location_label");
    const text::TextBlock* climate = shown("summary_climate_label");
    ASSERT_TRUE(location && climate);
    for (int page = 2; page <= 4; ++page) {
        goTo(page);
        EXPECT_EQ(shown("summary_location_label"), location) << "one instance across the pages, page " << page;
        EXPECT_EQ(shown("summary_climate_label"), climate) << "page " << page;
    }
    goTo(5);
    EXPECT_FALSE(shown("summary_location_label"));
    EXPECT_FALSE(shown("summary_climate_label"));
    goTo(4);
    // After page 5 only presence is checked. The first instances have left the page by then, so
    // their old addresses say nothing.
    EXPECT_TRUE(shown("summary_location_label"));
    EXPECT_TRUE(shown("summary_climate_label"));
    EXPECT_TRUE(shown("summary_heading_4"));
}

TEST_F(LessonSummaryTest, NextWorksOnPagesOneToFiveAndPreviousOnPagesTwoToSix) {
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(summary->currentFrame(), page);
        // The members themselves have to be null on the page that lacks the button, not merely
        // hidden, because other code tests them for that.
        EXPECT_EQ(bool(summary->button_22), page <= 5) << "page " << page;
        EXPECT_EQ(bool(summary->button_23), page >= 2) << "page " << page;
        if (page < 6) next();
    }
    // The way back is walked as well, because a page entered from behind has to show its buttons
    // just as one entered from the front does.
    for (int page = 6; page > 1; --page) {
        EXPECT_EQ(summary->currentFrame(), page);
        previous();
    }
    EXPECT_EQ(summary->currentFrame(), 1);
    EXPECT_EQ(summary->button_22->className(), "flatgreyplay_17");
    // Page 1 has no previous button, so its class can be read from page 2 onwards.
    goTo(2);
    EXPECT_EQ(summary->button_23->className(), "flatgreyback_16");
}

// Page 6 has no next button and page 1 no previous one; the moves themselves stop at the
// ends rather than wrap round.
TEST_F(LessonSummaryTest, NextOnTheLastPageAndPreviousOnTheFirstChangeNothing) {
    // Called directly, since neither end has a button to press for this move. The texts are
    // compared too, as a frame number could stay the same while the content changed.
    summary->previousPage();
    EXPECT_EQ(summary->currentFrame(), 1);
    EXPECT_EQ(namesOf(textsOf(*summary)), kPages[0]);
    goTo(6);
    summary->nextPage();
    EXPECT_EQ(summary->currentFrame(), 6);
    EXPECT_EQ(namesOf(textsOf(*summary)), kPages[5]);
    // A point inside the area where the next button stood on page 5. Pressing there shows that
    // nothing on page 6 still answers in its place.
    const rt::Point whereNextWas{lesson::layout::kNextButtonAt.x + 20, lesson::layout::kNextButtonAt.y + 26};
    stage.pointerDown(whereNextWas);
    stage.pointerUp(whereNextWas);
    EXPECT_EQ(summary->currentFrame(), 6);
}

TEST_F(LessonSummaryTest, OneClickMovesOnePageAfterAPageHasBoundItsButtonAgain) {
    next();
    previous();  // page 1 binds the same next button a second time
    ASSERT_EQ(summary->currentFrame(), 1);
    // Binding has to replace the earlier handler and not add to it. With two handlers one click
    // would run the move twice and go from page 1 to page 3.
    EXPECT_EQ(summary->button_22->handlers().count(rt::PointerEvent::Click), 1u);
    next();
    EXPECT_EQ(summary->currentFrame(), 2) << "not 3";

    // The same check for a button first shown on the way back, when the pages are entered in
    // falling order from 6 to 1.
    goTo(6);
    previous();  // page 5 shows a new next button and binds it; pages 4 to 1 keep it
    goTo(1);
    EXPECT_EQ(summary->button_22->handlers().count(rt::PointerEvent::Click), 1u);
    next();
    EXPECT_EQ(summary->currentFrame(), 2);
}

// Colons and full stops stored first show at the left end of their line, where the Arabic
// ends; a list's brackets close it at both ends.
TEST_F(LessonSummaryTest, PunctuationStandsAtTheEndsOfTheLines) {
    for (int page = 1; page <= 6; ++page) {
        goTo(page);
        for (const auto* t : textsOf(*summary)) {
            const auto& lines = t->layout().laidOut().lines;
            // One index serves for both the line and the paragraph, so each paragraph has to take
            // exactly one line. If a sentence began to wrap, its second line would be compared
            // with the wrong paragraph or with none.
            for (std::size_t l = 0; l < lines.size(); ++l) {
                const std::u32string order = lesson_test::visualOrder(*t, l);
                // Decoded into whole characters, because an Arabic letter takes more than one byte
                // in UTF-8. The stored text is in reading order, while the visual order runs from
                // left to right.
                const std::u32string stored = text::decodeUtf8(t->layout().paragraphs()[l].plainText());
                // Leading spaces are skipped to reach the first real character, so a mark stored
                // after a space is still recognised.
                const std::size_t first = stored.find_first_not_of(U' ');
                SCOPED_TRACE(t->name());
                if (stored[first] == U':' || stored[first] == U'.') {
                    EXPECT_EQ(order.front(), stored[first]);
                }
                if (stored.find(U'(') != std::u32string::npos) {
                    // Two characters are searched, so that one other mark, such as a full stop,
                    // may stand outside the bracket.
                    EXPECT_NE(order.substr(0, 2).find(U'('), std::u32string::npos) << "the list closes at the left";
                }
                if (stored.back() == U')') {
                    EXPECT_EQ(order.back(), U')') << "and opens at the right";
                }
                if (t->name().ends_with("_label") || t->name().find("heading") != std::string::npos) {
                    // Headings and labels must begin with a colon. Without this, one that had lost
                    // its colon would simply miss the check above and pass.
                    EXPECT_EQ(stored[first], U':');
                }
            }
        }
    }
}

// The sentences are the summary's own and fit their boxes: one line each, two on page 3's
// climate, every line inside its box. The given headings and labels keep their strings and
// may run past their recorded boxes, so each text stands clear of the others, of the
// locator map and of the buttons, inside the summary's room.
TEST_F(LessonSummaryTest, EveryTextFitsItsPlaceOnItsPage) {
    // The rectangle starts at 0, 0 and not at the place the main screen gives it, because the
    // summary is the stage's root here. The size is the one it has in the main screen.
    const rt::Rect room{0, 0, lesson::layout::kPagedContent.w, lesson::layout::kPagedContent.h};
    for (int page = 1; page <= 6; ++page) {
        goTo(page);
        // Starts with what the texts must keep clear of: the buttons and the locator map of the
        // page. Other shapes are left out, so a text may lie over them. The node type is tested
        // before the cast to Shape.
        std::vector<rt::Rect> taken;
        for (const auto& child : summary->children())
            if (child->type() == rt::NodeType::Button ||
                (child->type() == rt::NodeType::Shape &&
                 static_cast<const rt::Shape&>(*child).source().starts_with("art/map_locator_")))
                taken.push_back(child->stageBounds());
        for (const auto* t : textsOf(*summary)) {
            SCOPED_TRACE(t->name());
            const rt::Rect ink = inkOf(*t);
            EXPECT_TRUE(lesson_test::inside(ink, room));
            for (const rt::Rect& other : taken) EXPECT_FALSE(lesson_test::overlap(ink, other));
            // Each text is compared with all the others on the page, so the outcome does not
            // depend on their order.
            for (const auto* other : textsOf(*summary)) {
                if (other == t) continue;
                EXPECT_FALSE(lesson_test::overlap(ink, inkOf(*other))) << other->name();
            }
            taken.push_back(ink);

            const auto& lines = t->layout().laidOut().lines;
            // True for sentences, lists and the lead of page 5. Headings and labels stop here,
            // after the checks for overlap, because they may be wider than their boxes.
            const bool own = t->name().find("heading") == std::string::npos && !t->name().ends_with("_label");
            if (!own) continue;
            EXPECT_EQ(lines.size(), t->name() == "summary_climate_3" ? 2u : 1u);
            const text::BoxSize box = t->layout().box();
            for (const text::LineBox& line : lines) {
                // Leaves a margin of 2 pixels on both sides. In a box 331 wide a line has to lie
                // between 2 and 329.
                EXPECT_GE(line.left, 2);
                EXPECT_LE(line.left + line.width, box.width - 2) << "width " << line.width;
                EXPECT_EQ(line.missing, 0);
            }
        }
    }
}

}  // namespace
