// A clip: a timeline of frames numbered from 1 that plays at the display's frame rate or
// stands still on one frame.
//
// The rules of the timeline, enforced here:
//  - Entering a frame removes the placed instances whose frame range does not hold it,
//    keeps those whose range holds it and held the frame before (the same object, with its
//    state and bindings), creates those whose range starts holding it (a nested clip starts
//    on its own frame 1 and plays from there), tells the frame listeners, then runs the
//    frame's action.
//  - A removed nested clip is discarded with all its state; coming back creates it anew.
//  - A jump (gotoAndStop, gotoAndPlay, nextFrame, prevFrame) applies at once.
//  - nextFrame on the last frame and prevFrame on the first leave the clip where it is.
//  - A playing clip moves one frame on each tick, from its last frame back to its first;
//    a clip of one frame has nowhere to move.
//  - A placed instance with several transform keyframes is set to the transform that its
//    keyframes give for each frame it is shown on, eased between keyframes.
//  - The instances that the frames a clip may show next would create may be made ahead
//    (makeAhead), where making them has no effect beyond the new object: artwork, text
//    blocks, plain buttons and clips whose construction only declares their frames. The
//    frames are those just before and after the one a still clip shows, the one a playing
//    clip moves into on the next tick, and the first frame of a clip not started yet, so
//    that a clip made ahead makes ahead in turn what its first frame will create. Entering a
//    frame takes such an instance as the one it creates, and drops the rest: an instance
//    made ahead is a new instance all the same, only made earlier, so that what it draws can
//    be prepared before it shows.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/button.h"
#include "runtime/display_object.h"
#include "runtime/shape.h"
#include "runtime/text_node.h"

namespace rt {

enum class Ease { Linear, InOut };

struct Keyframe {
    int frame = 1;
    Transform at;
    Ease ease = Ease::InOut;  // how the motion runs from this keyframe to the next
};

struct FrameRange {
    int first = 1;
    int last = 1;
    bool holds(int frame) const { return frame >= first && frame <= last; }
};

class Clip;

// Whether placed instances of this type may be made ahead: making a piece of artwork, a
// text block or a plain button (its faces; its handlers are bound once it shows) has no
// effect beyond the object made, and a clip says so of itself by
// `static constexpr bool kConstructedWithoutEffects = true` where its constructor only
// declares its frames (placements, labels, actions and text blocks), so that nothing of it
// runs before it starts.
template <class T>
inline constexpr bool kMadeWithoutEffects = std::is_base_of_v<Shape, T> || std::is_base_of_v<TextNode, T> ||
                                            std::is_same_v<T, Button> ||
                                            requires { requires T::kConstructedWithoutEffects; };

// Fluent setup of one placed instance's transform keyframes.
class PlacementSetup {
public:
    PlacementSetup& at(const Transform& t);
    PlacementSetup& key(int frame, const Transform& t, Ease ease = Ease::InOut);

private:
    friend class Clip;
    PlacementSetup(Clip& clip, std::size_t index) : clip_(clip), index_(index) {}
    Clip& clip_;
    std::size_t index_;
};

class Clip : public DisplayObject {
public:
    Clip(std::string className, int totalFrames);
    ~Clip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const { return totalFrames_; }
    bool isPlaying() const { return playing_; }
    // The label of the current frame, or of the last labelled frame before it.
    std::optional<std::string> currentLabel() const;
    // Frame number of a label, or 0 when the clip has no such label.
    int frameOfLabel(std::string_view label) const;

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Enters frame 1. Whoever puts a clip on the display calls this once, after adding it.
    void start();
    bool started() const { return frame_ > 0; }

    // Moves a playing clip one frame on, then its nested clips that were there before this
    // tick, parent before children.
    void tick(unsigned long tickNumber);

    // Listeners told each time a frame's instances have been constructed, before the
    // frame's action runs.
    void addFrameListener(std::function<void(int frame)> listener);

    // Places an instance on the frames of `range`; `make` builds a new instance each time the
    // range is entered. Placements stack in the order they are declared, the first at the back.
    template <class Make>
    PlacementSetup place(FrameRange range, Make make) {
        using Made = typename std::invoke_result_t<Make&>::element_type;
        return placeNamed(range, {}, std::function<Ptr()>(std::move(make)), {}, kMadeWithoutEffects<Made>);
    }

    // The same for an instance that code reaches by name: `slot` holds the instance while a
    // frame shows it and is empty otherwise.
    template <class T, class Make>
    PlacementSetup place(std::shared_ptr<T>& slot, std::string name, FrameRange range, Make make) {
        using Made = typename std::invoke_result_t<Make&>::element_type;
        return placeNamed(
            range, std::move(name),
            [make = std::move(make)]() mutable -> Ptr { return make(); },
            [&slot](const Ptr& p) { slot = std::static_pointer_cast<T>(p); }, kMadeWithoutEffects<Made>);
    }

    // Makes the instances that entering the frames the clip may show next would create (the
    // frames beside a still clip's, the next one of a playing clip, the first of one not
    // started), of the kinds made without effects, each with the transform it will have
    // there, and returns every instance made ahead so far. One at least is made on each call,
    // and no more once `until` has passed; the rest wait for the next call.
    std::vector<Ptr> makeAhead(
        std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max());

protected:
    void addLabel(int frame, std::string label);
    void addFrameAction(int frame, std::function<void()> action);

private:
    friend class PlacementSetup;

    struct Placement {
        FrameRange range;
        std::string name;
        std::function<Ptr()> make;
        std::function<void(const Ptr&)> assign;
        std::vector<Keyframe> keys;
        bool madeAhead = false;  // whether `make` may run before the range is entered
        Ptr instance;
        Ptr ahead;  // made ahead for a frame beside the one shown
        unsigned long bornTick = 0;
    };

    PlacementSetup placeNamed(FrameRange range, std::string name, std::function<Ptr()> make,
                              std::function<void(const Ptr&)> assign, bool madeAhead);
    void enterFrame(int frame);
    void updatePlacements(int frame);
    Transform transformAt(const Placement& p, int frame) const;

    int totalFrames_;
    int frame_ = 0;
    bool playing_ = true;
    unsigned long currentTick_ = 0;
    std::map<int, std::string> labels_;
    std::map<int, std::vector<std::function<void()>>> actions_;
    std::vector<Placement> placements_;
    std::vector<std::function<void(int)>> frameListeners_;
};

}  // namespace rt
