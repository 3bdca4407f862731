/*
 * Spells out a font as trace lines name it, weight last.
 */
#include "text/format.h"

namespace text {

std::string FontName::describe() const {
    return family + (weight == Weight::Bold ? " bold" : " regular");
}

}  // namespace text
