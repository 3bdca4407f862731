// The question sheet: paging through the twenty pages and back, the headings of each half,
// pages shown anew, the answer key, and sounds across pages.
#include <set>

#include "lesson/quiz/answer_widget.h"
#include "lesson/quiz/choice_item.h"
#include "lesson/quiz/choice_members.h"
#include "lesson/quiz/question_sheet.h"
#include "lesson/quiz/statements.h"
#include "quiz_support.h"
#include "text/text_block.h"
#include "text/utf8.h"

namespace {

using lesson::AnswerWidget;
using lesson::ChoiceItem;
using lesson::Question_23;
using lesson::quiz::kChoiceMembers;
using lesson::quiz::kStatements;

// Compared with the block's whole text, so spaces and lengthened letters must match to the
// character. The spaces between the brackets are the gaps in which the two marks stand.
const char* const kTrueFalseHeading = "اضغط على علامـــة (      ) أمام العبارة الصحيحة وعلامـــة (      ) أمام";

// Each test starts on frame 2, the first page, because SetUp ticks once. Frames 2 to 11 are the
// true-or-false pages and 12 to 21 the choice pages; the index arithmetic below rests on that.
struct QuestionSheetTest : quiz_test::QuizTest {
    std::shared_ptr<Question_23> sheet = std::make_shared<Question_23>();

    void SetUp() override {
        QuizTest::SetUp();
        stage.setRoot(sheet);
        stage.tick();  // past the passing frame
    }

    // Collects only text placed directly on the sheet. Statements and stems sit inside clips of
    // their own, so what comes back is the page's headings.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& child : sheet->children())
            if (child->type() == rt::NodeType::Text) out.push_back(static_cast<const text::TextBlock&>(*child).text());
        return out;
    }
    // The result points into the current page's children and holds good only while that page is
    // shown; it is null when no block has exactly this text.
    const text::TextBlock* textBlock(const std::string& content) const {
        for (const auto& child : sheet->children())
            if (child->type() == rt::NodeType::Text &&
                static_cast<const text::TextBlock&>(*child).text() == content)
                return static_cast<const text::TextBlock*>(child.get());
        return nullptr;
    }
    // The cast is unchecked, so the caller must pair T with a class name that belongs to it. The
    // first match wins, and an empty pointer means that the page has no such child.
    template <class T>
    std::shared_ptr<T> child(const std::string& className) const {
        for (const auto& c : sheet->children())
            if (c->className() == className) return std::static_pointer_cast<T>(c);
        return nullptr;
    }
    // A statement page holds one of two widget classes, depending on whether its statement is
    // true. Trying both spares callers the distinction; on a choice page the result is empty.
    std::shared_ptr<AnswerWidget> widget() const {
        auto right = child<AnswerWidget>("wrr_35");
        return right ? right : child<AnswerWidget>("wrr_29");
    }
    std::shared_ptr<ChoiceItem> item() const {
        // Choice items begin on frame 12, so frame 12 reads index 0 and frame 21 index 9. Lower
        // frames return early, before the index could turn negative.
        const int frame = sheet->currentFrame();
        return frame >= 12 ? child<ChoiceItem>(kChoiceMembers[frame - 12].symbol) : nullptr;
    }
    // Walks page by page with real clicks, so the pages between are shown on the way. Asking for
    // the current frame does nothing, which is why tests that need a fresh page first go to a
    // neighbour and then come back.
    void goTo(int frame) {
        while (sheet->currentFrame() < frame) click(sheet->button_22);
        while (sheet->currentFrame() > frame) click(sheet->button_23);
        ASSERT_EQ(sheet->currentFrame(), frame);
    }
};

// Uses no fixture, since QuestionSheetTest has already ticked past frame 1 by the time a test body
// runs, and this test has to see that frame.
TEST(QuestionSheetStart, PassesFrameOneOnceAndStopsOnTheFirstPageWithoutPrevious) {
    rt::setProgramFolder(DIST_DIR);
    rt::Stage stage{1024, 768};
    auto sheet = std::make_shared<Question_23>();
    stage.setRoot(sheet);
    EXPECT_EQ(sheet->currentFrame(), 1);
    EXPECT_TRUE(sheet->isPlaying());
    for (const auto& child : sheet->children()) EXPECT_NE(child->type(), rt::NodeType::Text);
    EXPECT_FALSE(sheet->button_22);
    stage.tick();
    EXPECT_EQ(sheet->currentFrame(), 2);
    EXPECT_FALSE(sheet->isPlaying());
    EXPECT_TRUE(sheet->button_22);
    EXPECT_FALSE(sheet->button_23);
}

TEST_F(QuestionSheetTest, NextLeadsThroughEveryPageAndPreviousBackWithTheirHeadingsAndItems) {
    // Compared as sets, so stacking order and repeated texts do not matter, but a missing or an
    // additional heading does.
    const std::set<std::string> trueFalse{kTrueFalseHeading, ":العبارة الخطأ"};
    const std::set<std::string> choice{": اختـــر الإجابة الصحيحة", "(أ)", "(ب)", "(ج)"};
    // Holds the rules for one page so that the walks forward and back check the same things. An
    // ASSERT inside leaves the lambda only, and the walk goes on to the next page.
    auto expectPage = [&](int frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(sheet->currentFrame(), frame);
        EXPECT_FALSE(sheet->isPlaying());
        const auto shown = texts();
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), frame <= 11 ? trueFalse : choice);
        EXPECT_EQ(bool(sheet->button_22), frame <= 20);
        EXPECT_EQ(bool(sheet->button_23), frame >= 3);
        if (frame <= 11) {
            // The first statement is on frame 2, so the index is the frame less two: frame 11
            // shows statement 9, the last.
            const auto& statement = kStatements[frame - 2];
            EXPECT_TRUE(child<rt::Clip>(statement.symbol));
            ASSERT_TRUE(widget());
            EXPECT_EQ(widget()->className(), statement.right ? "wrr_35" : "wrr_29");
            EXPECT_EQ(widget()->currentFrame(), 1);
        } else {
            ASSERT_TRUE(item());
            EXPECT_EQ(item()->aa, 0);
        }
    };
    for (int frame = 2; frame < 21; ++frame) {
        expectPage(frame);
        click(sheet->button_22);
    }
    expectPage(21);
    // The last page has no next button to click, so the method is called directly; the sheet must
    // stay on 21 and keep its item.
    sheet->nextPage();  // nothing follows the last page
    expectPage(21);
    for (int frame = 21; frame > 2; --frame) {
        expectPage(frame);
        click(sheet->button_23);
    }
    expectPage(2);
}

TEST_F(QuestionSheetTest, OneClickMovesOnePageAlsoAfterPagingBack) {
    goTo(3);
    // From 3 back to 2, then forward. If returning to the first page bound the next button a
    // second time, this one click would end on 4.
    click(sheet->button_23);
    click(sheet->button_22);
    EXPECT_EQ(sheet->currentFrame(), 3) << "from the first page, next moves one page";
    goTo(21);
    // Page 21 has no next button, so stepping back to 20 places a new one. It must arrive with
    // exactly one click handler.
    click(sheet->button_23);
    ASSERT_EQ(sheet->currentFrame(), 20);
    EXPECT_EQ(sheet->button_22->handlers().count(rt::PointerEvent::Click), 1u);
    click(sheet->button_22);
    EXPECT_EQ(sheet->currentFrame(), 21) << "the next button placed anew on frame 20 works";
    // Goes back past frame 20, so the button has been on several frames again; a handler added on
    // each would carry the next click beyond 20.
    goTo(19);
    click(sheet->button_22);
    EXPECT_EQ(sheet->currentFrame(), 20);
}

TEST_F(QuestionSheetTest, AnAnsweredPageShownAgainIsUnanswered) {
    click(widget()->btwr);
    ASSERT_EQ(widget()->currentFrame(), 3);
    // Holding the old widget keeps its memory in use, so the new one cannot get the same address
    // and the inequality below really proves a new instance.
    const auto answered = widget();
    goTo(3);
    goTo(2);
    EXPECT_NE(widget(), answered);
    EXPECT_EQ(widget()->currentFrame(), 1);

    goTo(12);
    click(item()->q1a);
    ASSERT_EQ(item()->aa, 2);
    goTo(11);
    goTo(12);
    EXPECT_EQ(item()->aa, 0);
    EXPECT_EQ(item()->txt->text(), "");
    EXPECT_EQ(item()->yyy->alpha(), 0);
    EXPECT_GT(item()->dot->x(), 0);
    for (const auto* button : {&item()->q1a, &item()->q1b, &item()->q1c}) EXPECT_GT((*button)->x(), 0);
}

TEST_F(QuestionSheetTest, ATrueFalseAnswerCutsAnItemsSoundFromAnotherPage) {
    goTo(12);
    click(item()->q1b);
    goTo(11);
    click(widget()->btwr);
    // The last true-or-false page is frame 11, which shows statement 9, so that entry decides
    // which sound a tick there must play.
    const char* tick = kStatements[9].right ? "start true1" : "start wrong";
    // The whole log is compared, which also shows that paging from 12 to 11 records nothing: the
    // earlier sound is stopped by the answer and not by leaving its page.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"start wrong", "stopAll", tick}));
}

// The content marks which statements are true and which option is right; on every page
// that mark, or the button of that option, and only it, plays the right-answer sound.
TEST_F(QuestionSheetTest, TheAnswerKeyOfEveryPage) {
    for (int frame = 2; frame <= 11; ++frame) {
        const bool right = kStatements[frame - 2].right;
        for (const bool tick : {true, false}) {
            // Leaving and returning gives an unanswered widget for the second of the two answers.
            // From frame 11 the detour leads to 12, a choice page, which serves as well.
            goTo(frame + 1);
            goTo(frame);
            forgetSounds();
            click(tick ? widget()->btwr : widget()->bterr);
            // An answer is right when it agrees with the statement: ticking a true one or crossing
            // a false one. With right false and tick false the two are equal, so "start true1" is
            // expected.
            const bool saysRight = tick == right;
            // Only the last entry is read, because a widget's answer may log "stopAll" before its
            // own sound.
            EXPECT_EQ(sounds().back(), saysRight ? "start true1" : "start wrong") << "frame " << frame;
        }
    }
    for (int frame = 12; frame <= 21; ++frame) {
        const auto& member = kChoiceMembers[frame - 12];
        for (int option = 0; option < 3; ++option) {
            // Nothing follows frame 21, so its detour goes to 20 instead.
            goTo(frame == 21 ? 20 : frame + 1);
            goTo(frame);
            // The button that stands on the row of the option's text.
            const auto shown = item();
            const std::shared_ptr<text::TextBlock> texts[] = {shown->t1, shown->t2, shown->t3};
            // Options stand on shuffled rows, so the button is found by position: the one whose
            // height spans the middle of the option's text. If none does, this stays empty and the
            // click below reports it.
            std::shared_ptr<rt::Button> onItsRow;
            for (const auto& button : {shown->q1a, shown->q1b, shown->q1c}) {
                const rt::Rect row = button->stageBounds();
                const rt::Point middle = texts[option]->stageBounds().centre();
                if (middle.y > row.y && middle.y < row.y + row.h) onItsRow = button;
            }
            EXPECT_EQ(texts[option]->text(), member.options[option]);
            forgetSounds();
            click(onItsRow);
            // In the content option 0 is the right one for each item; only the row it is shown on
            // varies. The full comparison also requires that the click logs nothing else.
            EXPECT_EQ(sounds(), std::vector<std::string>{option == 0 ? "start true1" : "start wrong"})
                << member.symbol << " option " << option + 1;
        }
    }
}

TEST(QuizContent, TheRightOptionStandsAtEachLetterAboutEquallyOften) {
    int atLetter[3] = {};
    for (const auto& member : kChoiceMembers) {
        // The set drops duplicates, so equality with 0, 1 and 2 means that the rows are a
        // permutation and no two options share a row.
        std::set<int> rows(member.rows.begin(), member.rows.end());
        EXPECT_EQ(rows, (std::set<int>{0, 1, 2})) << member.symbol;
        ++atLetter[member.rows[0]];
    }
    // Ten items over three letters can at best split 3, 3 and 4, so 3 and 4 are the only counts
    // allowed.
    for (const int count : atLetter) EXPECT_TRUE(count == 3 || count == 4) << count;
    int right = 0;
    for (const auto& statement : kStatements) right += statement.right;
    EXPECT_EQ(right, 5) << "half the statements are true";
}

TEST_F(QuestionSheetTest, TheHeadingsMarksStandInTheGapsBetweenItsBrackets) {
    const text::TextBlock* heading = textBlock(kTrueFalseHeading);
    ASSERT_TRUE(heading);
    // Decoded to code points because cluster indices count those; byte offsets would drift, as an
    // Arabic letter takes two bytes in UTF-8.
    const std::u32string chars = text::decodeUtf8(heading->text());
    // The shapes over the heading, the tick's first, and the gaps as the glyphs lie.
    std::vector<rt::Rect> marks;
    // Position and width pick the two marks out of the sheet's other shapes. The count asserted
    // below guards this filter, and the child order puts the tick first.
    for (const auto& child : sheet->children())
        if (child->type() == rt::NodeType::Shape && child->stageBounds().y < heading->stageBounds().y + 53 &&
            child->stageBounds().w <= 40)
            marks.push_back(child->stageBounds());
    ASSERT_EQ(marks.size(), 2u);
    std::size_t from = 0;
    for (const rt::Rect& mark : marks) {
        const std::size_t open = chars.find(U'(', from), close = chars.find(U')', open);
        // The gap's limits start inverted, so the first cluster inside the brackets sets both and
        // later ones can only widen it.
        double gapLeft = 1e9, gapRight = -1e9, openLeft = 0, closeRight = 0;
        const auto& line = heading->layout().laidOut().lines.at(0);
        for (const auto& cluster : line.clusters) {
            const double x = heading->x() + cluster.x;
            if (cluster.index > static_cast<int>(open) && cluster.index < static_cast<int>(close)) {
                gapLeft = std::min(gapLeft, x);
                gapRight = std::max(gapRight, x + cluster.advance);
            }
            // In the right-to-left sentence the opening bracket stands right of the gap.
            if (cluster.index == static_cast<int>(open)) openLeft = x;
            if (cluster.index == static_cast<int>(close)) closeRight = x + cluster.advance;
        }
        // The closing bracket bounds the gap on the left and the opening one on the right, each
        // with one unit to spare. The centre is held tighter: for a gap from 100 to 140, a mark 30
        // wide must start between 104.5 and 105.5.
        EXPECT_GE(mark.x, closeRight - 1);
        EXPECT_LE(mark.x + mark.w, openLeft + 1);
        EXPECT_NEAR(mark.x + mark.w / 2, (gapLeft + gapRight) / 2, 0.5);
        // The next search starts at this closing bracket, so the second mark is measured against
        // the second pair.
        from = close;
    }
    EXPECT_GT(marks[0].x, marks[1].x) << "the tick's gap comes first as the sentence reads, on the right";
}

}  // namespace
