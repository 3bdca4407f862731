#include "viewer/page_transitions.h"

#include <algorithm>
#include <cmath>

namespace viewer {

namespace {
// In the order in which a setting is compared with them; the place is the random number less one.
constexpr rt::Effect kEffects[] = {rt::Effect::Blinds, rt::Effect::Fade,          rt::Effect::Fly,
                                   rt::Effect::Iris,   rt::Effect::Photo,         rt::Effect::PixelDissolve,
                                   rt::Effect::Rotate, rt::Effect::Squeeze,       rt::Effect::Wipe,
                                   rt::Effect::Zoom};
}  // namespace

std::optional<rt::Effect> effectNamed(std::string_view name) {
    for (const rt::Effect effect : kEffects)
        if (name == rt::effectName(effect)) return effect;
    return std::nullopt;
}

int randomTransitionNumber(double u) { return int(std::floor(9 * u + 0.5)) + 1; }

rt::Effect effectNumbered(int number) { return kEffects[std::clamp(number, 1, 10) - 1]; }

}  // namespace viewer
