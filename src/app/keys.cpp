/*
 * Strips modifier prefixes off a key's text, then has SDL look up what is left.
 */
#include "app/keys.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace app {

namespace {
// The text must be longer than the prefix, so stripping never leaves it empty: "Shift+" alone
// stays whole.
bool startsWithModifier(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

std::optional<KeyPress> parseKey(std::string_view text) {
    KeyPress key;
    const std::array<std::pair<std::string_view, bool*>, 3> modifiers{
        {{"Shift+", &key.shift}, {"Ctrl+", &key.ctrl}, {"Alt+", &key.alt}}};
    // A "+" that ends the text is the key itself, as in "Shift++".
    for (bool found = true; found;) {
        // Another pass follows each one that stripped something, so modifiers may come in any
        // order: "Alt+Shift+A" loses "Alt+" in the first pass and "Shift+" in the second.
        found = false;
        for (const auto& [prefix, flag] : modifiers)
            if (startsWithModifier(text, prefix)) {
                *flag = true;
                text.remove_prefix(prefix.size());
                found = true;
            }
    }
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(text).c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    // Read back from the code, so "pagedown" becomes "PageDown".
    key.name = SDL_GetKeyName(code);
    return key;
}

}  // namespace app
