// The display's frame rate. A tick is one frame, so timed things (transition effects)
// advance by one frame's time per tick, on the real clock and on the driver's virtual one.
#pragma once

namespace rt {

void setFrameRate(int framesPerSecond);
int frameRate();
inline double frameSeconds() { return 1.0 / frameRate(); }

}  // namespace rt
