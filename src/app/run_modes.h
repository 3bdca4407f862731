// The two ways a program runs, each in a file of its own per system: for a person at a
// window, and following driver commands, offscreen or in a window; and what both share.
#pragma once

#include <fstream>
#include <istream>

#include "app/controls.h"
#include "app/options.h"
#include "app/program.h"
#include "render/renderer.h"
#include "render/window.h"
#include "runtime/stage.h"

namespace app {

int runForPerson(const char* program, const Options& options, const Movie& movie);
int runForDriver(const char* program, const Options& options, const Movie& movie);

// The driver commands that the options name: standard input, or the file opened into
// `file`; null, once the reason is on standard error, when the file cannot be read.
std::istream* driverScript(const Options& options, std::ifstream& file);
// Follows the driver commands of `in` on the stage, showing each command's result in
// `window` where there is one; returns the status the program ends with.
int runDriver(std::istream& in, rt::Stage& stage, Controls& controls, render::Renderer& renderer,
              render::Window* window);

// What the desktop knows a program's window by. Both programs' windows are of one
// application, whose desktop entry names this class; the icon is the entry's, painted at
// build time.
render::WindowIdentity identityOf(const Movie& movie);

}  // namespace app
