// The driver: runs commands that work a program as a person would, on a virtual clock.
// A command that cannot be carried out prints "error: LINE: why" on standard error and
// the run goes on; the run's status is 1 if any command failed.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "app/command.h"
#include "app/controls.h"
#include "app/script_lines.h"
#include "render/renderer.h"
#include "runtime/stage.h"

namespace app {

class Driver {
public:
    // The driver of the commands of `in`. `afterCommand` runs after every command, so that a
    // window can show the new state.
    Driver(std::istream& in, rt::Stage& stage, Controls& controls, render::Renderer& renderer,
           std::function<void()> afterCommand = {});

    // Runs every command; returns the status the program ends with.
    int run();
    // Runs the commands until the script or the program ends, and returns the status it ends
    // with; or, where the system's own loop must turn before `loads` can see the background
    // work through (a page's), returns nothing: call it again once the loop has turned, and
    // the run goes on with that `loads`.
    std::optional<int> runOn();

private:
    // After each command: the window shown, and the status once the program has exited.
    std::optional<int> afterCommand();
    // Carries out a command; returns false, with the reason in `error`, when it cannot.
    bool execute(const Command& command, std::string& error);
    bool pointAt(const std::string& selector, rt::Point& at, std::string& error);
    bool writeOut(const std::string& text, const std::string& file, std::string& error);

    void finger(const Command& command);

    ScriptLines lines_;
    int status_ = 0;
    bool loadsWaiting_ = false;  // a `loads` waits for the system's loop
    rt::Stage& stage_;
    Controls& controls_;
    render::Renderer& renderer_;
    std::optional<long> emulatedFinger_;  // the finger whose touch the system also sends as the mouse's
    std::function<void()> afterCommand_;
};

}  // namespace app
