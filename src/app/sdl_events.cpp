#include "app/sdl_events.h"

#include <SDL.h>

#include "runtime/display_object.h"

namespace app {

namespace {

KeyPress keyOf(const SDL_KeyboardEvent& e) {
    return {SDL_GetKeyName(e.keysym.sym), (e.keysym.mod & KMOD_SHIFT) != 0, (e.keysym.mod & KMOD_CTRL) != 0,
            (e.keysym.mod & KMOD_ALT) != 0};
}

void handleFinger(const SDL_TouchFingerEvent& e, PointerPhase phase, Controls& controls, render::Window& window) {
    // A finger that SDL makes from the mouse is the mouse, which has been handled already.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    controls.finger(phase, static_cast<long>(e.fingerId), window.toStageFromFraction(e.x, e.y));
}

void handleMouseButton(const SDL_MouseButtonEvent& e, PointerPhase phase, Controls& controls,
                       render::Window& window) {
    if (e.button == SDL_BUTTON_LEFT) controls.mouse(phase, window.toStage(e.x, e.y), e.which == SDL_TOUCH_MOUSEID);
}

}  // namespace

void handleEvent(const SDL_Event& e, rt::Stage& stage, Controls& controls, render::Window& window, bool& closed) {
    switch (e.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_MOUSEMOTION:
            controls.mouse(PointerPhase::Move, window.toStage(e.motion.x, e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEBUTTONDOWN: handleMouseButton(e.button, PointerPhase::Down, controls, window); break;
        case SDL_MOUSEBUTTONUP: handleMouseButton(e.button, PointerPhase::Up, controls, window); break;
        case SDL_FINGERDOWN: handleFinger(e.tfinger, PointerPhase::Down, controls, window); break;
        case SDL_FINGERMOTION: handleFinger(e.tfinger, PointerPhase::Move, controls, window); break;
        case SDL_FINGERUP: handleFinger(e.tfinger, PointerPhase::Up, controls, window); break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Positive away from the user, whatever way the system turns the wheel.
            const double notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            stage.wheel(stage.pointer(), notches);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) controls.key(keyOf(e.key));
            break;
        case SDL_WINDOWEVENT:
            window.showAllAgain();
            rt::markDisplayChanged();
            break;
        default: break;
    }
}

}  // namespace app
