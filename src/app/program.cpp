#include "app/program.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/driver.h"
#include "app/echo.h"
#include "app/keys.h"
#include "app/mixer_output.h"
#include "app/options.h"
#include "render/renderer.h"
#include "render/window.h"
#include "runtime/background.h"
#include "runtime/frame_clock.h"
#include "runtime/module.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "runtime/window_services.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

void handleEvent(const SDL_Event& e, rt::Stage& stage, render::Window& window, bool& closed) {
    switch (e.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_MOUSEMOTION: stage.pointerMove(window.toStage(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) stage.pointerDown(window.toStage(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) stage.pointerUp(window.toStage(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            // Positive away from the user, whatever way the system turns the wheel.
            const double notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            stage.wheel(stage.pointer(), notches);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) handleKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            window.redrawAll();
            rt::markDisplayChanged();
            break;
        default: break;
    }
}

// The person at the window: real time at the frame rate while anything plays, and a sleep
// until the next input while nothing does.
int runWindow(rt::Stage& stage, render::Renderer& renderer, render::Window& window, const Movie& movie, int fps) {
    const auto frame = std::chrono::nanoseconds(1'000'000'000 / fps);
    auto nextTick = Clock::now() + frame;
    unsigned long drawn = rt::displayRevision() - 1;
    bool closed = false;
    while (!closed && !rt::WindowServices::instance().exitRequest()) {
        if (drawn != rt::displayRevision()) {
            window.present(renderer, stage);
            drawn = rt::displayRevision();
            if (movie.presented) movie.presented();
        }
        window.setCursor(stage.cursor());
        SDL_Event e;
        bool got;
        if (stage.wantsTicks()) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now());
            got = SDL_WaitEventTimeout(&e, static_cast<int>(std::max<long>(0, wait.count())));
        } else {
            got = SDL_WaitEvent(&e);
            nextTick = Clock::now() + frame;
        }
        if (got) {
            handleEvent(e, stage, window, closed);
            while (SDL_PollEvent(&e)) handleEvent(e, stage, window, closed);
        }
        const auto now = Clock::now();
        if (stage.wantsTicks() && now >= nextTick) {
            stage.tick();
            nextTick += frame;
            if (nextTick < now) nextTick = now + frame;
        }
    }
    const auto& request = rt::WindowServices::instance().exitRequest();
    return request && !request->quitCommand ? request->status : 0;
}

// What the environment says of the display, for the message that none was found.
std::string displaySetting() {
    const char* display = std::getenv("DISPLAY");
    return display && *display ? "DISPLAY is " + echoed(display) + ", where none answers" : "DISPLAY is not set";
}

// Whether SDL reaches a display that shows windows. Without one SDL falls back to its
// offscreen driver, whose windows nobody sees, unless that driver was asked for by name.
bool displayFound(std::string& why) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = displaySetting() + "; " + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = !driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
    if (unseen && !std::getenv("SDL_VIDEODRIVER")) {
        why = displaySetting();
        return false;
    }
    return true;
}

int runDriver(const Options& options, rt::Stage& stage, render::Renderer& renderer, render::Window* window) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (*options.driveFile != "-") {
        // A FIFO serves as well as a file (a shell's process substitution gives one).
        std::error_code ec;
        if (std::filesystem::is_directory(*options.driveFile, ec)) {
            std::fprintf(stderr, "error: cannot read driver commands from %s: it is a folder\n",
                         echoed(*options.driveFile).c_str());
            return 1;
        }
        file.open(*options.driveFile);
        if (!file) {
            std::fprintf(stderr, "error: cannot read driver commands from %s\n", echoed(*options.driveFile).c_str());
            return 1;
        }
        in = &file;
    }
    Driver driver(stage, renderer, [&] {
        if (window) window->present(renderer, stage);
    });
    return driver.run(*in);
}

}  // namespace

int runProgram(int argc, char** argv, const Movie& movie) {
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n"
                     "usage: %s [--headless] [--drive FILE] [--system-name TEXT] [--seed N] [--fps N]\n",
                     argv[0], error.c_str(), argv[0]);
        return 2;
    }
    auto& services = rt::WindowServices::instance();
    services.setSystemName(options->systemName.value_or(SDL_GetPlatform()));
    rt::seedRandom(options->seed);
    rt::setFrameRate(options->fps);

    std::unique_ptr<render::Window> window;
    if (!options->headless) {
        std::string why;
        if (displayFound(why)) {
            window = std::make_unique<render::Window>();
            if (!window->open(movie.title, movie.width, movie.height)) window.reset();
        }
        if (!window) {
            std::fprintf(stderr, "%s: no display found (%s); run it with --headless to work it without one\n",
                         argv[0], why.empty() ? "the window cannot be opened" : why.c_str());
            SDL_Quit();
            return 1;
        }
        rt::setSoundOutput(std::make_unique<MixerOutput>());
    }
    rt::addSounds(rt::programFolder() / "assets" / "sounds");
    if (window) services.setFullScreenListener([w = window.get()](bool on) { w->setFullScreen(on); });

    render::Renderer renderer(rt::programFolder() / "assets");
    renderer.setBackdrop(movie.backdrop);
    int status;
    {
        rt::Stage stage(movie.width, movie.height);
        stage.setRoot(movie.makeRoot());
        status = options->driveFile ? runDriver(*options, stage, renderer, window.get())
                                    : runWindow(stage, renderer, *window, movie, options->fps);
    }
    services.setFullScreenListener({});
    rt::setSoundOutput(nullptr);
    window.reset();
    rt::waitForBackgroundWork();
    SDL_Quit();
    return status;
}

}  // namespace app
