#include "app/run_modes.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "app/controls.h"
#include "app/echo.h"
#include "app/options.h"
#include "app/sdl_events.h"
#include "app/show.h"
#include "app/sound_device.h"
#include "render/renderer.h"
#include "render/screen_guess.h"
#include "render/window.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "runtime/window_services.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Between frames, while no background work is pending, what the coming frames will likely
// draw is prepared in slices of about this long, each ending this long before the next tick
// at the latest, so that input and frames wait for a slice at most.
constexpr auto kAheadSlice = std::chrono::milliseconds(3);
constexpr auto kAheadMargin = std::chrono::milliseconds(2);

// The person at the window: real time at the frame rate while anything plays, and a sleep
// until the next input while nothing does. `afterFirstFrame` runs once the first frame is
// on the window.
int runWindow(rt::Stage& stage, Controls& controls, render::Renderer& renderer, render::Window& window,
              const Movie& movie, int fps, std::function<void()> afterFirstFrame) {
    const auto frame = std::chrono::nanoseconds(1'000'000'000 / fps);
    auto nextTick = Clock::now() + frame;
    // Finished background work wakes the loop, which delivers it at once: a page, a raster
    // or a library arrives when it is ready, not with the next frame.
    static const Uint32 completionReady = SDL_RegisterEvents(1);
    rt::setCompletionReadyListener([] {
        SDL_Event wake{};
        wake.type = completionReady;
        SDL_PushEvent(&wake);
    });
    unsigned long drawn = rt::displayRevision() - 1;
    unsigned long preparedAhead = drawn;  // the display's revision once nothing was left to prepare
    bool closed = false;
    while (!closed && !rt::WindowServices::instance().exitRequest()) {
        if (drawn != rt::displayRevision()) {
            window.present(renderer, stage);
            drawn = rt::displayRevision();
            if (movie.presented) movie.presented(renderer);
            if (afterFirstFrame) std::exchange(afterFirstFrame, {})();
        }
        window.setCursor(stage.cursor());
        // Only while no load or raster is on its way: what is asked for comes first.
        bool aheadLeft = false;
        if (preparedAhead != rt::displayRevision() && !rt::backgroundWorkPending()) {
            const auto now = Clock::now();
            const auto until = stage.wantsTicks() ? std::min(now + kAheadSlice, nextTick - kAheadMargin) : now + kAheadSlice;
            if (until > now) {
                aheadLeft = window.prepareAhead(renderer, stage, until);
                if (!aheadLeft) preparedAhead = rt::displayRevision();
            }
        }
        SDL_Event e;
        bool got;
        if (aheadLeft) {
            got = SDL_PollEvent(&e);
        } else if (stage.wantsTicks()) {
            // Rounded up: a wait rounded down to nothing would poll, again and again, for the
            // last fraction of a millisecond before each frame.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now());
            got = SDL_WaitEventTimeout(&e, static_cast<int>(std::max<long>(0, wait.count())));
        } else {
            got = SDL_WaitEvent(&e);
            nextTick = Clock::now() + frame;
        }
        bool delivery = false;
        if (got) {
            do {
                if (e.type == completionReady)
                    delivery = true;
                else
                    handleEvent(e, stage, controls, window, closed);
            } while (SDL_PollEvent(&e));
        }
        if (delivery) rt::deliverFinishedWork();
        const auto now = Clock::now();
        if (stage.wantsTicks() && now >= nextTick) {
            stage.tick();
            nextTick += frame;
            if (nextTick < now) nextTick = now + frame;
        }
    }
    rt::setCompletionReadyListener({});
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

void sayNoDisplay(const char* program, const std::string& why) {
    std::fprintf(stderr, "%s: no display found (%s); run it with --headless to work it without one\n", program,
                 why.empty() ? "the window cannot be opened" : why.c_str());
}

// Lets go of the window and the sound device, then of SDL once the background work is done.
void closeWindowAndSound(std::unique_ptr<render::Window> window) {
    rt::WindowServices::instance().setFullScreenListener({});
    rt::setSoundOutput(nullptr);
    window.reset();
    rt::waitForBackgroundWork();
    SDL_Quit();
}

}  // namespace

// The window's size, which the main thread learns once SDL has started, waited for by the
// thread that builds the show. That thread owns the show meanwhile, so it delivers the show's
// background work as it finishes: a library checked or a page read while SDL starts is then
// in the first frame, rather than waiting for the window's loop.
class FrameSizeWait {
public:
    // Main thread.
    void tell(SDL_Point size) {
        {
            std::lock_guard lock(mutex_);
            size_ = size;
        }
        changed_.notify_one();
    }

    // The show's thread.
    SDL_Point await() {
        rt::setCompletionReadyListener([this] {
            {
                std::lock_guard lock(mutex_);
                workReady_ = true;
            }
            changed_.notify_one();
        });
        std::unique_lock lock(mutex_);
        while (!size_) {
            changed_.wait(lock, [this] { return size_ || workReady_; });
            if (size_) break;
            workReady_ = false;
            lock.unlock();
            rt::deliverFinishedWork();
            lock.lock();
        }
        lock.unlock();
        rt::setCompletionReadyListener({});
        return *size_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<SDL_Point> size_;
    bool workReady_ = false;
};

// The person at a window. SDL's start, the window's opening and a window manager's answer
// to full screen take about as long as building the show and drawing its first frame, so a
// second thread does those meanwhile, at the size the window will have, and the first
// present only copies that frame out. A show that starts full screen is drawn at once at
// the screen's size as the display server tells it; one in a window, once SDL tells the
// window's size. The main thread touches nothing of the show until that thread has ended;
// the show's first frame may ask for full screen before there is a window, which takes the
// request up once it is open.
//
// The screen's size is asked on the main thread, before SDL starts: two connections to the
// display server must not be opened at once, since opening one looks up the authority file
// in a buffer that libXau keeps for the whole process. Asking takes under a millisecond.
int runForPerson(const char* program, const Options& options, const Movie& movie) {
    std::unique_ptr<Show> show;
    render::RetainedFrame firstFrame;
    std::promise<void> built;
    std::promise<std::optional<SDL_Point>> screenSize;
    FrameSizeWait frameSize;  // none where there is no window to draw for
    std::thread builder([&, screenKnown = screenSize.get_future()]() mutable {
        show = std::make_unique<Show>(movie);
        const bool fullScreen = rt::WindowServices::instance().fullScreen();
        built.set_value();
        const std::optional<SDL_Point> screen = screenKnown.get();
        const SDL_Point size = fullScreen && screen ? *screen : frameSize.await();
        if (size.x > 0 && size.y > 0) firstFrame.draw(show->renderer, show->stage, size.x, size.y);
    });
    auto guess = std::make_unique<render::ScreenGuess>();
    screenSize.set_value(guess->size());
    const double scale = guess->scale();
    std::string why;
    const bool displayed = displayFound(why);
    built.get_future().wait();
    guess.reset();
    const bool fullScreen = rt::WindowServices::instance().fullScreen();
    const int width = int(movie.width), height = int(movie.height);
    frameSize.tell(displayed ? render::Window::firstFrameSize(width, height, scale, fullScreen) : SDL_Point{0, 0});
    auto window = std::make_unique<render::Window>();
    const bool opened = displayed && window->open(identityOf(movie), width, height, scale, fullScreen);
    builder.join();
    if (!opened) {
        show.reset();
        sayNoDisplay(program, why);
        closeWindowAndSound(std::move(window));
        return 1;
    }
    rt::WindowServices::instance().setFullScreenListener([w = window.get()](bool on) { w->setFullScreen(on); });
    window->adoptFrame(std::move(firstFrame));
    // Nothing sounds before a person can click, so the sounds wait for the first frame, and
    // so does the window's icon.
    const int status = runWindow(show->stage, *show->controls, show->renderer, *window, movie, options.fps, [&] {
        window->showIcon();
        rt::setSoundOutput(std::make_unique<SoundDevice>());
        rt::addSounds(rt::programFolder() / "assets" / "sounds");
    });
    show.reset();
    closeWindowAndSound(std::move(window));
    return status;
}

// Driver commands, offscreen or in a window: everything in order on the main thread.
int runForDriver(const char* program, const Options& options, const Movie& movie) {
    std::ifstream file;
    std::istream* in = driverScript(options, file);
    if (!in) return 1;
    std::unique_ptr<render::Window> window;
    if (!options.headless) {
        const render::ScreenGuess guess;  // open until SDL's own connection is
        std::string why;
        if (displayFound(why)) {
            window = std::make_unique<render::Window>();
            if (window->open(identityOf(movie), int(movie.width), int(movie.height), guess.scale()))
                window->showIcon();
            else
                window.reset();
        }
        if (!window) {
            sayNoDisplay(program, why);
            SDL_Quit();
            return 1;
        }
        rt::setSoundOutput(std::make_unique<SoundDevice>());
    }
    rt::addSounds(rt::programFolder() / "assets" / "sounds");
    if (window)
        rt::WindowServices::instance().setFullScreenListener([w = window.get()](bool on) { w->setFullScreen(on); });
    int status;
    {
        Show show(movie);
        status = runDriver(*in, show.stage, *show.controls, show.renderer, window.get());
    }
    closeWindowAndSound(std::move(window));
    return status;
}

}  // namespace app
