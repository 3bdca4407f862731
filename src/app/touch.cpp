#include "app/touch.h"

#include <algorithm>
#include <cmath>

#include "app/paged_screens.h"

namespace app {

namespace {
double distance(rt::Point a, rt::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void Touch::down(long finger, rt::Point at) {
    at = stage_.withinReach(at);
    if (!fingers_.emplace(finger, at).second || pinching_) return;
    if (fingers_.size() == 1) {
        pointerFinger_ = finger;
        stage_.pointerDown(at);
        return;
    }
    if (!pointerFinger_ || fingers_.size() != 2) return;
    // The first finger is on a page holder: it stops dragging the page, which snaps into its
    // range as at any release, and the two fingers pinch. Elsewhere the second finger does
    // nothing.
    const long first = *pointerFinger_;
    const rt::Point firstAt = fingers_.at(first);
    rt::Clip* screen = screenOfPageHolder(stage_.targetAt(firstAt));
    if (!screen) return;
    pointerFinger_.reset();
    stage_.pointerUp(firstAt);
    beginPinch(*screen, first, finger);
}

void Touch::move(long finger, rt::Point at) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second = stage_.withinReach(at);
    if (pinching_)
        followPinch();
    else if (pointerFinger_ == finger)
        stage_.pointerMove(at);
}

void Touch::up(long finger, rt::Point at) {
    if (!fingers_.erase(finger)) return;
    if (pointerFinger_ == finger) {
        pointerFinger_.reset();
        stage_.pointerUp(at);
    }
    if (fingers_.empty()) pinching_ = false;
}

void Touch::beginPinch(rt::Clip& screen, long first, long second) {
    pinching_ = true;
    stepped_ = false;
    pinchFingers_[0] = first;
    pinchFingers_[1] = second;
    pinchScreen_ = screen.weak_from_this();
    // At least 1, since a start of 0 would make any distance count as spread.
    pinchStart_ = std::max(1.0, distance(fingers_.at(first), fingers_.at(second)));
}

void Touch::followPinch() {
    const auto a = fingers_.find(pinchFingers_[0]), b = fingers_.find(pinchFingers_[1]);
    if (stepped_ || a == fingers_.end() || b == fingers_.end()) return;
    const double now = distance(a->second, b->second);
    // From a start of 100, a distance of 130 zooms in and one of 76 zooms out.
    const bool spread = now >= pinchStart_ * kPinchFactor, closed = now <= pinchStart_ / kPinchFactor;
    if (!spread && !closed) return;
    // Set even if the screen is gone by now, so a pinch gets one step at most.
    stepped_ = true;
    if (const auto screen = pinchScreen_.lock())
        runScreenAction(stage_, static_cast<rt::Clip&>(*screen), spread ? ScreenAction::ZoomIn : ScreenAction::ZoomOut);
}

}  // namespace app
