/*
 * Keeps one shared frame rate, at least 1 so that frameSeconds can divide.
 */
#include "runtime/frame_clock.h"

#include <algorithm>

namespace rt {

namespace {
int rate = 24;
}

void setFrameRate(int framesPerSecond) { rate = std::max(1, framesPerSecond); }
int frameRate() { return rate; }

}  // namespace rt
