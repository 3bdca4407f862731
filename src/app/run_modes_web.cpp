// The two ways a program runs, in a page. The browser owns the loop: a person's program
// draws from the browser's frame callback, which runs the display's ticks at the frame
// rate and the background work between them, and `main` returns at once. Driver commands
// run on the virtual clock, within `main` as far as they can, then in the browser's frames
// while the browser finishes work for a `loads`; the page is told the status at the end.
#include "app/run_modes.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/driver.h"
#include "app/sdl_events.h"
#include "app/show.h"
#include "app/sound_device.h"
#include "runtime/background.h"
#include "runtime/frame_clock.h"
#include "runtime/module.h"
#include "runtime/page_work.h"
#include "runtime/sound.h"
#include "runtime/window_services.h"

namespace app {

namespace {

// The page's part: the shell (web/shell.html) shows a closing notice once the program has
// ended, and hands a driver run's status and files to whatever drives the page.
EM_JS(void, tellPageProgramEnded, (int status), {
    if (Module.programEnded) Module.programEnded(status);
});

// For measurements: the time of the first frame shown, and, while the page keeps the list
// `Module.frameTimes`, how long all the work of each of the browser's frames took in
// milliseconds, whether it showed a frame and when it ended: [ms, shown, at].
EM_JS(void, tellPageFirstFrameShown, (), { Module.firstFrameShown = performance.now(); });
EM_JS(void, tellPageFrameTook, (double ms, int shown), {
    if (Module.frameTimes) Module.frameTimes.push([ ms, shown, performance.now() ]);
});

// A browser frame's work, its drawing and then the background work and the preparing of what
// the coming frames will likely draw, ends this long after the frame began, leaving the
// browser the rest of a 60 Hz frame for its own.
constexpr double kFrameBudgetMs = 10;
// Background work and making ahead begin a piece only this long before the end of the
// frame's work at the latest: a piece that cannot stop part way (a page read, an instance
// made) takes a school tablet about this.
constexpr std::chrono::milliseconds kRoomForAPiece{6};
// A frame whose new artwork is being painted, and which is being drawn, waits for them this
// long at most before it is drawn and shown all the same, painting what is left in one
// piece. Throttled four times on a slow machine, the textbook section's new screen took 300
// to 500 ms in pieces; what was left of it after 300 ms held a frame 40-90 ms, and its input.
constexpr double kLongestWaitMs = 1000;
// Showing a frame (its changed rectangles converted and put into the canvas) takes a school
// tablet this long for a whole new screen, before any has been timed.
constexpr double kFirstPresentMs = 4;

// `main` returns once the loop is set, and the movie it was given with it: the loop keeps a
// copy of its own.
struct PersonLoop {
    Movie movie;
    std::unique_ptr<render::Window> window;
    std::unique_ptr<Show> show;
    unsigned long drawn;
    unsigned long preparedAhead;  // the display's revision once nothing was left to prepare
    double waitingSince = -1;     // when the frame not shown yet began to wait for its artwork
    double presentMs = kFirstPresentMs;  // about how long showing a frame takes, from the latest
    double nextTick = 0;
    bool soundsStarted = false;
};

void closeWindowAndSound(std::unique_ptr<render::Window> window) {
    rt::WindowServices::instance().setFullScreenListener({});
    rt::setSoundOutput(nullptr);
    window.reset();
    SDL_Quit();
}

void endPerson(PersonLoop& loop) {
    emscripten_cancel_main_loop();
    const auto& request = rt::WindowServices::instance().exitRequest();
    const int status = request && !request->quitCommand ? request->status : 0;
    loop.show.reset();
    closeWindowAndSound(std::move(loop.window));
    tellPageProgramEnded(status);
}

// Shows what changed once its artwork is painted, which goes on a run of operations at a time
// over as many of the browser's frames as it takes, and the frame drawn from it, a band of
// rows at a time likewise; whether it showed. Showing needs room in the frame: a frame drawn
// too late for it shows in the next, where nothing is left to draw. Nothing sounds before a
// person can click, so the sounds wait for the first frame shown.
bool showChanges(PersonLoop& loop, rt::Deadline until) {
    const double now = emscripten_get_now();
    if (loop.waitingSince < 0) loop.waitingSince = now;
    const auto room = std::chrono::microseconds(long(std::min(loop.presentMs, kFrameBudgetMs / 2) * 1000));
    // Before the first frame there is nothing to keep smooth: it shows as soon as it is prepared.
    render::Renderer& renderer = loop.show->renderer;
    const bool prepared = loop.window->prepareFrame(renderer, loop.show->stage, until) &&
                          (!loop.soundsStarted || loop.window->drawFrame(renderer, loop.show->stage, until - room));
    const bool inTime = !loop.soundsStarted || std::chrono::steady_clock::now() < until - room;
    if (!(prepared && inTime) && emscripten_get_now() - loop.waitingSince < kLongestWaitMs) return false;
    loop.waitingSince = -1;
    const double presentStart = emscripten_get_now();
    loop.window->present(loop.show->renderer, loop.show->stage);
    // The room kept grows at once with a longer one and shrinks slowly after it.
    loop.presentMs = std::max(emscripten_get_now() - presentStart, loop.presentMs * 0.9);
    loop.drawn = rt::displayRevision();
    if (loop.movie.presented) loop.movie.presented(loop.show->renderer);
    if (!loop.soundsStarted) {
        tellPageFirstFrameShown();
        loop.soundsStarted = true;
        rt::setSoundOutput(std::make_unique<SoundDevice>());
        rt::addSounds(rt::programFolder() / "assets" / "sounds");
    }
    return true;
}

// One of the browser's frames: the person's input, what finished delivered, a tick when one
// is due, what changed shown, then background work and the preparing of what comes in what
// is left of the frame's time. While a frame waits for its artwork the display's clips wait
// with it, so that no frame of theirs is skipped.
void personFrame(void* arg) {
    PersonLoop& loop = *static_cast<PersonLoop*>(arg);
    const double start = emscripten_get_now();
    const rt::Deadline until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(long(kFrameBudgetMs * 1000));
    rt::Stage& stage = loop.show->stage;
    bool closed = false;
    for (SDL_Event e; SDL_PollEvent(&e);) handleEvent(e, stage, *loop.show->controls, *loop.window, closed);
    // What has finished is delivered once in each of the browser's frames, so that a page or a
    // library shows when it is ready, not with the display's next tick; what a completion leaves
    // for the next delivery (a screen made in one and shown in the next) runs in the next frame.
    // A frame whose input or delivery took half its time leaves what follows (the delivery, the
    // tick) to the next frame: a section entered, then its first frame, each fit a frame alone.
    const auto halfSpent = [start] { return emscripten_get_now() - start > kFrameBudgetMs / 2; };
    if (!halfSpent() && rt::backgroundWorkPending()) rt::deliverFinishedWork();
    const double frameMs = 1000.0 * rt::frameSeconds();
    const double now = emscripten_get_now();
    if (!stage.wantsTicks() || loop.waitingSince >= 0) {
        loop.nextTick = now + frameMs;
    } else if (now >= loop.nextTick && !halfSpent()) {
        stage.tickAfterDelivery();
        loop.nextTick += frameMs;
        if (loop.nextTick < now) loop.nextTick = now + frameMs;
    }
    if (rt::WindowServices::instance().exitRequest()) return endPerson(loop);
    const bool shown = loop.drawn != rt::displayRevision() && showChanges(loop, until);
    loop.window->setCursor(stage.cursor());
    if (rt::backgroundWorkPending()) rt::page::runWaitingWork(until - kRoomForAPiece, until);
    if (loop.waitingSince < 0 && loop.preparedAhead != rt::displayRevision() && !rt::backgroundWorkPending() &&
        std::chrono::steady_clock::now() < until - kRoomForAPiece &&
        !loop.window->prepareAhead(loop.show->renderer, stage, until))
        loop.preparedAhead = rt::displayRevision();
    tellPageFrameTook(emscripten_get_now() - start, shown);
}

// A driver run: the commands run in order until a `loads` must let the browser finish its
// work (page_work.h), and go on from there in the browser's next frame.
struct DriverLoop {
    Movie movie;
    std::ifstream file;
    std::unique_ptr<render::Window> window;
    std::unique_ptr<Show> show;
    std::unique_ptr<Driver> driver;
};

int endDriver(DriverLoop& loop, int status) {
    loop.driver.reset();
    loop.show.reset();
    closeWindowAndSound(std::move(loop.window));
    std::fflush(stdout);
    std::fflush(stderr);
    tellPageProgramEnded(status);
    return status;
}

void driverTurn(void* arg) {
    DriverLoop& loop = *static_cast<DriverLoop*>(arg);
    if (const auto status = loop.driver->runOn()) {
        emscripten_cancel_main_loop();
        endDriver(loop, *status);
    }
}

}  // namespace

int runForPerson(const char* program, const Options&, const Movie& movie) {
    static PersonLoop loop;
    loop.movie = movie;
    loop.window = std::make_unique<render::Window>();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 ||
        !loop.window->open(identityOf(loop.movie), int(movie.width), int(movie.height), 1)) {
        std::fprintf(stderr, "%s: the page's canvas cannot be drawn on: %s\n", program, SDL_GetError());
        closeWindowAndSound(std::move(loop.window));
        return 1;
    }
    loop.show = std::make_unique<Show>(loop.movie);
    rt::WindowServices::instance().setFullScreenListener([w = loop.window.get()](bool on) { w->setFullScreen(on); });
    if (rt::WindowServices::instance().fullScreen()) loop.window->setFullScreen(true);
    loop.drawn = rt::displayRevision() - 1;
    loop.preparedAhead = loop.drawn;
    loop.nextTick = emscripten_get_now();
    emscripten_set_main_loop_arg(personFrame, &loop, 0, false);
    return 0;
}

int runForDriver(const char* program, const Options& options, const Movie& movie) {
    static DriverLoop loop;
    loop.movie = movie;
    std::istream* in = driverScript(options, loop.file);
    if (!in) {
        tellPageProgramEnded(1);
        return 1;
    }
    if (!options.headless) {
        loop.window = std::make_unique<render::Window>();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 ||
            !loop.window->open(identityOf(loop.movie), int(movie.width), int(movie.height), 1)) {
            std::fprintf(stderr, "%s: the page's canvas cannot be drawn on: %s\n", program, SDL_GetError());
            closeWindowAndSound(std::move(loop.window));
            tellPageProgramEnded(1);
            return 1;
        }
        rt::setSoundOutput(std::make_unique<SoundDevice>());
        rt::WindowServices::instance().setFullScreenListener([w = loop.window.get()](bool on) { w->setFullScreen(on); });
    }
    rt::addSounds(rt::programFolder() / "assets" / "sounds");
    loop.show = std::make_unique<Show>(loop.movie);
    loop.driver = std::make_unique<Driver>(*in, loop.show->stage, *loop.show->controls, loop.show->renderer, [] {
        if (loop.window) loop.window->present(loop.show->renderer, loop.show->stage);
    });
    if (const auto status = loop.driver->runOn()) return endDriver(loop, *status);
    emscripten_set_main_loop_arg(driverTurn, &loop, 0, false);
    return 0;
}

}  // namespace app
