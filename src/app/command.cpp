#include "app/command.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "app/echo.h"

namespace app {

namespace {

using Kind = Command::Kind;

// The words of a command line, split at any white space: blanks and tabs, but also form
// feeds, vertical tabs and carriage returns.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Whether `text` is a decimal number written as "-12.5e-3" is: an optional minus, digits
// with an optional point among or after them, and an optional exponent.
bool decimalForm(const std::string& text) {
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        if (++i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == exponent) return false;
    }
    return i == text.size();
}

// A finite number, written in full; "nan", "inf" and numbers past a double's range are
// not. (Read with strtod: Emscripten's C++ library has no std::from_chars for doubles.)
bool number(const std::string& text, double& out) {
    if (!decimalForm(text)) return false;
    errno = 0;
    out = std::strtod(text.c_str(), nullptr);
    return errno != ERANGE && std::isfinite(out);
}

// A whole number from `lo` to `hi`, in digits only: no fraction, exponent or sign but '-'.
bool wholeNumber(const std::string& text, long lo, long hi, long& out) {
    // "1.5" stops at the point and fails the end check. A value that parses but lies outside the
    // range has already been stored in `out`, so callers must go by the result.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size() && out >= lo && out <= hi;
}

// Each command with the numbers of arguments it takes. A key's name may hold spaces, as in
// "Keypad +", so `key` takes any number from one.
struct Form {
    Kind kind;
    // Both bounds are inclusive and leave out the command word itself.
    std::size_t least, most;
};
const std::map<std::string, Form, std::less<>> kForms = {
    {"tick", {Kind::Tick, 0, 1}},       {"loads", {Kind::Loads, 0, 0}},    {"click", {Kind::Click, 1, 1}},
    {"press", {Kind::Press, 1, 1}},     {"release", {Kind::Release, 1, 1}}, {"down", {Kind::Down, 2, 2}},
    {"move", {Kind::Move, 2, 2}},       {"up", {Kind::Up, 2, 2}},          {"clickat", {Kind::ClickAt, 2, 2}},
    {"wheel", {Kind::Wheel, 3, 3}},     {"key", {Kind::Key, 1, ~std::size_t{0}}},
    {"finger", {Kind::Finger, 4, 4}},   {"dump", {Kind::Dump, 0, 1}},      {"shot", {Kind::Shot, 1, 1}},
    {"glyphs", {Kind::Glyphs, 1, 2}},
};

// Relies on readCommand having set the kind and checked the count against kForms; w[1] and later
// words are read here without a further check. A new command needs both a table entry and a case.
bool readArguments(const std::vector<std::string>& w, Command& c, std::string& error) {
    const std::size_t args = w.size() - 1;
    switch (c.kind) {
        case Kind::Tick:
            // A bare "tick" passes without touching the count, which keeps its default of 1.
            if (args == 1 && !wholeNumber(w[1], 0, kMostTicksAtOnce, c.count)) {
                error = "tick takes a whole number of frames from 0 to " + std::to_string(kMostTicksAtOnce);
                return false;
            }
            return true;
        case Kind::Loads: return true;
        case Kind::Click:
        case Kind::Press:
        case Kind::Release:
            c.selector = w[1];
            return true;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::ClickAt:
            if (number(w[1], c.at.x) && number(w[2], c.at.y)) return true;
            error = w[0] + " takes two finite numbers";
            return false;
        case Kind::Wheel:
            if (number(w[1], c.at.x) && number(w[2], c.at.y) && number(w[3], c.notches)) return true;
            error = "wheel takes three numbers";
            return false;
        case Kind::Key: {
            // Joins the words again with single blanks, so "Keypad", "+" becomes "Keypad +"
            // however much white space lay between them in the script.
            std::string name = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) name += " " + w[i];
            const auto key = parseKey(name);
            if (!key) {
                error = "no key is named " + echoed(name);
                return false;
            }
            c.key = *key;
            return true;
        }
        case Kind::Finger: {
            const std::map<std::string, PointerPhase, std::less<>> phases = {
                {"down", PointerPhase::Down}, {"move", PointerPhase::Move}, {"up", PointerPhase::Up}};
            const auto phase = phases.find(w[1]);
            if (phase == phases.end()) {
                error = "finger takes down, move or up, not " + echoed(w[1]);
                return false;
            }
            c.phase = phase->second;
            // The finger's number shares the count field with tick's frames. The phase is checked
            // first, so a wrong phase is what gets reported when the numbers are bad too.
            if (wholeNumber(w[2], 0, kMostFingerId, c.count) && number(w[3], c.at.x) && number(w[4], c.at.y))
                return true;
            error = "finger takes a finger number from 0 to " + std::to_string(kMostFingerId) + " and two finite numbers";
            return false;
        }
        case Kind::Dump:
            if (args == 1) c.file = w[1];
            return true;
        case Kind::Shot:
            c.file = w[1];
            return true;
        case Kind::Glyphs:
            c.selector = w[1];
            if (args == 2) c.file = w[2];
            return true;
    }
    return false;
}

}  // namespace

LineKind readCommand(const std::string& line, Command& command, std::string& error) {
    const auto w = words(line);
    // Extraction never yields an empty word, so front() is valid. Only a '#' that begins the first
    // word makes a comment: "tick 5 # wait" counts as three arguments and is a mistake.
    if (w.empty() || w.front().front() == '#') return LineKind::Nothing;
    const auto form = kForms.find(w[0]);
    if (form == kForms.end()) {
        error = "unknown command " + echoed(w[0]);
        return LineKind::Mistake;
    }
    const std::size_t args = w.size() - 1;
    if (args < form->second.least || args > form->second.most) {
        error = echoed(w[0]) + ": wrong number of arguments";
        return LineKind::Mistake;
    }
    // Clears whatever an earlier line left in the caller's object. Mistakes found above this point
    // leave `command` untouched, while a bad argument leaves it partly filled.
    command = Command{};
    command.kind = form->second.kind;
    return readArguments(w, command, error) ? LineKind::Command : LineKind::Mistake;
}

}  // namespace app
