// The quiz's texts as they are laid out: every statement and stem fits its box and its line
// count, the blanks have the forms of the items' table, the dotted blank and the answer sit
// in the blank clear of the words, the options on their rows, and each answer widget beside
// its statement.
#include "lesson/quiz/answer_widget.h"
#include "lesson/quiz/choice_item.h"
#include "lesson/quiz/choice_members.h"
#include "lesson/quiz/question_sheet.h"
#include "lesson/quiz/quiz_layout.h"
#include "lesson/quiz/statement_clip.h"
#include "lesson/quiz/statements.h"
#include "quiz_support.h"
#include "text/text_block.h"
#include "text/utf8.h"

namespace {

using lesson::quiz::kChoiceMembers;
using lesson::quiz::kStatements;

// Returns the first text among the direct children, or the first with the given name if one is
// passed. The reference belongs to the clip, so the caller must keep the clip alive while using
// it.
const text::TextBlock& onlyText(const rt::DisplayObject& clip, const std::string& name = "") {
    for (const auto& child : clip.children())
        if (child->type() == rt::NodeType::Text && (name.empty() || child->name() == name))
            return static_cast<const text::TextBlock&>(*child);
    // Throwing lets the function return a reference and still fail the test when the text is
    // absent, with no null check at each call.
    throw std::runtime_error("no text block " + name);
}

// Each line within the box's insets, nothing missing from the fonts.
void expectFits(const text::TextBlock& block, std::size_t lineCount, const std::string& what) {
    // Line positions count from the box's left edge. With a box 300 wide and insets of 5, a line
    // must lie between 5 and 295; the 0.01 absorbs rounding. A wrong line count returns here,
    // before the lines are measured.
    const auto& lines = block.layout().laidOut().lines;
    ASSERT_EQ(lines.size(), lineCount) << what;
    const text::BoxSize box = block.layout().box();
    const text::Insets insets = block.layout().format().insets;
    for (const auto& line : lines) {
        EXPECT_GE(line.left, insets.left - 0.01) << what << " runs out of its box on the left";
        EXPECT_LE(line.left + line.width, box.width - insets.right + 0.01) << what;
        EXPECT_EQ(line.missing, 0) << what;
    }
}

// The stage extent [left, right] of the drawn characters of a block's line that are not
// white space.
struct Extent {
    // The defaults are inverted, left beyond right, so an extent that has not been filled covers
    // nothing.
    double left = 1e9, right = -1e9;
};
// Gives one extent for each drawn cluster, not one for each whole word. A run of spaces therefore
// yields nothing, and the blank in a stem shows up as free room that a field may occupy.
std::vector<Extent> wordsOf(const text::TextBlock& block, const text::LineBox& line) {
    const std::u32string chars = text::decodeUtf8(block.text());
    const rt::Matrix toStage = block.stageMatrix();
    std::vector<Extent> words;
    for (const auto& cluster : line.clusters) {
        const char32_t c = chars[cluster.index];
        if (c == U' ' || c == U'\t') continue;
        // Both edges go through the stage matrix so that they can be compared with text in other
        // blocks, whatever the position or scale of their parents. The y passed in is 0 because
        // only x is kept.
        words.push_back({toStage.map({cluster.x, 0}).x, toStage.map({cluster.x + cluster.advance, 0}).x});
    }
    return words;
}
// Measures the first line only, which suits the dotted blank, the answer and the options, each
// taken as a single line here.
Extent extentOf(const text::TextBlock& block) {
    const auto& line = block.layout().laidOut().lines.at(0);
    const rt::Matrix toStage = block.stageMatrix();
    return {toStage.map({line.left, 0}).x, toStage.map({line.left + line.width, 0}).x};
}
// A baseline counts from its own block's top, so it has to be brought to stage height before lines
// of two blocks can be compared.
double baselineOf(const text::TextBlock& block, const text::LineBox& line) {
    return block.stageMatrix().map({0, line.baseline}).y;
}

// Adds nothing to the base; it gives these tests a suite name of their own while keeping its
// stage, font and program folder.
struct QuizLayoutTest : quiz_test::QuizTest {};

TEST_F(QuizLayoutTest, EveryStatementIsOneSentenceThatFitsItsBoxAndLines) {
    for (const auto& statement : kStatements) {
        // Each statement becomes the root by itself, so no sheet or page is needed. The local
        // pointer keeps the clip alive for the text reference taken below.
        auto clip = std::make_shared<lesson::StatementClip>(statement);
        stage.setRoot(clip);
        const std::string symbol = statement.symbol;
        const text::TextBlock& block = onlyText(*clip);
        expectFits(block, symbol == "q10_38" ? 2 : 1, symbol);
        const std::string& first = statement.lines.front();
        EXPECT_EQ(first.substr(0, 1), "\t") << symbol;
        const std::string& last = statement.lines.back();
        // The full stop is stored at the front of the line, directly after its tabs. In "\t.abc"
        // the first stop and the first character that is not a tab are both at 1; a stop placed
        // later would give a larger position and fail.
        EXPECT_EQ(last.find('.'), last.find_first_not_of('\t')) << symbol << " ends in a full stop";
        if (symbol == "q10_38") {
            EXPECT_EQ(last.find(' '), std::string::npos) << "the second line is the sentence's last word";
        }
    }
}

TEST_F(QuizLayoutTest, EveryStemFitsItsBoxAndItsBlankHasTheFormOfTheTable) {
    // One row for each choice item, in the order of kChoiceMembers, which is why the loop walks
    // both by index. A new or moved item needs its row here changed too.
    struct Form {
        std::size_t lines;
        int spaces;  // in the blank inside the sentence; 0 for the room after its end
        std::size_t blankLine;
        std::size_t stops;
    };
    const Form forms[] = {{1, 18, 0, 22}, {1, 0, 0, 24}, {1, 0, 0, 16},  {1, 0, 0, 24}, {1, 0, 0, 14},
                          {1, 23, 0, 24}, {2, 19, 0, 24}, {1, 0, 0, 19}, {2, 11, 1, 11}, {1, 23, 0, 24}};
    for (std::size_t i = 0; i < kChoiceMembers.size(); ++i) {
        const auto& member = kChoiceMembers[i];
        const Form& form = forms[i];
        auto item = std::make_shared<lesson::ChoiceItem>(member);
        stage.setRoot(item);
        const text::TextBlock& stem = onlyText(*item, std::string(member.symbol) + "_stem");
        expectFits(stem, form.lines, member.symbol);
        EXPECT_EQ(lesson::quiz::blankRunOf(member).length, form.spaces) << member.symbol;
        if (form.spaces > 0) {
            // The blank must be the first run of two or more spaces in its line. If 18 spaces
            // start at position 10, both searches give 10; a stray double space at 4 would make
            // the second give 4.
            EXPECT_EQ(member.stem[form.blankLine].find(std::string(static_cast<std::size_t>(form.spaces), ' ')),
                      member.stem[form.blankLine].find("  "))
                << member.symbol << ": the blank is in line " << form.blankLine + 1;
        }
        EXPECT_EQ(item->dot->text(), std::string(form.stops, '.')) << member.symbol;
    }
}

TEST_F(QuizLayoutTest, TheDottedBlankAndTheAnswerStandInTheBlankClearOfTheWords) {
    for (const auto& member : kChoiceMembers) {
        auto item = std::make_shared<lesson::ChoiceItem>(member);
        stage.setRoot(item);
        const text::TextBlock& stem = onlyText(*item, std::string(member.symbol) + "_stem");
        // A negative start means that the sentence has no blank inside it and the answer belongs
        // after its end, which calls for the additional check further down.
        const bool inside = lesson::quiz::blankRunOf(member).first >= 0;
        const auto& stemLines = stem.layout().laidOut().lines;
        // The blank's line: the one whose baseline the dotted blank shares.
        const double dotBaseline = baselineOf(*item->dot, item->dot->layout().laidOut().lines.at(0));
        // Found by height and not from the table, so a dotted blank that sits between two lines
        // matches neither and leaves this null.
        const text::LineBox* blankLine = nullptr;
        for (const auto& line : stemLines)
            if (std::abs(baselineOf(stem, line) - dotBaseline) < 0.5) blankLine = &line;
        ASSERT_TRUE(blankLine) << member.symbol << ": the dotted blank stands on a line of the stem";
        const std::vector<Extent> words = wordsOf(stem, *blankLine);
        // Both fields are checked, since the answer takes the place of the dots and may be of
        // another width.
        for (const text::TextBlock* field : {item->dot.get(), item->yyy.get()}) {
            const Extent drawn = extentOf(*field);
            EXPECT_NEAR(baselineOf(*field, field->layout().laidOut().lines.at(0)), dotBaseline, 0.5);
            // A field is clear of a character when it lies wholly to one side, with half a unit
            // allowed. For a character from 100 to 120 it must end by 100.5 or begin at 119.5 or
            // later.
            for (const Extent& word : words)
                EXPECT_TRUE(drawn.right <= word.left + 0.5 || drawn.left >= word.right - 0.5)
                    << member.symbol << ": " << field->name() << " covers a word of the stem";
            if (!inside) {
                // The sentence reads right to left, so its end is on the left. Taking the first
                // cluster for that end counts on the clusters being listed from left to right.
                EXPECT_LE(drawn.right, words.front().left) << "after the sentence's end, at its left";
            }
            EXPECT_GE(drawn.left, 0) << member.symbol << ": " << field->name() << " stays on the sheet";
        }
    }
}

TEST_F(QuizLayoutTest, EachOptionStandsOnItsRowBesideItsLetter) {
    for (const auto& member : kChoiceMembers) {
        auto item = std::make_shared<lesson::ChoiceItem>(member);
        stage.setRoot(item);
        // The two arrays run in step: entry i of each belongs to option i, and rows[i] names the
        // row where both stand. With rows 2, 0, 1 the first option and its button are on the third
        // row.
        const text::TextBlock* options[] = {item->t1.get(), item->t2.get(), item->t3.get()};
        const rt::Button* buttons[] = {item->q1a.get(), item->q1b.get(), item->q1c.get()};
        for (int i = 0; i < 3; ++i) {
            const rt::Rect row = lesson::quiz::kOptionRows[member.rows[i]];
            const Extent drawn = extentOf(*options[i]);
            // The text is aligned to the right, so its right edge is fixed and a longer option
            // grows leftwards. This limit keeps the longest ones at least 8 units inside the row.
            EXPECT_GE(drawn.left, row.x + 8) << member.symbol << " t" << i + 1;
            EXPECT_NEAR(drawn.right, row.x + lesson::quiz::kOptionTextRight, 0.5) << member.symbol;
            const double baseline = baselineOf(*options[i], options[i]->layout().laidOut().lines.at(0));
            // The baseline must fall in the lower half of the row: one that is 40 high and starts
            // at 100 allows heights between 120 and 140.
            EXPECT_GT(baseline, row.y + row.h / 2) << member.symbol;
            EXPECT_LT(baseline, row.y + row.h) << member.symbol;
            EXPECT_EQ(buttons[i]->stageBounds().y, row.y) << "the option's button covers its row";
            EXPECT_EQ(buttons[i]->stageBounds().x, row.x);
        }
    }
}

TEST_F(QuizLayoutTest, EachAnswerWidgetStandsBesideItsStatementsEnd) {
    auto sheet = std::make_shared<lesson::Question_23>();
    stage.setRoot(sheet);
    // The base SetUp does not know this sheet, so the tick past frame 1 is made here; the first
    // statement appears on frame 2.
    stage.tick();
    // Statements are stored in page order, and the page turn at the end of the body keeps sheet
    // and loop in step. After the last statement it leads to the first choice page, where nothing
    // more is checked.
    for (const auto& statement : kStatements) {
        const rt::DisplayObject* clip = nullptr;
        const rt::DisplayObject* widget = nullptr;
        for (const auto& child : sheet->children()) {
            if (child->className() == statement.symbol) clip = child.get();
            if (child->className() == "wrr_35" || child->className() == "wrr_29") widget = child.get();
        }
        ASSERT_TRUE(clip && widget) << statement.symbol;
        const text::TextBlock& block = onlyText(*clip);
        // Read from right to left, the sentence ends at its leftmost character, taken over both
        // lines where there are two. Starting from a huge value lets the first character set it.
        double sentenceEnd = 1e9;
        for (const auto& line : block.layout().laidOut().lines)
            for (const Extent& word : wordsOf(block, line)) sentenceEnd = std::min(sentenceEnd, word.left);
        const rt::Rect box = widget->stageBounds();
        // The distance runs from the widget's right edge to the sentence's end, so the widget must
        // stand to the left of the text and keep the layout's gap to within two units.
        EXPECT_NEAR(sentenceEnd - (box.x + box.w), lesson::quiz::kWidgetGap, 2) << statement.symbol;
        EXPECT_GE(box.x, 0) << statement.symbol;
        const rt::Rect text = block.stageBounds();
        EXPECT_NEAR(box.y + box.h / 2, text.y + text.h / 2, 6) << statement.symbol << ": level with the sentence";
        // Turning the page replaces the clip and widget, so the raw pointers and the text
        // reference above must not be used after this call.
        sheet->nextPage();
    }
}

}  // namespace
