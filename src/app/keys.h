// Keys as the program receives them: SDL's name of the key and the modifiers held.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct KeyPress {
    std::string name;  // as SDL spells it: "Tab", "PageDown", "Keypad +", "M"
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// A key as the driver writes it: modifiers joined to SDL's name of the key by "+", as in
// "Shift+Tab" or "Ctrl+Shift+=", with the name in any case ("pagedown"). Null for a key
// that SDL does not know.
std::optional<KeyPress> parseKey(std::string_view text);

}  // namespace app
