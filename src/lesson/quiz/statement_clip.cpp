#include "lesson/quiz/statement_clip.h"

#include "lesson/quiz/quiz_text.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace quiz {

text::BlockRecord statementRecord(rt::Clip& owner, const Statement& statement) {
    const text::TextStyle style = styleOf(kTraditionalBold, 29, kQuestionBlue);
    std::vector<text::Paragraph> lines;
    for (const std::string& line : statement.lines) lines.push_back(rightAligned(style, line));
    const auto kind = statement.namedField ? text::BlockKind::NamedField : text::BlockKind::Static;
    return clipBlock(owner, std::string(statement.symbol) + "_text", kind, statement.box, std::move(lines));
}

}  // namespace quiz

StatementClip::StatementClip(const quiz::Statement& statement) : rt::Clip(statement.symbol, 1) {
    text::registerOwnFontsWhenAvailable(*this, {quiz::kTraditionalBold});
    text::BlockRecord record = quiz::statementRecord(*this, statement);
    const text::BlockKind kind = record.kind;
    text::declareBlock(std::move(record));
    text::finishDeclarations(*this, kind);
}

}  // namespace lesson
