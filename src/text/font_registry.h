// The program-wide font registry. A font becomes usable by text blocks once it is
// registered; registration lasts for the life of the program, and registering a font
// again changes nothing. Fonts are opened only from the program's own font folder,
// <program folder>/assets/fonts, as font_map.txt there names them.
#pragma once

#include "text/font_face.h"
#include "text/format.h"

namespace text {

// The faces that draw one registered font: characters the first lacks come from the
// fallback, when there is one.
struct FontSet {
    const FontFace* primary = nullptr;
    const FontFace* fallback = nullptr;
};

// Whether the font could be registered now: the map names it and its file opens.
bool fontAvailable(const FontName& font);
// Registers the font. A font whose file is missing or unreadable is reported by one trace
// line naming the family and the file, and its blocks show nothing; a file that several
// fonts share is reported once.
void registerFont(const FontName& font);
bool fontRegistered(const FontName& font);
// Counts the fonts registered so far: a text drawn before a registration may look
// different after it.
unsigned long fontRegistrations();

// The faces of a registered font, or null when the font is not registered.
const FontSet* registeredFont(const FontName& font);
// Counts registrations, so that layouts made before one are made again.
unsigned long fontRegistryRevision();

}  // namespace text
