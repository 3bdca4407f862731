// The ten true/false statements of the quiz, one for each of the question sheet's pages 2
// to 11, in page order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "text/format.h"

namespace lesson::quiz {

struct Statement {
    const char* symbol;     // the statement clip's symbol name
    text::BoxSize box;      // its text box
    // The stored lines, each a paragraph. Each statement begins with a tab, and its full stop
    // is stored first, where a left-to-right line shows it: at the Arabic sentence's end.
    std::vector<std::string> lines;
    bool right;             // whether the statement is true; the answer widget beside it follows
    bool namedField;        // the block is declared as a named field (one that no code uses)
};

extern const std::array<Statement, 10> kStatements;

}  // namespace lesson::quiz
