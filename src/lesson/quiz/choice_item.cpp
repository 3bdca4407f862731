#include "lesson/quiz/choice_item.h"

#include <algorithm>
#include <string>

#include "lesson/common/lesson_text.h"
#include "lesson/quiz/quiz_faces.h"
#include "lesson/quiz/quiz_layout.h"
#include "lesson/quiz/quiz_text.h"
#include "runtime/sound.h"
#include "runtime/trace.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"
#include "text/utf8.h"

namespace lesson {

namespace {

using quiz::ChoiceMember;
using quiz::OptionForm;

constexpr double kOutOfSight = -800;
constexpr double kDimmed = 0.5;
constexpr double kStemTabStop = 238.984375;
constexpr double kBlankGap = 8;     // between a sentence's end and the blank that follows it
constexpr double kBlankMargin = 8;  // between the dotted blank and the words around it

const char* const kWellDone = "أحسنت";
const char* const kTryAgain = "حاول مرة اخرى";

text::FontList fontsOf(const ChoiceMember& member) {
    text::FontList fonts{kArialBold, kTraditionalBold};
    if (member.form != OptionForm::Words) fonts.push_back(kHashimy);
    if (member.form == OptionForm::Ratio) fonts.push_back(kDamour);
    return fonts;
}

// An option or the answer, in the member's form: words in Traditional Arabic bold, figures
// in the numeral font, a ratio's colon (with the spaces around it) in the colon font.
text::Paragraph optionParagraph(const ChoiceMember& member, const std::string& option, std::uint32_t colour) {
    text::ParagraphBuilder builder({.align = text::Align::End});
    const text::TextStyle words = textStyle(kTraditionalBold, member.optionSize, colour);
    const text::TextStyle figures = textStyle(kHashimy, member.optionSize, colour);
    const text::TextStyle colon = textStyle(kDamour, member.optionSize, colour);
    if (member.form == OptionForm::Words) return builder.add(words, option).build();
    if (member.form == OptionForm::Number) return builder.add(figures, option).build();
    const std::size_t at = option.find(':');
    const std::size_t from = option.find_last_not_of(' ', at - 1) + 1;
    const std::size_t to = option.find_first_not_of(' ', at + 1);
    return builder.add(figures, option.substr(0, from))
        .add(colon, option.substr(from, to - from))
        .add(figures, option.substr(to))
        .build();
}

// Where the answer and the dotted blank stand: the run of spaces inside the stem, or the
// room after the sentence's end, in the item's coordinates.
struct Blank {
    bool inside = false;
    double left = 0;
    double right = 0;
    double baseline = 0;
};

Blank blankOf(const text::TextBlock& stem, const ChoiceMember& member) {
    const quiz::BlankRun run = quiz::blankRunOf(member);
    Blank blank;
    if (run.first >= 0) {
        const quiz::Span span = quiz::spanOf(stem, run.first, run.length);
        blank = {true, span.left, span.right, span.baseline};
    } else {
        // The sentence ends on its last line.
        const auto& lines = stem.layout().laidOut().lines;
        if (lines.empty()) return {};
        const double end = quiz::sentenceEndOn(lines.back(), text::decodeUtf8(stem.text()));
        blank = {false, end - kBlankGap, end - kBlankGap, lines.back().baseline};
    }
    blank.left += stem.x();
    blank.right += stem.x();
    blank.baseline += stem.y();
    return blank;
}

// A block placed in the blank on the stem's baseline: centred in a blank inside the
// sentence, ending where the blank after the sentence begins. A block that `fits` is drawn
// smaller where it is wider than the blank inside the sentence, so that it never touches
// the words on either side.
rt::Transform inBlank(const text::BlockBuilder& block, const Blank& blank, double alpha, bool fits) {
    const text::LineExtent line = block.firstLine();
    double scale = 1;
    if (fits && blank.inside)
        scale = std::min(1.0, (blank.right - blank.left - 2 * kBlankMargin) / (line.right - line.left));
    rt::Transform t = quiz::at(0, blank.baseline - scale * line.baseline, alpha);
    t.x = blank.inside ? (blank.left + blank.right - scale * (line.left + line.right)) / 2 : blank.right - line.right;
    t.scaleX = t.scaleY = scale;
    return t;
}

// How far below a row's middle an option's baseline lies, so that its letters sit in the
// middle of the row; figures stand taller on the baseline than Arabic letters do.
double baselineDrop(const ChoiceMember& member) {
    return member.optionSize * (member.form == OptionForm::Words ? 0.28 : 0.36);
}

}  // namespace

ChoiceItem::ChoiceItem(const ChoiceMember& member) : rt::Clip(member.symbol, 1) {
    addFrameAction(1, [this] { frame1(); });
    text::registerOwnFontsWhenAvailable(*this, fontsOf(member));
    declareTexts(member);
    text::finishDeclarations(*this, text::BlockKind::NamedField);
    text::finishDeclarations(*this, text::BlockKind::Static);
    placeButtons(member);
}

void ChoiceItem::declareTexts(const ChoiceMember& member) {
    // The stem.
    text::BlockBuilder stem(std::string(member.symbol) + "_stem",
                            {quiz::kTextRight - member.stemBox.width, quiz::kStemTop, member.stemBox.width,
                             member.stemBox.height});
    const text::TextStyle stemStyle = textStyle(kTraditionalBold, member.stemSize, quiz::kQuestionBlue);
    for (const std::string& line : member.stem)
        stem.text({.align = text::Align::End, .tabStops = {kStemTabStop}}, stemStyle, line);
    if (member.stemCentredInBox)
        stem.container({.verticalAlign = text::VerticalAlign::Centre, .insets = {0, 0, 0, 3.1}});
    stem.declareIn(*this, &stem_);

    // The three options, each on the row the member gives it, ending beside its letter.
    std::shared_ptr<text::TextBlock>* const options[] = {&t1, &t2, &t3};
    for (int i = 0; i < 3; ++i) {
        text::BlockBuilder option("t" + std::to_string(i + 1), {0, 0, member.optionWidths[i], member.optionHeight});
        option.kind(text::BlockKind::NamedField)
            .paragraph(optionParagraph(member, member.options[i], quiz::kOptionGreen));
        const rt::Rect row = quiz::kOptionRows[member.rows[i]];
        const text::LineExtent line = option.firstLine();
        const double x = row.x + quiz::kOptionTextRight - line.right;
        const double y = row.y + row.h / 2 + baselineDrop(member) - line.baseline;
        option.moveTo(x, y).declareIn(*this, options[i]);
    }

    // The answer, hidden, and the dotted blank over the same place.
    const Blank blank = blankOf(*stem_, member);
    text::BlockBuilder answer("yyy", {0, 0, member.answerWidth, member.optionHeight});
    answer.kind(text::BlockKind::NamedField)
        .paragraph(optionParagraph(member, member.options[0], member.answerColour));
    const rt::Transform answerAt = inBlank(answer, blank, 0, false);
    answer.moveTo(answerAt.x, answerAt.y).declareIn(*this, &yyy)->at(answerAt);

    text::BlockBuilder dots("dot", {0, 0, member.dotBox.width, member.dotBox.height});
    dots.kind(text::BlockKind::NamedField)
        .text({.align = text::Align::End}, textStyle(kArialBold, 25, quiz::kQuestionBlue),
              std::string(static_cast<std::size_t>(member.stops), '.'));
    if (member.dotBox.width == 200) dots.layoutType(text::LayoutType::Paragraph);
    const rt::Transform dotsAt = inBlank(dots, blank, 1, true);
    dots.moveTo(dotsAt.x, dotsAt.y).declareIn(*this, &dot)->at(dotsAt);

    // The feedback field: empty, in the font that the main screen registers.
    text::TextStyle feedback = textStyle(kSimplifiedBold, 22, member.feedbackColour);
    feedback.kerning = true;
    text::BlockBuilder("txt", {quiz::kFeedbackAt.x, quiz::kFeedbackAt.y, 144, 42})
        .kind(text::BlockKind::NamedField)
        .layoutType(text::LayoutType::Paragraph)
        .container({.singleLine = true})
        .text({.align = text::Align::Centre}, feedback, "")
        .declareIn(*this, &txt);
}

// The buttons lie over their rows' letters and texts, so that a click anywhere on a row
// reaches its button.
void ChoiceItem::placeButtons(const ChoiceMember& member) {
    std::shared_ptr<rt::Button>* const buttons[] = {&q1a, &q1b, &q1c};
    const char* const names[] = {"q1a", "q1b", "q1c"};
    for (int i = 0; i < 3; ++i) {
        const rt::Rect row = quiz::kOptionRows[member.rows[i]];
        place(*buttons[i], names[i], {1, 1}, makeOptionButton).at({row.x, row.y});
    }
}

void ChoiceItem::frame1() {
    aa = 0;
    stop();
    q1a->onClick(this, &ChoiceItem::chooseRight);
    q1b->onClick(this, &ChoiceItem::chooseFirstWrong);
    q1c->onClick(this, &ChoiceItem::chooseSecondWrong);
}

void ChoiceItem::chooseRight() {
    if (aa != 0) return;
    rt::trace(std::to_string(aa));
    q1a->setPosition(kOutOfSight, kOutOfSight);
    q1b->setPosition(kOutOfSight, kOutOfSight);
    q1c->setPosition(kOutOfSight, kOutOfSight);
    dot->setPosition(kOutOfSight, kOutOfSight);
    aa = 2;
    yyy->setAlpha(1);
    txt->setText(kWellDone);
    t2->setAlpha(kDimmed);
    t3->setAlpha(kDimmed);
    rt::playSound("true1");
}

void ChoiceItem::chooseFirstWrong() {
    rt::playSound("wrong");
    t2->setAlpha(kDimmed);
    kkk();
    txt->setText(kTryAgain);
    q1b->setX(kOutOfSight);
}

void ChoiceItem::chooseSecondWrong() {
    rt::playSound("wrong");
    q1c->setX(kOutOfSight);
    t3->setAlpha(kDimmed);
    kkk();
    txt->setText(kTryAgain);
}

void ChoiceItem::kkk() {
    if (t3->alpha() != kDimmed || t2->alpha() != kDimmed) return;
    yyy->setAlpha(1);
    q1a->setPosition(kOutOfSight, kOutOfSight);
    dot->setPosition(kOutOfSight, kOutOfSight);
}

}  // namespace lesson
