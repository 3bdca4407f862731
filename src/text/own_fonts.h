// Step two of constructing a clip or face that has text blocks: its own fonts, the fonts
// of its runs in the movie's font-table order, registered once the first of them (the
// check font) is available.
#pragma once

#include <vector>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "text/format.h"

namespace text {

using FontList = std::vector<FontName>;

// Registers each font of the list, in list order.
void registerOwnFonts(const FontList& fonts);

// If the check font is available, registers the clip's own fonts at once; otherwise checks
// again each time one of the clip's frames has been constructed, before the frame's action,
// and registers them as soon as it is. Call after registering the frame actions.
void registerOwnFontsWhenAvailable(rt::Clip& clip, FontList fonts);
// A face has no frames: its fonts are registered now if the check font is available.
void registerOwnFontsWhenAvailable(rt::Button& face, const FontList& fonts);

}  // namespace text
