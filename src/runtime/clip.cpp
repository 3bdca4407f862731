#include "runtime/clip.h"

#include <algorithm>

#include "runtime/stage.h"
#include "runtime/trace.h"

namespace rt {

namespace {

double eased(double t, Ease ease) {
    if (ease == Ease::Linear) return t;
    // Slow at both ends: 0.25 gives 0.15625, while 0, 0.5 and 1 stay as they are.
    return t * t * (3 - 2 * t);
}

double mix(double a, double b, double t) { return a + (b - a) * t; }

// Nested clips may sit below objects that are not clips (a button's face, a loader).
void tickClipsBelow(DisplayObject& object, unsigned long tickNumber) {
    // A copy, since a tick can run actions that change the list of children during the loop.
    const auto children = object.children();
    for (const auto& child : children) {
        if (child->type() == NodeType::Clip)
            static_cast<Clip&>(*child).tick(tickNumber);
        else
            tickClipsBelow(*child, tickNumber);
    }
}

}  // namespace

PlacementSetup& PlacementSetup::at(const Transform& t) { return key(clip_.placements_[index_].range.first, t); }

PlacementSetup& PlacementSetup::key(int frame, const Transform& t, Ease ease) {
    auto& keys = clip_.placements_[index_].keys;
    // One key per frame: a second key on a frame replaces the first, which is how `at` overrides
    // the default key from placeNamed. transformAt relies on this and on the sorting below.
    std::erase_if(keys, [frame](const Keyframe& k) { return k.frame == frame; });
    keys.push_back({frame, t, ease});
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    return *this;
}

Clip::Clip(std::string className, int totalFrames)
    : DisplayObject(NodeType::Clip, std::move(className)), totalFrames_(std::max(1, totalFrames)) {}

Clip::~Clip() = default;

std::optional<std::string> Clip::currentLabel() const {
    // The label at or before the current frame: with labels on 1 and 10, frame 5 gives the one on
    // 1 and frame 12 the one on 10.
    auto it = labels_.upper_bound(frame_);
    if (it == labels_.begin()) return std::nullopt;
    return std::prev(it)->second;
}

int Clip::frameOfLabel(std::string_view label) const {
    for (const auto& [frame, name] : labels_)
        if (name == label) return frame;
    return 0;
}

void Clip::play() {
    playing_ = true;
}

void Clip::stop() {
    playing_ = false;
}

void Clip::gotoAndStop(int frame) {
    // Set before the frame is entered, so that an action on that frame which calls play() has the
    // last word.
    playing_ = false;
    enterFrame(std::clamp(frame, 1, totalFrames_));
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    enterFrame(std::clamp(frame, 1, totalFrames_));
}

void Clip::gotoAndStop(std::string_view label) {
    if (const int frame = frameOfLabel(label)) return gotoAndStop(frame);
    trace("Clip " + className() + " has no frame label \"" + std::string(label) + "\"");
}

void Clip::gotoAndPlay(std::string_view label) {
    if (const int frame = frameOfLabel(label)) return gotoAndPlay(frame);
    trace("Clip " + className() + " has no frame label \"" + std::string(label) + "\"");
}

void Clip::nextFrame() {
    if (frame_ < totalFrames_) return gotoAndStop(frame_ + 1);
    stop();
}

void Clip::prevFrame() {
    if (frame_ > 1) return gotoAndStop(frame_ - 1);
    stop();
}

void Clip::start() {
    if (started()) return;
    // A clip started during tick 7 may still be reached by tick 7; remembering the number keeps it
    // on frame 1 until tick 8.
    currentTick_ = currentTickNumber();
    enterFrame(1);
}

void Clip::tick(unsigned long tickNumber) {
    if (!started()) return;
    const bool bornThisTick = currentTick_ == tickNumber;
    currentTick_ = tickNumber;
    // The last frame wraps to 1. A clip of one frame is not entered again, so its actions don't
    // repeat with each tick.
    if (!bornThisTick && playing_ && totalFrames_ > 1) enterFrame(frame_ == totalFrames_ ? 1 : frame_ + 1);
    tickClipsBelow(*this, tickNumber);
}

void Clip::addFrameListener(std::function<void(int)> listener) { frameListeners_.push_back(std::move(listener)); }

void Clip::addLabel(int frame, std::string label) { labels_[frame] = std::move(label); }

void Clip::addFrameAction(int frame, std::function<void()> action) { actions_[frame].push_back(std::move(action)); }

PlacementSetup Clip::placeNamed(FrameRange range, std::string name, std::function<Ptr()> make,
                                std::function<void(const Ptr&)> assign, bool madeAhead) {
    placements_.push_back({range, std::move(name), std::move(make), std::move(assign),
                           {{range.first, {}, Ease::InOut}}, madeAhead, nullptr, nullptr, 0});
    return PlacementSetup(*this, placements_.size() - 1);
}

std::vector<DisplayObject::Ptr> Clip::makeAhead(std::chrono::steady_clock::time_point until) {
    // The frames it may show next: the one a playing clip moves into on the next tick, the
    // ones beside a still one, and the first for a clip that is not started yet.
    int next[] = {frame_ + 1, frame_ - 1};
    if (!started()) {
        next[0] = 1;
    } else if (playing_) {
        if (frame_ == totalFrames_) next[0] = 1;  // from the last frame back to the first
        next[1] = 0;
    }
    // A sheet of text blocks lays out each one as it is made: all of them at once can take
    // longer than a browser's frame has room for.
    bool madeOne = false;
    for (const int frame : next) {
        if (frame < 1 || frame > totalFrames_) continue;
        for (Placement& p : placements_) {
            if (!p.madeAhead || p.instance || p.ahead || !p.range.holds(frame)) continue;
            if (madeOne && std::chrono::steady_clock::now() >= until) break;
            madeOne = true;
            p.ahead = p.make();
            if (!p.ahead) continue;
            if (!p.name.empty()) p.ahead->setName(p.name);
            p.ahead->setTransform(transformAt(p, frame));
        }
    }
    std::vector<Ptr> made;
    for (const Placement& p : placements_)
        if (p.ahead) made.push_back(p.ahead);
    return made;
}

void Clip::enterFrame(int frame) {
    // The frame number itself is not drawn: what a frame changes on screen (instances placed
    // or removed, moved by their keyframes) marks the display as it happens, so a clip that
    // loops over frames that all look the same costs no drawing.
    frame_ = frame;
    updatePlacements(frame);
    const auto listeners = frameListeners_;
    for (const auto& listener : listeners) listener(frame);
    const auto it = actions_.find(frame);
    if (it == actions_.end()) return;
    // Copied because an action may add actions or go to another frame. After such a jump the rest
    // of this frame's actions still run, with frame_ already changed.
    const auto actions = it->second;
    for (const auto& action : actions) action();
}

void Clip::updatePlacements(int frame) {
    for (Placement& p : placements_) {
        if (!p.instance || p.range.holds(frame)) continue;
        const Ptr gone = std::move(p.instance);
        p.instance.reset();
        removeChild(gone.get());
        if (p.assign) p.assign(nullptr);
    }
    for (std::size_t i = 0; i < placements_.size(); ++i) {
        Placement& p = placements_[i];
        if (!p.range.holds(frame)) continue;
        if (p.instance) {
            if (p.keys.size() > 1) p.instance->setTransform(transformAt(p, frame));
            continue;
        }
        Ptr made = p.ahead ? std::move(p.ahead) : p.make();
        if (!made) continue;
        if (!p.name.empty()) made->setName(p.name);
        made->setTransform(transformAt(p, frame));
        p.instance = made;
        insertChild(made, static_cast<StackKey>(i));
        if (p.assign) p.assign(made);
        if (made->type() == NodeType::Clip) static_cast<Clip&>(*made).start();
    }
    for (Placement& p : placements_) p.ahead.reset();
}

Transform Clip::transformAt(const Placement& p, int frame) const {
    const auto& keys = p.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const Keyframe& k) { return f < k.frame; });
    if (next == keys.begin()) return keys.front().at;
    const Keyframe& from = *std::prev(next);
    if (next == keys.end()) return from.at;
    // Keys on frames 1 and 11 put frame 3 at 0.2, eased to 0.104, so x going from 0 to 100 stands
    // at 10.4. The earlier key's ease applies, and the distinct key frames keep the divisor above
    // zero.
    const double t = eased(double(frame - from.frame) / double(next->frame - from.frame), from.ease);
    const Transform &a = from.at, &b = next->at;
    return {mix(a.x, b.x, t),           mix(a.y, b.y, t),         mix(a.scaleX, b.scaleX, t),
            mix(a.scaleY, b.scaleY, t), mix(a.rotation, b.rotation, t), mix(a.alpha, b.alpha, t)};
}

}  // namespace rt
