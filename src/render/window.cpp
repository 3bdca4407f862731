#include "render/window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "render/desktop_window.h"
#include "render/letterbox.h"
#include "render/window_copy.h"
#include "render/window_icon.h"
#include "render/window_manager.h"
#include "runtime/trace.h"

namespace render {

namespace {

// The window's first size: the stage's own at the display's scale, or smaller with the
// same aspect where the screen has less room.
SDL_Point firstWindowSize(int stageWidth, int stageHeight, double displayScale) {
    SDL_Rect usable;
    double scale = displayScale;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = std::min(scale, fitStage(stageWidth, stageHeight, usable.w, usable.h).scale);
    return {int(std::lround(stageWidth * scale)), int(std::lround(stageHeight * scale))};
}

bool coversItsScreen(SDL_Window* window) {
    SDL_Rect screen;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) == 0 && w == screen.w &&
           h == screen.h;
}

// Makes the surface of a window not shown yet, at the size it will show at, and writes each
// page of its pixels once on threads side by side while the window maps: the first write
// into each page of a new surface is a fault, 3 ms of the first present for 1920 x 1080 on
// four threads, which then only copies.
std::thread meetSurfacePages(SDL_Window* window) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return {};
    auto* pixels = static_cast<unsigned char*>(target->pixels);
    const std::size_t bytes = std::size_t(target->pitch) * std::size_t(target->h);
    return std::thread([pixels, bytes] {
        constexpr std::size_t kPage = 4096;
        const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostCopyThreads);
        const auto meet = [&](int part) {
            volatile unsigned char* at = pixels;
            for (std::size_t i = bytes * part / threads; i < bytes * (part + 1) / threads; i += kPage) at[i] = 0;
        };
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t) helpers.emplace_back(meet, t);
        meet(0);
        for (std::thread& t : helpers) t.join();
    });
}

// Moves and sizes the window, asking only for what changes: SDL waits a moment after each
// request to see whether a manager changed it otherwise.
void place(SDL_Window* window, const SDL_Rect& r) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    if (x != r.x || y != r.y) SDL_SetWindowPosition(window, r.x, r.y);
    SDL_GetWindowSize(window, &w, &h);
    if (w != r.w || h != r.h) SDL_SetWindowSize(window, r.w, r.h);
}

}  // namespace

Window::~Window() {
    if (!window_) return;
    if (texture_) SDL_DestroyTexture(texture_);
    if (presenter_) SDL_DestroyRenderer(presenter_);
    SDL_FreeCursor(arrow_);
    SDL_FreeCursor(hand_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowIdentity& identity, int stageWidth, int stageHeight, double scale, bool fullScreen) {
    // Without this SDL first tries an OpenGL context for the window surface, which costs a
    // software GL's start-up where there is no GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // On Windows the program draws the screen's own pixels at any scale set there, instead
    // of drawing fewer that the system then stretches.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        rt::trace(std::string("No window: ") + SDL_GetError());
        return false;
    }
    const SDL_Point size = firstWindowSize(stageWidth, stageHeight, scale);
    // A window that starts full screen where the manager can be asked for that before the
    // window maps, or where none runs, is made at the screen's size from the start: its
    // surface is made and met while it maps, and without a manager it covers the screen at once.
    SDL_Rect screen{};
    const bool atScreenSize = fullScreen && canAskFullScreenOnMapping() && SDL_GetDisplayBounds(0, &screen) == 0;
    const SDL_Rect first =
        atScreenSize ? screen : SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y};
    // Hidden until it carries what the desktop reads when a window first shows.
    window_ = SDL_CreateWindow(identity.title.c_str(), first.x, first.y, first.w, first.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        rt::trace(std::string("No window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    startupId_ = identifyWindow(window_, identity);
    iconFile_ = identity.icon;
    // However small a person makes the window, the stage stays large enough to see. Set
    // before it shows: on a window shown full screen, SDL then sized it anew and waited a
    // tenth of a second for the manager.
    SDL_SetWindowMinimumSize(window_, int(stageWidth * scale / 4), int(stageHeight * scale / 4));
    managed_ = windowManagerRuns(window_);
    if (atScreenSize) {
        // Leaving full screen, it goes back to its own size, centred.
        windowed_ = {screen.x + (screen.w - size.x) / 2, screen.y + (screen.h - size.y) / 2, size.x, size.y};
        if (managed_)
            mappedFullScreen_ = askFullScreenOnMapping(window_);
        else
            coveringScreen_ = true;
    }
    std::thread warming = atScreenSize ? meetSurfacePages(window_) : std::thread();
    SDL_ShowWindow(window_);
    if (warming.joinable()) warming.join();
    // The manager sized the window before it mapped it: SDL takes that size from the events.
    // One that did not is asked the usual way.
    if (mappedFullScreen_) {
        SDL_PumpEvents();
        mappedFullScreen_ = coversItsScreen(window_);
    }
    stageWidth_ = stageWidth;
    stageHeight_ = stageHeight;
    int points = 0, pixels = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    SDL_GetWindowSizeInPixels(window_, &pixels, nullptr);
    if (pixels > points) {
        presenter_ = SDL_CreateRenderer(window_, -1, 0);
        if (!presenter_) rt::trace(std::string("High-DPI drawing falls back to the window's points: ") + SDL_GetError());
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (fullScreen && !mappedFullScreen_ && !coveringScreen_) setFullScreen(true);
    return true;
}

void Window::showIcon() {
    if (!window_ || iconFile_.empty()) return;
    std::string error;
    if (const SdlSurfaceHandle icon = readWindowIcon(std::exchange(iconFile_, {}), error))
        SDL_SetWindowIcon(window_, icon.get());
    else
        rt::trace("The window has no icon: " + error);
}

SDL_Point Window::firstFrameSize(int stageWidth, int stageHeight, double scale, bool fullScreen) {
    if (!fullScreen) return firstWindowSize(stageWidth, stageHeight, scale);
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) != 0) return {0, 0};
    return {screen.w, screen.h};
}

void Window::adoptFrame(RetainedFrame frame) {
    frame_ = std::move(frame);
    unshown_ = true;
}

void Window::setFullScreen(bool on) {
    if (!window_) return;
    if (mappedFullScreen_) {
        if (on) return;
        askToLeaveFullScreen(window_);
        mappedFullScreen_ = false;
        place(window_, windowed_);
        return;
    }
    if (managed_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    // Nobody would answer SDL's request, which polls for a tenth of a second for an answer:
    // without a manager the window has no frame, and covering the screen is full screen.
    if (on == coveringScreen_) return;
    if (on) {
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        place(window_, screen);
    } else {
        place(window_, windowed_);
    }
    coveringScreen_ = on;
}

void Window::present(Renderer& renderer, const rt::Stage& stage) {
    if (!window_) return;
    if (presenter_)
        presentTexture(renderer, stage);
    else
        presentSurface(renderer, stage);
    if (!startupId_.empty()) completeStartup(window_, std::exchange(startupId_, {}));
}

void Window::presentSurface(Renderer& renderer, const rt::Stage& stage) {
    // The window surface is made anew after a resize, at the window's size, which on this
    // path is its pixel size.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) {
        if (!surfaceFailureTraced_) rt::trace(std::string("Window cannot be drawn: ") + SDL_GetError());
        surfaceFailureTraced_ = true;
        return;
    }
    surfaceFailureTraced_ = false;
    // Only what changed is drawn, and only that is copied to the window and shown.
    std::vector<PixelRect> damage = frame_.draw(renderer, stage, target->w, target->h);
    if (unshown_) damage = {{0, 0, target->w, target->h}};
    unshown_ = false;
    if (damage.empty()) return;

    showFrameRects(window_, target, frame_.surface(), damage);
}

// The changed rectangles go up into a texture of the window's pixels, which is shown whole.
void Window::presentTexture(Renderer& renderer, const rt::Stage& stage) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(presenter_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    std::vector<PixelRect> damage = frame_.draw(renderer, stage, width, height);
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) {
            if (!surfaceFailureTraced_) rt::trace(std::string("Window cannot be drawn: ") + SDL_GetError());
            surfaceFailureTraced_ = true;
            return;
        }
        textureWidth_ = width;
        textureHeight_ = height;
        damage = {{0, 0, width, height}};  // a new texture holds nothing yet
    }
    if (unshown_) damage = {{0, 0, width, height}};
    unshown_ = false;
    if (damage.empty()) return;
    const unsigned char* pixels = cairo_image_surface_get_data(frame_.surface());
    const int stride = cairo_image_surface_get_stride(frame_.surface());
    for (const PixelRect& r : damage) {
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(texture_, &rect, pixels + std::ptrdiff_t(r.y) * stride + r.x * 4, stride);
    }
    SDL_RenderCopy(presenter_, texture_, nullptr, nullptr);
    SDL_RenderPresent(presenter_);
}

bool Window::prepareAhead(Renderer& renderer, const rt::Stage& stage, std::chrono::steady_clock::time_point deadline) {
    cairo_surface_t* frame = frame_.surface();
    if (!frame) return false;
    return renderer.prepareAhead(stage, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame),
                                 deadline);
}

SDL_Point Window::presentSize() const {
    SDL_Point size{0, 0};
    if (presenter_) {
        if (SDL_GetRendererOutputSize(presenter_, &size.x, &size.y) != 0) return {0, 0};
    } else if (SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : nullptr) {
        size = {target->w, target->h};
    }
    return size;
}

bool Window::drawFrame(Renderer& renderer, const rt::Stage& stage, std::chrono::steady_clock::time_point deadline) {
    const SDL_Point size = presentSize();
    if (size.x <= 0 || size.y <= 0) return true;
    return frame_.drawUntil(renderer, stage, size.x, size.y, deadline);
}

bool Window::prepareFrame(Renderer& renderer, const rt::Stage& stage, std::chrono::steady_clock::time_point deadline) {
    cairo_surface_t* frame = frame_.surface();
    if (!frame) return true;
    return renderer.prepareFrame(stage, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame),
                                 deadline);
}

rt::Point Window::toStage(double windowX, double windowY) const {
    if (!window_) return {windowX, windowY};
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Letterbox fit = fitStage(stageWidth_, stageHeight_, width, height);
    return fit.stageToArea().inverted().map({windowX, windowY});
}

rt::Point Window::toStageFromFraction(double x, double y) const {
    int width = 0, height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
    return toStage(x * width, y * height);
}

void Window::setCursor(rt::Cursor cursor) {
    SDL_Cursor* wanted = cursor == rt::Cursor::Hand ? hand_ : arrow_;
    if (!wanted || wanted == shown_) return;
    SDL_SetCursor(wanted);
    shown_ = wanted;
}

}  // namespace render
