// Fitting the stage into a window: as large as fits with its aspect kept, centred, the
// rest left to bars.
#pragma once

#include "runtime/geometry.h"

namespace render {

struct Letterbox {
    double scale;
    double x;  // where the stage's top left corner lands, in whole units of the area
    double y;

    rt::Matrix stageToArea() const { return {scale, 0, 0, scale, x, y}; }
};

Letterbox fitStage(double stageWidth, double stageHeight, double areaWidth, double areaHeight);

}  // namespace render
