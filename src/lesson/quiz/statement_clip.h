// A true/false statement clip: one frame holding one statement in dark blue, and no
// behaviour. The ten clips differ only in their text (statements.h).
#pragma once

#include "lesson/quiz/statements.h"
#include "runtime/clip.h"
#include "text/block_builder.h"

namespace lesson {

class StatementClip : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    explicit StatementClip(const quiz::Statement& statement);
};

namespace quiz {
// The statement's block as its clip declares it, at its clip's origin.
text::BlockBuilder statementBlock(const Statement& statement);
}  // namespace quiz

}  // namespace lesson
