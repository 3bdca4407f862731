// The artwork faces of the main screen's buttons: a plate for each of the up, over and
// down states, a hit area covering the whole plate, and the button's icon on every state.
#pragma once

#include <memory>
#include <string>

#include "runtime/button.h"

namespace lesson {

// A menu button of the given symbol name wearing the menu plate and `icon` (an artwork file).
std::shared_ptr<rt::Button> makeMenuButton(std::string symbol, const std::string& icon);
std::shared_ptr<rt::Button> makeExitButton();
std::shared_ptr<rt::Button> makeHomeButton();

}  // namespace lesson
