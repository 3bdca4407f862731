/*
 * Registers a clip's or face's fonts once the first in the list is available. A clip that finds it
 * missing tries again from a frame listener, while a button face gets a single try.
 */
#include "text/own_fonts.h"

#include <memory>

#include "text/font_registry.h"

namespace text {

namespace {

bool registerIfCheckFontAvailable(const FontList& fonts) {
    if (fonts.empty() || !fontAvailable(fonts.front())) return false;
    registerOwnFonts(fonts);
    return true;
}

}  // namespace

void registerOwnFonts(const FontList& fonts) {
    for (const FontName& font : fonts) registerFont(font);
}

void registerOwnFontsWhenAvailable(rt::Clip& clip, FontList fonts) {
    if (registerIfCheckFontAvailable(fonts)) return;
    // Shared so that copies of the listener see one flag; once it is cleared, the listener stays
    // attached but does nothing.
    auto pending = std::make_shared<bool>(true);
    clip.addFrameListener([fonts = std::move(fonts), pending](int) {
        if (*pending && registerIfCheckFontAvailable(fonts)) *pending = false;
    });
}

void registerOwnFontsWhenAvailable(rt::Button&, const FontList& fonts) { registerIfCheckFontAvailable(fonts); }

}  // namespace text
