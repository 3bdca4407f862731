/*
 * Routes keys, touches and mouse events to the stage, the window services or the paged screen on
 * top. A key is tried against the program-wide keys first and then against a table of screen
 * actions, where the first matching name ends the search. Touches go through the touch handler,
 * and mouse events that stem from a touch are dropped, so one gesture isn't handled twice.
 */
#include "app/controls.h"

#include <array>
#include <string_view>

#include "app/paged_screens.h"
#include "runtime/button.h"
#include "runtime/sound.h"
#include "runtime/window_services.h"

namespace app {

namespace {

struct ScreenKey {
    std::string_view name;
    ScreenAction action;
};

// Names are compared exactly, so each key of the number pad needs its own entry beside the main
// one.
constexpr std::array<ScreenKey, 12> kScreenKeys{{
    {"PageDown", ScreenAction::Next},
    {"Space", ScreenAction::Next},
    {"Left", ScreenAction::Next},
    {"PageUp", ScreenAction::Previous},
    {"Right", ScreenAction::Previous},
    {"+", ScreenAction::ZoomIn},
    {"=", ScreenAction::ZoomIn},  // the key that carries + on most keyboards
    {"Keypad +", ScreenAction::ZoomIn},
    {"-", ScreenAction::ZoomOut},
    {"Keypad -", ScreenAction::ZoomOut},
    {"0", ScreenAction::NormalView},
    {"Keypad 0", ScreenAction::NormalView},
}};

}  // namespace

// Without a speaker, speaker_ stays null and no overlay is set; toggleMute then switches the sound
// state directly.
Controls::Controls(rt::Stage& stage, bool speaker) : stage_(stage), touch_(stage) {
    if (!speaker) return;
    speaker_ = SpeakerButton::make();
    stage_.setOverlay(makeProgramControls(speaker_));
}

void Controls::toggleMute() {
    if (speaker_)
        speaker_->toggle();
    else
        rt::setSoundsMuted(!rt::soundsMuted());
}

void Controls::key(const KeyPress& key) {
    auto& services = rt::WindowServices::instance();
    // A view into the caller's key name, valid only for the length of this call.
    const std::string_view name = key.name;
    // Keys held with Ctrl or Alt belong to the system and the window manager.
    if (key.ctrl || key.alt) return;
    if (name == "Escape") return services.setFullScreen(false);
    if (name == "F11") return services.setFullScreen(!services.fullScreen());
    if (name == "M") return toggleMute();
    if (name == "Tab") return stage_.moveFocus(key.shift);
    if (name == "Return" || name == "Keypad Enter") {
        // With nothing focused, Enter does nothing and isn't passed on to the screen keys.
        if (rt::Button* button = stage_.focused()) stage_.pressButton(*button);
        return;
    }
    for (const ScreenKey& screenKey : kScreenKeys)
        if (screenKey.name == name) {
            // The key counts as handled even when no paged screen is showing; it is then simply
            // ignored.
            if (rt::Clip* screen = pagedScreenOnTop(stage_)) runScreenAction(stage_, *screen, screenKey.action);
            return;
        }
}

void Controls::finger(PointerPhase phase, long finger, rt::Point at) {
    switch (phase) {
        case PointerPhase::Down: return touch_.down(finger, at);
        case PointerPhase::Move: return touch_.move(finger, at);
        case PointerPhase::Up: return touch_.up(finger, at);
    }
}

void Controls::mouse(PointerPhase phase, rt::Point at, bool fromTouch) {
    if (fromTouch) return;
    switch (phase) {
        case PointerPhase::Down: return stage_.pointerDown(at);
        case PointerPhase::Move: return stage_.pointerMove(at);
        case PointerPhase::Up: return stage_.pointerUp(at);
    }
}

}  // namespace app
