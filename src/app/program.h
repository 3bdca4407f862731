// Runs one of the programs: reads the options, sets up sound, the stage and the window or
// the offscreen drawing, then either follows driver commands or the person at the window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/clip.h"

namespace render {
class Renderer;
}

namespace app {

struct Movie {
    std::string title;    // the window's
    std::string command;  // the name the program is installed under, which names its window too
    double width;
    double height;
    std::function<std::shared_ptr<rt::Clip>()> makeRoot;
    // Artwork drawn over the whole stage under the root, for a movie that draws no ground of
    // its own; empty for none.
    std::string backdrop = {};
    // Called after each frame that the window shows, with the renderer that drew it;
    // start-up measurements stop here.
    std::function<void(const render::Renderer&)> presented = {};
    // Whether the program shows its mute button over the stage: a program with sounds does.
    bool muteButton = false;
};

// Runs the program on options that answerCommandLine (options.h) has let through.
int runProgram(int argc, char** argv, const Movie& movie);

}  // namespace app
