#include "app/driver.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "app/echo.h"
#include "app/glyphs_report.h"
#include "app/selector.h"
#include "app/state_dump.h"
#include "render/shot.h"
#include "runtime/background.h"
#include "runtime/window_services.h"

namespace app {

namespace {

constexpr long kMostTicksAtOnce = 1'000'000;
constexpr long kMostFingerId = 1'000'000;

// The words of a command line, split at any white space: blanks and tabs, but also form
// feeds, vertical tabs and carriage returns.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A finite number, written in full; "nan", "inf" and numbers past a double's range are not.
bool number(const std::string& text, double& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size() && std::isfinite(out);
}

// A whole number from `lo` to `hi`, in digits only: no fraction, exponent or sign but '-'.
bool wholeNumber(const std::string& text, long lo, long hi, long& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size() && out >= lo && out <= hi;
}

}  // namespace

Driver::Driver(rt::Stage& stage, Controls& controls, render::Renderer& renderer, std::function<void()> afterCommand)
    : stage_(stage), controls_(controls), renderer_(renderer), afterCommand_(std::move(afterCommand)) {}

int Driver::run(std::istream& in) {
    int status = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const auto w = words(line);
        if (w.empty() || w.front().front() == '#') continue;
        std::string error;
        if (!execute(w, error)) {
            std::fprintf(stderr, "error: %d: %s\n", lineNumber, error.c_str());
            status = 1;
        }
        if (afterCommand_) afterCommand_();
        if (const auto& request = rt::WindowServices::instance().exitRequest()) {
            if (request->quitCommand)
                std::printf("exit: quit\n");
            else
                std::printf("exit: exit %d\n", request->status);
            std::fflush(stdout);
            return request->quitCommand ? 0 : request->status;
        }
    }
    if (in.bad()) {
        std::fprintf(stderr, "error: %d: the driver commands cannot be read on\n", lineNumber + 1);
        status = 1;
    }
    return status;
}

bool Driver::pointAt(const std::string& selector, rt::Point& at, std::string& error) {
    rt::DisplayObject* target = selectOnStage(stage_, selector);
    if (!target) {
        error = "no instance matches " + echoed(selector);
        return false;
    }
    const rt::Rect bounds = target->stageBounds();
    if (bounds.empty()) {
        error = echoed(selector) + " draws nothing to point at";
        return false;
    }
    at = bounds.centre();
    return true;
}

// A write succeeds only once the bytes have left the program's buffers: a full disk shows
// when they are flushed or the file is closed, not when they are written.
bool Driver::writeOut(const std::string& text, const std::string& file, std::string& error) {
    const bool toStdout = file.empty();
    const std::string where = toStdout ? "standard output" : echoed(file);
    std::FILE* out = toStdout ? stdout : std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + where + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    int why = written ? 0 : errno;
    if (toStdout) {
        std::clearerr(stdout);
    } else if (std::fclose(out) != 0 && written) {
        written = false;
        why = errno;
    }
    if (!written) error = "cannot write " + where + ": " + std::strerror(why);
    return written;
}

// A touch as the touch screen reports it, with the mouse events that SDL makes of the first
// finger of a touch; the program must act on the touch alone.
bool Driver::finger(const std::vector<std::string>& w, std::string& error) {
    if (w.size() != 5) {
        error = "finger: wrong number of arguments";
        return false;
    }
    const std::string& phaseName = w[1];
    PointerPhase phase;
    if (phaseName == "down") phase = PointerPhase::Down;
    else if (phaseName == "move") phase = PointerPhase::Move;
    else if (phaseName == "up") phase = PointerPhase::Up;
    else {
        error = "finger takes down, move or up, not " + echoed(phaseName);
        return false;
    }
    long id;
    rt::Point at;
    if (!wholeNumber(w[2], 0, kMostFingerId, id) || !number(w[3], at.x) || !number(w[4], at.y)) {
        error = "finger takes a finger number from 0 to " + std::to_string(kMostFingerId) + " and two finite numbers";
        return false;
    }
    // SDL sends the mouse events it makes of a touch before the touch itself.
    if (phase == PointerPhase::Down && !emulatedFinger_) emulatedFinger_ = id;
    if (emulatedFinger_ == id) controls_.mouse(phase, at, true);
    if (phase == PointerPhase::Up && emulatedFinger_ == id) emulatedFinger_.reset();
    controls_.finger(phase, id, at);
    return true;
}

bool Driver::execute(const std::vector<std::string>& w, std::string& error) {
    const std::string& command = w[0];
    const std::size_t args = w.size() - 1;
    const auto argsAre = [&](std::size_t lo, std::size_t hi) {
        if (args >= lo && args <= hi) return true;
        error = echoed(command) + ": wrong number of arguments";
        return false;
    };

    if (command == "tick") {
        if (!argsAre(0, 1)) return false;
        long n = 1;
        if (args == 1 && !wholeNumber(w[1], 0, kMostTicksAtOnce, n)) {
            error = "tick takes a whole number of frames from 0 to " + std::to_string(kMostTicksAtOnce);
            return false;
        }
        for (long i = 0; i < n; ++i) {
            stage_.tick();
            if (rt::WindowServices::instance().exitRequest()) break;
        }
        return true;
    }
    if (command == "loads") {
        if (!argsAre(0, 0)) return false;
        // A completed load may start further loads; wait for those too.
        while (rt::backgroundWorkPending()) {
            rt::waitForBackgroundWork();
            rt::deliverFinishedWork();
        }
        return true;
    }
    if (command == "click" || command == "press" || command == "release") {
        if (!argsAre(1, 1)) return false;
        rt::Point at;
        if (!pointAt(w[1], at, error)) return false;
        if (command != "release") stage_.pointerDown(at);
        if (command != "press") stage_.pointerUp(at);
        return true;
    }
    if (command == "down" || command == "move" || command == "up" || command == "clickat") {
        if (!argsAre(2, 2)) return false;
        rt::Point at;
        if (!number(w[1], at.x) || !number(w[2], at.y)) {
            error = command + " takes two finite numbers";
            return false;
        }
        if (command == "move") stage_.pointerMove(at);
        if (command == "down" || command == "clickat") stage_.pointerDown(at);
        if (command == "up" || command == "clickat") stage_.pointerUp(at);
        return true;
    }
    if (command == "wheel") {
        if (!argsAre(3, 3)) return false;
        rt::Point at;
        double notches;
        if (!number(w[1], at.x) || !number(w[2], at.y) || !number(w[3], notches)) {
            error = "wheel takes three numbers";
            return false;
        }
        stage_.wheel(at, notches);
        return true;
    }
    if (command == "key") {
        // A key's name may hold a space, as in "Keypad +".
        if (args == 0) return argsAre(1, 1);
        std::string name = w[1];
        for (std::size_t i = 2; i < w.size(); ++i) name += " " + w[i];
        const auto key = parseKey(name);
        if (!key) {
            error = "no key is named " + echoed(name);
            return false;
        }
        controls_.key(*key);
        return true;
    }
    if (command == "finger") return finger(w, error);
    if (command == "dump") {
        if (!argsAre(0, 1)) return false;
        return writeOut(stateDump(stage_), args == 1 ? w[1] : "", error);
    }
    if (command == "shot") {
        if (!argsAre(1, 1)) return false;
        if (render::writeShot(renderer_, stage_, w[1])) return true;
        error = "cannot write " + echoed(w[1]);
        return false;
    }
    if (command == "glyphs") {
        if (!argsAre(1, 2)) return false;
        rt::DisplayObject* target = selectOnStage(stage_, w[1]);
        if (!target || target->type() != rt::NodeType::Text) {
            error = "no text block matches " + echoed(w[1]);
            return false;
        }
        return writeOut(glyphsReport(static_cast<const text::TextBlock&>(*target)), args == 2 ? w[2] : "", error);
    }
    error = "unknown command " + echoed(command);
    return false;
}

}  // namespace app
