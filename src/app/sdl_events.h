// A person's input as SDL reports it, taken to the stage: the pointer, touches, the
// wheel, keys, and the window shown anew.
#pragma once

#include <SDL_events.h>

#include "app/controls.h"
#include "render/window.h"
#include "runtime/stage.h"

namespace app {

// Sets `closed` when the person closes the window.
void handleEvent(const SDL_Event& e, rt::Stage& stage, Controls& controls, render::Window& window, bool& closed);

}  // namespace app
