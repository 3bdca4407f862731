#include "app/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command.h"
#include "app/echo.h"
#include "app/glyphs_report.h"
#include "app/selector.h"
#include "app/state_dump.h"
#include "render/shot.h"
#include "runtime/background.h"
#include "runtime/button.h"
#include "runtime/file_write.h"
#include "runtime/window_services.h"

namespace app {

Driver::Driver(std::istream& in, rt::Stage& stage, Controls& controls, render::Renderer& renderer,
               std::function<void()> afterCommand)
    : lines_(in), stage_(stage), controls_(controls), renderer_(renderer), afterCommand_(std::move(afterCommand)) {}

int Driver::run() {
    for (;;)
        if (const auto status = runOn()) return *status;
}

std::optional<int> Driver::runOn() {
    if (loadsWaiting_) {
        if (!rt::settleBackgroundWork()) return std::nullopt;
        loadsWaiting_ = false;
        if (const auto end = afterCommand()) return end;
    }
    for (std::string line;;) {
        const ScriptLines::Read read = lines_.next(line);
        if (read == ScriptLines::Read::End) break;
        const int lineNumber = lines_.number();
        if (read == ScriptLines::Read::TooLong) {
            std::fprintf(stderr, "error: %d: the line is longer than %zu bytes\n", lineNumber, ScriptLines::kLongestLine);
            status_ = 1;
            continue;
        }
        Command command;
        std::string error;
        const LineKind kind = readCommand(line, command, error);
        if (kind == LineKind::Nothing) continue;
        if (kind == LineKind::Command && command.kind == Command::Kind::Loads && !rt::settleBackgroundWork()) {
            loadsWaiting_ = true;
            return std::nullopt;
        }
        if (kind == LineKind::Mistake || !execute(command, error)) {
            std::fprintf(stderr, "error: %d: %s\n", lineNumber, error.c_str());
            status_ = 1;
        }
        if (const auto end = afterCommand()) return end;
    }
    if (lines_.bad()) {
        std::fprintf(stderr, "error: %d: the driver commands cannot be read on\n", lines_.number() + 1);
        status_ = 1;
    }
    return status_;
}

std::optional<int> Driver::afterCommand() {
    if (afterCommand_) afterCommand_();
    const auto& request = rt::WindowServices::instance().exitRequest();
    if (!request) return std::nullopt;
    if (request->quitCommand)
        std::printf("exit: quit\n");
    else
        std::printf("exit: exit %d\n", request->status);
    std::fflush(stdout);
    return request->quitCommand ? 0 : request->status;
}

bool Driver::pointAt(const std::string& selector, rt::Point& at, std::string& error) {
    rt::DisplayObject* target = selectOnStage(stage_, selector);
    if (!target) {
        error = "no instance matches " + echoed(selector);
        return false;
    }
    // A button is pointed at where the pointer reaches it: the centre of its hit area, which
    // a face that opens out under the pointer leaves where it was.
    const rt::Rect bounds = target->type() == rt::NodeType::Button ? static_cast<rt::Button&>(*target).hitBounds()
                                                                    : target->stageBounds();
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
    std::FILE* out = toStdout ? stdout : rt::openOutputFile(file);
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
void Driver::finger(const Command& c) {
    // SDL sends the mouse events it makes of a touch before the touch itself.
    if (c.phase == PointerPhase::Down && !emulatedFinger_) emulatedFinger_ = c.count;
    if (emulatedFinger_ == c.count) controls_.mouse(c.phase, c.at, true);
    if (c.phase == PointerPhase::Up && emulatedFinger_ == c.count) emulatedFinger_.reset();
    controls_.finger(c.phase, c.count, c.at);
}

bool Driver::execute(const Command& c, std::string& error) {
    using Kind = Command::Kind;
    rt::Point at;
    switch (c.kind) {
        case Kind::Tick:
            for (long i = 0; i < c.count; ++i) {
                stage_.tick();
                if (rt::WindowServices::instance().exitRequest()) break;
            }
            return true;
        case Kind::Loads:
            rt::settleBackgroundWork();
            return true;
        case Kind::Click:
        case Kind::Press:
        case Kind::Release:
            if (!pointAt(c.selector, at, error)) return false;
            if (c.kind != Kind::Release) stage_.pointerDown(at);
            if (c.kind != Kind::Press) stage_.pointerUp(at);
            return true;
        case Kind::Move: stage_.pointerMove(c.at); return true;
        case Kind::Down: stage_.pointerDown(c.at); return true;
        case Kind::Up: stage_.pointerUp(c.at); return true;
        case Kind::ClickAt:
            stage_.pointerDown(c.at);
            stage_.pointerUp(c.at);
            return true;
        case Kind::Wheel: stage_.wheel(c.at, c.notches); return true;
        case Kind::Key: controls_.key(c.key); return true;
        case Kind::Finger: finger(c); return true;
        case Kind::Dump: return writeOut(stateDump(stage_), c.file, error);
        case Kind::Shot:
            if (render::writeShot(renderer_, stage_, c.file)) return true;
            error = "cannot write " + echoed(c.file);
            return false;
        case Kind::Glyphs: {
            rt::DisplayObject* target = selectOnStage(stage_, c.selector);
            if (!target || target->type() != rt::NodeType::Text) {
                error = "no text block matches " + echoed(c.selector);
                return false;
            }
            return writeOut(glyphsReport(static_cast<const rt::TextNode&>(*target)), c.file, error);
        }
    }
    return false;
}

}  // namespace app
