#include "lesson/quiz/question_sheet.h"

#include <algorithm>
#include <string>

#include "lesson/common/lesson_text.h"
#include "lesson/quiz/answer_widget.h"
#include "lesson/quiz/choice_item.h"
#include "lesson/quiz/quiz_layout.h"
#include "lesson/quiz/quiz_text.h"
#include "lesson/quiz/statement_clip.h"
#include "lesson/shell/faces.h"
#include "runtime/shape.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"
#include "text/utf8.h"

namespace lesson {

namespace {

constexpr int kTotalFrames = 21;
constexpr rt::FrameRange kTrueFalsePages{2, 11};
constexpr rt::FrameRange kChoicePages{12, 21};
constexpr rt::FrameRange kAllPages{2, 21};

constexpr double kHeadingSize = 32;
constexpr double kLetterSize = 25;
constexpr double kHeadingMarkSize = 32;

const char* const kTrueFalseHeading = "اضغط على علامـــة (      ) أمام العبارة الصحيحة وعلامـــة (      ) أمام";
const char* const kTrueFalseHeadingEnd = ":العبارة الخطأ";
const char* const kChoiceHeading = ": اختـــر الإجابة الصحيحة";
const char* const kLetters[] = {"(أ)", "(ب)", "(ج)"};
constexpr double kLetterWidths[] = {24.95, 35.95, 33.95};

std::shared_ptr<rt::Shape> artwork(const std::string& file, double width, double height) {
    return std::make_shared<rt::Shape>("art/" + file, rt::Rect{0, 0, width, height});
}

rt::Transform at(double x, double y) { return quiz::at(x, y); }

// A one-paragraph text of the sheet, in one style.
text::BlockBuilder sheetText(const char* name, text::BoxSize box, const text::TextStyle& style, const char* words) {
    text::BlockBuilder block(name, {0, 0, box.width, box.height});
    block.text({.align = text::Align::End}, style, words);
    return block;
}

// Where the statement's sentence ends, in its box: the left-most end of its lines.
double sentenceEnd(const quiz::Statement& statement) {
    const text::TextLayout probe = quiz::statementBlock(statement).measure();
    const std::u32string chars = text::decodeUtf8(probe.text());
    double end = statement.box.width;
    for (const text::LineBox& line : probe.laidOut().lines) end = std::min(end, quiz::sentenceEndOn(line, chars));
    return end;
}

}  // namespace

Question_23::Question_23() : rt::Clip("Question_23", kTotalFrames) {
    addFrameAction(2, [this] { frame2(); });
    addFrameAction(3, [this] { frame3(); });
    for (int frame = 4; frame <= 19; ++frame) addFrameAction(frame, [this] { stop(); });
    addFrameAction(20, [this] { frame20(); });
    addFrameAction(21, [this] { stop(); });
    text::registerOwnFontsWhenAvailable(*this, {kSimplifiedBold, kTraditionalBold});
    placeGrounds();
    declareTexts();
    text::finishDeclarations(*this, text::BlockKind::Static);
    placeHeadingMarks();
    placePages();
    placePaging();
}

// Under the texts: the card of the true/false statement, the plates of the three options,
// and the row of page marks.
void Question_23::placeGrounds() {
    const rt::Rect card = quiz::kStatementCard;
    place(kTrueFalsePages, [card] { return artwork("statement_card.drawing", card.w, card.h); }).at(at(card.x, card.y));
    for (const rt::Rect& row : quiz::kOptionRows)
        place(kChoicePages, [row] { return artwork("choice_row.drawing", row.w, row.h); }).at(at(row.x, row.y));
    for (int page = 1; page <= 20; ++page)
        place(kAllPages, [] { return artwork("page_mark.drawing", 12, 12); })
            .at(at(quiz::pageMarkX(page) - 6, quiz::kPageMarksY - 6));
    auto current = place(kAllPages, [] { return artwork("page_mark_current.drawing", 20, 20); });
    for (int page = 1; page <= 20; ++page)
        current.key(page + 1, at(quiz::pageMarkX(page) - 10, quiz::kPageMarksY - 10), rt::Ease::Linear);
}

// The headings at the top right, each in its half of the sheet, and the option letters at
// the right-hand end of the option rows. The true/false heading is one sentence in two
// blocks, the second standing just before the first's text ends.
void Question_23::declareTexts() {
    const text::TextStyle heading = textStyle(kTraditionalBold, kHeadingSize, quiz::kHeadingGreen);
    text::BlockBuilder first = sheetText("true_false_heading", {616, 53}, heading, kTrueFalseHeading);
    first.container({.singleLine = true});
    const double firstX = quiz::kTextRight - first.box().w;
    const double firstTextLeft = firstX + first.firstLine().left;
    first.moveTo(firstX, quiz::kHeadingTop).declareIn(*this, kTrueFalsePages, true, &trueFalseHeading_);

    text::BlockBuilder second = sheetText("true_false_heading_end", {126, 53}, heading, kTrueFalseHeadingEnd);
    const double wordGap = kHeadingSize * 0.29;
    const double secondX = firstTextLeft - wordGap - second.firstLine().right;
    second.moveTo(secondX, quiz::kHeadingTop).declareIn(*this, kTrueFalsePages, true);

    sheetText("choice_heading", {222, 53}, heading, kChoiceHeading)
        .moveTo(quiz::kTextRight - 222, quiz::kHeadingTop)
        .declareIn(*this, kChoicePages, true);

    text::TextStyle letter = textStyle(kSimplifiedBold, kLetterSize, quiz::kQuestionBlue);
    for (int i = 0; i < 3; ++i) {
        letter.locale = i == 0 ? "ar" : "en_US";
        const std::string name = std::string("option_letter_") + "abc"[i];
        text::BlockBuilder block = sheetText(name.c_str(), {kLetterWidths[i], 45.55}, letter, kLetters[i]);
        const text::LineExtent line = block.firstLine();
        const rt::Rect row = quiz::kOptionRows[i];
        const double x = row.x + quiz::kLetterCentre - (line.left + line.right) / 2;
        const double y = row.y + row.h / 2 - 2 + kLetterSize * 0.3 - line.baseline;
        block.moveTo(x, y).declareIn(*this, kChoicePages, true);
    }
}

void Question_23::placeHeadingMarks() {
    const rt::Rect box{0, 0, kHeadingMarkSize, kHeadingMarkSize};
    place(headingTick_, "", kTrueFalsePages, [box] { return std::make_shared<rt::Shape>("art/heading_tick.drawing", box); });
    place(headingCross_, "", kTrueFalsePages,
          [box] { return std::make_shared<rt::Shape>("art/heading_cross.drawing", box); });
    addFrameListener([this](int) { fitHeadingMarks(); });
}

// The gaps are the runs of spaces inside the heading's two pairs of brackets, the tick's
// first, as the sentence reads; each mark stands centred over its gap, on the brackets'
// middle, wherever the heading's font has put them.
void Question_23::fitHeadingMarks() {
    if (!trueFalseHeading_ || !headingTick_ || !headingCross_) return;
    const std::u32string chars = text::decodeUtf8(trueFalseHeading_->text());
    const std::shared_ptr<rt::DisplayObject> marks[] = {headingTick_, headingCross_};
    std::size_t from = 0;
    for (const auto& mark : marks) {
        const std::size_t open = chars.find(U'(', from);
        if (open == std::u32string::npos) return;
        const std::size_t close = chars.find(U')', open);
        const int first = static_cast<int>(open) + 1;
        const quiz::Span gap = quiz::spanOf(*trueFalseHeading_, first, static_cast<int>(close) - first);
        if (!gap.found) return;
        mark->setPosition(trueFalseHeading_->x() + (gap.left + gap.right - kHeadingMarkSize) / 2,
                          trueFalseHeading_->y() + gap.baseline - kHeadingSize * 0.3 - kHeadingMarkSize / 2);
        from = close;
    }
}

// Each page's question on its own frame: on a true/false page the statement at the right,
// its answer widget beside the sentence's end; on a multiple-choice page the item, which
// lays itself out over the sheet's option rows.
void Question_23::placePages() {
    for (int i = 0; i < 10; ++i) {
        const quiz::Statement& statement = quiz::kStatements[i];
        const int frame = kTrueFalsePages.first + i;
        const double x = quiz::kTextRight - statement.box.width;
        const double y = quiz::kStatementRowCentre - statement.box.height / 2;
        place({frame, frame}, [&statement] { return std::make_shared<StatementClip>(statement); }).at(at(x, y));
        const double widgetY = quiz::kStatementRowCentre - AnswerWidget::kHeight / 2 + 2;
        place(answerWidgets_[i], "", {frame, frame},
              [right = statement.right] { return std::make_shared<AnswerWidget>(right); })
            .at(at(x, widgetY));
    }
    addFrameListener([this](int frame) { fitAnswerWidget(frame); });
    for (int i = 0; i < 10; ++i) {
        const quiz::ChoiceMember& member = quiz::kChoiceMembers[i];
        const int frame = kChoicePages.first + i;
        place({frame, frame}, [&member] { return std::make_shared<ChoiceItem>(member); });
    }
}

// Measuring where a sentence ends lays the statement out; the ten of them took a school
// tablet about 10 ms, too long for the slice that makes the sheet ahead of its frame.
void Question_23::fitAnswerWidget(int frame) {
    if (!kTrueFalsePages.holds(frame)) return;
    const int i = frame - kTrueFalsePages.first;
    const auto& widget = answerWidgets_[i];
    if (!widget) return;
    std::optional<double>& x = answerWidgetXs_[i];
    if (!x) {
        const quiz::Statement& statement = quiz::kStatements[i];
        x = quiz::kTextRight - statement.box.width + sentenceEnd(statement) - quiz::kWidgetGap - AnswerWidget::kWidth;
    }
    widget->setX(*x);
}

// Next stays the same instance from frame 2 to frame 20 and is gone on the last page;
// previous from frame 3 to the end. Frame 20 binds next again, for the instance that is
// placed anew there when the student pages back from frame 21.
void Question_23::placePaging() {
    place(button_22, "button_22", {2, 20}, [] { return makeButton(Face::flatgreyplay_17); })
        .at(at(layout::kNextButtonAt.x, layout::kNextButtonAt.y));
    place(button_23, "button_23", {3, kTotalFrames}, [] { return makeButton(Face::flatgreyback_16); })
        .at(at(layout::kPreviousButtonAt.x, layout::kPreviousButtonAt.y));
}

void Question_23::frame2() {
    button_22->onClick(this, &Question_23::nextPage);
    stop();
}

void Question_23::frame3() {
    button_23->onClick(this, &Question_23::previousPage);
    stop();
}

void Question_23::frame20() {
    button_22->onClick(this, &Question_23::nextPage);
    stop();
}

void Question_23::nextPage() { nextFrame(); }

void Question_23::previousPage() { prevFrame(); }

}  // namespace lesson
