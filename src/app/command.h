// One line of a driver script read into the command it spells, with every argument checked:
// what the driver then carries out can no longer be malformed. Reading touches nothing of
// the program; a line that spells no command gets one short reason.
#pragma once

#include <string>

#include "app/controls.h"
#include "app/keys.h"
#include "runtime/geometry.h"

namespace app {

struct Command {
    enum class Kind { Tick, Loads, Click, Press, Release, Down, Move, Up, ClickAt, Wheel, Key, Finger, Dump, Shot, Glyphs };
    Kind kind = Kind::Tick;
    long count = 1;          // tick: frames; finger: the finger's number
    rt::Point at;            // down, move, up, clickat, wheel, finger
    double notches = 0;      // wheel
    PointerPhase phase = PointerPhase::Down;  // finger
    std::string selector;    // click, press, release, glyphs
    std::string file;        // dump, shot, glyphs: where to write; empty for standard output
    KeyPress key;            // key
};

inline constexpr long kMostTicksAtOnce = 1'000'000;
inline constexpr long kMostFingerId = 1'000'000;

// What a line holds: nothing (a blank line or a comment), a command, or a mistake.
enum class LineKind { Nothing, Command, Mistake };

// Reads `line` into `command`, or says in `error` why it spells none.
LineKind readCommand(const std::string& line, Command& command, std::string& error);

}  // namespace app
