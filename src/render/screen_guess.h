// The size of the screen that a program's window will open on, asked of the display server
// before SDL's video has started (which takes a good part of a start-up), so that a first
// frame at full screen can be drawn meanwhile. It is a guess: a frame drawn at another size
// than the window turns out to have is drawn anew.
//
// And the display's scale, which SDL does not tell on X11, where a window is sized in the
// screen's pixels: desktops set it as Xft.dpi in the X resource database (192 for a scale
// of two), which is what toolkits size their windows and text by. The screen's physical
// size is not asked: X servers commonly report 96 dots an inch whatever the screen, and
// monitors, projectors and televisions give sizes that say little.
#pragma once

#include <SDL_rect.h>

#include <optional>

namespace render {

class ScreenGuess {
public:
    // Asks the display server named by the environment, where the system has one to ask,
    // on a connection of its own. Any thread, but not while another connection is being
    // opened (SDL's start): libXau looks up the authority file in one buffer for the process.
    ScreenGuess();
    // The connection stays open until then: a display server that loses its last client
    // resets itself, which the next connection, SDL's, would have to wait for.
    ~ScreenGuess();
    ScreenGuess(const ScreenGuess&) = delete;
    ScreenGuess& operator=(const ScreenGuess&) = delete;

    // The primary screen's pixel size; nothing where it could not be told.
    const std::optional<SDL_Point>& size() const { return size_; }
    // Pixels to a point at the display's scale: Xft.dpi over 96, and 1 where none is set.
    // Never below 1: the stage at its own size is the smallest that reads well.
    double scale() const { return scale_; }

private:
    std::optional<SDL_Point> size_;
    double scale_ = 1;
    void* connection_ = nullptr;
};

}  // namespace render
