// The screens that turn pages with a next and a previous button, and the viewer's zoom
// tools: which of their buttons a key or a touch gesture stands for. A key or a gesture
// presses that button as a click would, so it does what the button does, and nothing
// where the button is not there, not bound, moved out of reach or covered.
#pragma once

#include "runtime/clip.h"
#include "runtime/stage.h"

namespace app {

enum class ScreenAction { Next, Previous, ZoomIn, ZoomOut, NormalView };

// Of the paged screens shown on the stage, the one drawn on top; null where there is none.
rt::Clip* pagedScreenOnTop(const rt::Stage& stage);

// The paged screen whose page holder `part` belongs to, or null.
rt::Clip* screenOfPageHolder(rt::DisplayObject* part);

// Presses the button of `screen` that stands for `action`; false where nothing was pressed.
bool runScreenAction(rt::Stage& stage, rt::Clip& screen, ScreenAction action);

}  // namespace app
