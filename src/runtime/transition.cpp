/*
 * Runs timed effects whose state lives in each object's transition_, while a shared list of weak
 * pointers records which objects to advance. Starting an effect fills both, and advanceTransitions
 * ages the effects and clears both at the end.
 */
#include "runtime/transition.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/random.h"

namespace rt {

namespace {
// The objects that effects were started on, while the effects run.
std::vector<std::weak_ptr<DisplayObject>>& running() {
    // Never deleted, so the list stays usable while other statics are destroyed at exit.
    static auto* const objects = new std::vector<std::weak_ptr<DisplayObject>>;
    return *objects;
}
}  // namespace

const char* effectName(Effect effect) {
    switch (effect) {
        case Effect::Blinds: return "Blinds";
        case Effect::Fade: return "Fade";
        case Effect::Fly: return "Fly";
        case Effect::Iris: return "Iris";
        case Effect::Photo: return "Photo";
        case Effect::PixelDissolve: return "PixelDissolve";
        case Effect::Rotate: return "Rotate";
        case Effect::Squeeze: return "Squeeze";
        case Effect::Wipe: return "Wipe";
        case Effect::Zoom: return "Zoom";
    }
    return "?";
}

// A duration of zero counts as done. Half a second into a two-second Out effect, done is 0.25 and
// 0.75 of the target shows.
double Transition::shown() const {
    const double done = duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
    return direction == Direction::In ? done : 1 - done;
}

void DisplayObject::startTransition(Effect effect, Direction direction, double seconds) {
    const bool wasRunning = transition_.has_value();
    transition_ = Transition{effect, direction, seconds, 0, randomBits()};
    // A restart replaces the effect but keeps its list entry; a second entry would age it twice a
    // frame.
    if (!wasRunning) running().push_back(weak_from_this());
    markDisplayChanged();
}

void advanceTransitions(double seconds) {
    auto& objects = running();
    // The predicate also does the ageing, and returns true for entries to drop, including those
    // whose object is gone.
    std::erase_if(objects, [seconds](const std::weak_ptr<DisplayObject>& weak) {
        const auto object = weak.lock();
        if (!object || !object->transition_) return true;
        Transition& t = *object->transition_;
        t.elapsed += seconds;
        markDisplayChanged();
        if (!t.finished()) return false;
        object->transition_.reset();
        return true;
    });
}

bool transitionsRunning() {
    return std::any_of(running().begin(), running().end(), [](const auto& weak) { return !weak.expired(); });
}

}  // namespace rt
