#include "render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace render {

Letterbox fitStage(double stageWidth, double stageHeight, double areaWidth, double areaHeight) {
    const double scale = std::min(areaWidth / stageWidth, areaHeight / stageHeight);
    // Whole-unit offsets keep the stage's edges and its pixel-aligned artwork crisp.
    return {scale, std::floor((areaWidth - stageWidth * scale) / 2), std::floor((areaHeight - stageHeight * scale) / 2)};
}

}  // namespace render
