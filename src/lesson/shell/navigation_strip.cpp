#include "lesson/shell/navigation_strip.h"

#include <array>

#include "lesson/shell/faces.h"
#include "runtime/shape.h"

namespace lesson {

namespace {

struct StripData {
    const char* symbol;
    int frames;
    const char* backName;
    Face backFace;
    const char* backLabel;
    const char* otherName;
};

constexpr std::array<StripData, 4> kStrips{{
    {"Symbol11_19", 10, "button_8", Face::Symbol12_20, "rr", "button_7"},
    {"Symbol16_53", 11, "button_9", Face::Symbol18_54, "rr1", "button_11"},
    {"Symbol35_58", 11, "button_15", Face::Symbol36_59, "rr2", "button_12"},
    {"Symbol39_65", 15, "button_14", Face::Symbol40_66, "rr3", "tt"},
}};

// The plate rises this far from below into its place as it fades in.
constexpr double kRise = 22;
// Where the emblem's centre and the back button's corner stand on the plate.
constexpr rt::Point kEmblemCentre{26, 26};
constexpr rt::Point kBackAt{44, 0};

const StripData& data(StripClip which) { return kStrips[static_cast<std::size_t>(which)]; }

rt::Transform risen(rt::Point at, double alpha = 1, double rotation = 0) {
    return {at.x, at.y, 1, 1, rotation, alpha};
}

}  // namespace

NavigationStrip::NavigationStrip(StripClip which) : rt::Clip(data(which).symbol, data(which).frames) {
    const StripData& d = data(which);
    backLabel_ = d.backLabel;
    const int last = d.frames;
    addFrameAction(last, [this] { bindBackAndStop(); });

    // Plate and back button rise together; the emblem rolls in a little behind them.
    const int risenBy = last - 2;
    place({1, last}, [] { return std::make_shared<rt::Shape>("art/strip_plate.drawing", rt::Rect{0, 0, 200, 56}); })
        .key(1, risen({0, kRise}, 0))
        .key(risenBy, risen({0, 0}));
    place(other, d.otherName, {1, last}, [] { return makeStripEmblem(); })
        .key(1, risen({kEmblemCentre.x, kEmblemCentre.y + kRise}, 0, -120))
        .key(3, risen({kEmblemCentre.x, kEmblemCentre.y + kRise}, 0, -120))
        .key(last - 1, risen(kEmblemCentre));
    const Face face = d.backFace;
    place(back, d.backName, {1, last}, [face] { return makeButton(face); })
        .key(1, risen({kBackAt.x, kBackAt.y + kRise}, 0))
        .key(risenBy, risen(kBackAt));
}

void NavigationStrip::bindBackAndStop() {
    back->onClick(this, &NavigationStrip::goBack);
    stop();
}

void NavigationStrip::goBack() {
    // With no root clip the click does nothing.
    if (rt::Clip* root = movieRoot()) root->gotoAndPlay(backLabel_);
}

}  // namespace lesson
