// The window that shows the stage: scaled to fit with its aspect kept, dark bars beside it,
// drawn at the window's own pixel size. It is presented through the window surface, which
// needs no GPU; where the screen has more pixels than the window has points (a high-DPI
// screen), whose surface SDL would make at the points and the system stretch, through a
// renderer and a texture of the window's pixels instead.
#pragma once

#include <chrono>
#include <string>

#include "render/cairo_handles.h"
#include "render/desktop_window.h"
#include "render/renderer.h"
#include "render/retained_frame.h"
#include "runtime/geometry.h"
#include "runtime/stage.h"

#include <SDL_rect.h>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Renderer;
struct SDL_Texture;

namespace render {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a resizable window for a stage of this size, at the display's `scale` (pixels
    // to a point, ScreenGuess::scale), as large as that where the screen has room, and full
    // screen from the start where `fullScreen` says so. Returns false, and says why on the
    // trace, when there is no display. The icon waits for `showIcon`.
    bool open(const WindowIdentity& identity, int stageWidth, int stageHeight, double scale, bool fullScreen = false);
    // Gives the open window its icon, once: a window manager that maps a window with one
    // reads and scales the icon first, which held the first frame about a millisecond, so a
    // person's window takes it once its first frame shows. An icon that cannot be read is
    // one trace line; the window goes on without it.
    void showIcon();

    // The pixel size of the window that `open` makes for a stage of this size, or of the
    // screen where it is to show full screen: what its first frame can be drawn at before
    // it opens. Needs SDL's video started; zero where the screen is not known.
    static SDL_Point firstFrameSize(int stageWidth, int stageHeight, double scale, bool fullScreen);
    // Takes a frame drawn before the window opened; the first present shows all of it,
    // drawing only what changed since, or all of it anew where the window's size differs.
    void adoptFrame(RetainedFrame frame);

    // Full screen on the desktop's own resolution, or back to a window.
    void setFullScreen(bool on);

    // Draws what changed on the stage since the last present and shows it.
    void present(Renderer& renderer, const rt::Stage& stage);
    // Prepares until `deadline` what the coming frames are likely to draw at the window's
    // size (Renderer::prepareAhead); whether anything may be left.
    bool prepareAhead(Renderer& renderer, const rt::Stage& stage, std::chrono::steady_clock::time_point deadline);
    // Paints until `deadline`, in pieces where the system paints so (band_plan.h), the artwork
    // that the next present will draw and that is not painted yet, so that the present waits
    // for none of it (Renderer::prepareFrame); whether all is painted.
    bool prepareFrame(Renderer& renderer, const rt::Stage& stage, std::chrono::steady_clock::time_point deadline);
    // Draws until `deadline`, a band of rows at a time, what the next present is to show
    // (RetainedFrame::drawUntil), so that the present mostly only shows it; whether all is drawn.
    bool drawFrame(Renderer& renderer, const rt::Stage& stage, std::chrono::steady_clock::time_point deadline);
    // The next present shows the whole kept frame again: after the system showed the
    // window anew, which may have lost what it showed.
    void showAllAgain() { unshown_ = true; }

    // The stage point under a point in SDL's mouse coordinates of this window.
    rt::Point toStage(double windowX, double windowY) const;
    // The stage point under a touch, which SDL gives as fractions of the window's size.
    rt::Point toStageFromFraction(double x, double y) const;

    void setCursor(rt::Cursor cursor);

    SDL_Window* handle() const { return window_; }

private:
    // The pixel size that the next present draws the frame at; zero where it cannot be drawn.
    SDL_Point presentSize() const;
    void presentSurface(Renderer& renderer, const rt::Stage& stage);
    void presentTexture(Renderer& renderer, const rt::Stage& stage);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* presenter_ = nullptr;  // on a high-DPI screen only
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* shown_ = nullptr;
    bool managed_ = true;  // a window manager answers requests for full screen
    bool mappedFullScreen_ = false;  // full screen since it first showed, which SDL does not know
    bool coveringScreen_ = false;
    SDL_Rect windowed_{};  // where the window was before it covered the screen
    double stageWidth_ = 0;
    double stageHeight_ = 0;
    RetainedFrame frame_;
    bool unshown_ = false;  // the kept frame is not all on the window
    bool surfaceFailureTraced_ = false;
    std::string startupId_;  // the launch that ends once the first frame shows; empty for none
    std::filesystem::path iconFile_;  // the icon that `showIcon` gives the window
};

}  // namespace render
