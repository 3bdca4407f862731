#include "lesson/quiz/statement_clip.h"

#include "lesson/common/lesson_text.h"
#include "lesson/quiz/quiz_text.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

text::BlockKind kindOf(const quiz::Statement& statement) {
    return statement.namedField ? text::BlockKind::NamedField : text::BlockKind::Static;
}

}  // namespace

namespace quiz {

text::BlockBuilder statementBlock(const Statement& statement) {
    const text::BoxSize box = statement.box;
    text::BlockBuilder block(std::string(statement.symbol) + "_text", {0, 0, box.width, box.height});
    block.kind(kindOf(statement));
    const text::TextStyle style = textStyle(kTraditionalBold, 29, kQuestionBlue);
    // Each stored line becomes a paragraph: q10_38 has two, hence its box height of 88.25 against
    // 48.4 for the others.
    for (const std::string& line : statement.lines) block.text({.align = text::Align::End}, style, line);
    return block;
}

}  // namespace quiz

StatementClip::StatementClip(const quiz::Statement& statement) : rt::Clip(statement.symbol, 1) {
    text::registerOwnFontsWhenAvailable(*this, {kTraditionalBold});
    quiz::statementBlock(statement).declareIn(*this);
    text::finishDeclarations(*this, kindOf(statement));
}

}  // namespace lesson
