// Selectors name an instance as a person would point at it: names joined by "/", each an
// instance name or a class name; the first is looked for anywhere in the tree, each
// further one anywhere below the one before. Of several matches the one drawn on top wins.
#pragma once

#include <string_view>

#include "runtime/display_object.h"
#include "runtime/stage.h"

namespace app {

rt::DisplayObject* select(rt::DisplayObject& root, std::string_view selector);
// The same over everything the stage shows: the program's own controls, which lie on top,
// then the root's tree.
rt::DisplayObject* selectOnStage(const rt::Stage& stage, std::string_view selector);

}  // namespace app
