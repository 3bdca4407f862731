// The state of a running program as JSON: the tick, full screen, cursor, the sound and
// trace logs, and the display tree with every node's fields.
#pragma once

#include <string>

#include "runtime/stage.h"

namespace app {

std::string stateDump(const rt::Stage& stage);

}  // namespace app
