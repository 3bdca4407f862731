#include "app/driver.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/glyphs_report.h"
#include "app/keys.h"
#include "app/selector.h"
#include "app/state_dump.h"
#include "render/shot.h"
#include "runtime/background.h"
#include "runtime/window_services.h"

namespace app {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool number(const std::string& text, double& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

}  // namespace

Driver::Driver(rt::Stage& stage, render::Renderer& renderer, std::function<void()> afterCommand)
    : stage_(stage), renderer_(renderer), afterCommand_(std::move(afterCommand)) {}

int Driver::run(std::istream& in) {
    int status = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        if (!execute(line.substr(first), error)) {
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
    return status;
}

bool Driver::pointAt(const std::string& selector, rt::Point& at, std::string& error) {
    rt::DisplayObject* target = stage_.root() ? select(*stage_.root(), selector) : nullptr;
    if (!target) {
        error = "no instance matches " + selector;
        return false;
    }
    const rt::Rect bounds = target->stageBounds();
    if (bounds.empty()) {
        error = selector + " draws nothing to point at";
        return false;
    }
    at = bounds.centre();
    return true;
}

bool Driver::writeOut(const std::string& text, const std::string& file, std::string& error) {
    if (file.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) error = "cannot write " + file;
    return static_cast<bool>(out);
}

bool Driver::execute(const std::string& line, std::string& error) {
    const auto w = words(line);
    const std::string& command = w[0];
    const std::size_t args = w.size() - 1;
    const auto argsAre = [&](std::size_t lo, std::size_t hi) {
        if (args >= lo && args <= hi) return true;
        error = command + ": wrong number of arguments";
        return false;
    };

    if (command == "tick") {
        if (!argsAre(0, 1)) return false;
        double n = 1;
        if (args == 1 && (!number(w[1], n) || n < 0 || n != static_cast<long>(n))) {
            error = "tick takes a whole number of frames";
            return false;
        }
        for (long i = 0; i < static_cast<long>(n); ++i) {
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
            error = command + " takes two numbers";
            return false;
        }
        if (command == "move") stage_.pointerMove(at);
        if (command == "down" || command == "clickat") stage_.pointerDown(at);
        if (command == "up" || command == "clickat") stage_.pointerUp(at);
        return true;
    }
    if (command == "key") {
        if (!argsAre(1, 1)) return false;
        if (SDL_GetKeyFromName(w[1].c_str()) == SDLK_UNKNOWN) {
            error = "no key is named " + w[1];
            return false;
        }
        handleKey(w[1]);
        return true;
    }
    if (command == "dump") {
        if (!argsAre(0, 1)) return false;
        return writeOut(stateDump(stage_), args == 1 ? w[1] : "", error);
    }
    if (command == "shot") {
        if (!argsAre(1, 1)) return false;
        if (render::writeShot(renderer_, stage_, w[1])) return true;
        error = "cannot write " + w[1];
        return false;
    }
    if (command == "glyphs") {
        if (!argsAre(1, 2)) return false;
        rt::DisplayObject* target = stage_.root() ? select(*stage_.root(), w[1]) : nullptr;
        if (!target || target->type() != rt::NodeType::Text) {
            error = "no text block matches " + w[1];
            return false;
        }
        return writeOut(glyphsReport(static_cast<const text::TextBlock&>(*target)), args == 2 ? w[2] : "", error);
    }
    error = "unknown command " + command;
    return false;
}

}  // namespace app
