#include "viewer/startup/loading_animation.h"

#include "runtime/clip.h"
#include "runtime/shape.h"

namespace viewer {

namespace {
constexpr int kFramesPerTurn = 48;
constexpr rt::Rect kRing{-32, -32, 64, 64};
}  // namespace

rt::DisplayObject::Ptr makeLoadingAnimation() {
    auto animation = std::make_shared<rt::Clip>("LoadingAnimation", kFramesPerTurn);
    const double lastAngle = 360.0 * (kFramesPerTurn - 1) / kFramesPerTurn;
    animation->place({1, kFramesPerTurn}, [] { return std::make_shared<rt::Shape>("art/viewer_loading.drawing", kRing); })
        .key(1, {400, 300, 1, 1, 0}, rt::Ease::Linear)
        .key(kFramesPerTurn, {400, 300, 1, 1, lastAngle}, rt::Ease::Linear);
    return animation;
}

}  // namespace viewer
