// The size of the screen that a program's window will open on, asked of the display server
// before SDL's video has started (which takes a good part of a start-up), so that a first
// frame at full screen can be drawn meanwhile. It is a guess: a frame drawn at another size
// than the window turns out to have is drawn anew.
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

private:
    std::optional<SDL_Point> size_;
    void* connection_ = nullptr;
};

}  // namespace render
