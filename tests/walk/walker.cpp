/*
 * Sends a stage one random input or run of ticks per call of step() and returns it as a line of
 * text. step() first plays out pending repeat clicks; otherwise one draw under 100 picks the kind
 * of step. Points come from aimedPoint(), which gathers the shown targets afresh through
 * collect(), within a clip picked by chooseFocus() or over the whole stage, and falls back to
 * anyPoint(). All choices draw on one generator, so adding, dropping or reordering a draw changes
 * the walk that a seed gives.
 */
#include "walker.h"

#include <cstdio>
#include <vector>

#include "runtime/background.h"
#include "runtime/display_object.h"

namespace walk {

namespace {

// Keys that the programs answer and a few that they do not.
const char* const kKeys[] = {"Escape", "F11", "M",     "Tab", "Shift+Tab", "Return",   "Keypad Enter",
                             "PageDown", "PageUp", "Space", "Left", "Right", "+", "-", "0", "Ctrl+0", "A", "F1"};

// Borrowed pointers, good only until the display tree changes; each list is filled and dropped
// before an input is sent.
struct Targets {
    std::vector<const rt::DisplayObject*> buttons;
    std::vector<const rt::DisplayObject*> drawn;
    // Clips below the root that hold buttons, each as often as it holds buttons.
    std::vector<const rt::DisplayObject*> clips;
};

// What is shown and reaches onto the stage, buttons apart from the rest; returns how many
// buttons the subtree holds.
int collect(const rt::DisplayObject& node, const rt::Rect& stage, Targets& out) {
    if (!node.visible() || node.alpha() <= 0) return 0;
    const bool button = node.type() == rt::NodeType::Button;
    if (button || !node.contentBounds().empty()) {
        const rt::Rect bounds = node.stageBounds();
        // A button off the stage is no target, yet it still counts towards its clips through the
        // return of 1 below.
        if (!bounds.intersected(stage).empty()) (button ? out.buttons : out.drawn).push_back(&node);
    }
    if (button) return 1;
    int buttons = 0;
    for (const auto& child : node.children()) buttons += collect(*child, stage, out);
    // Repeating a clip makes an even draw favour it by its buttons: clips of 6 and 2 inside a
    // third give 6, 2 and 8 entries of 16. A clip with a single button is left out.
    if (buttons > 1 && node.type() == rt::NodeType::Clip && node.parent()) out.clips.insert(out.clips.end(), buttons, &node);
    return buttons;
}

std::string format(const char* command, rt::Point p) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %.2f %.2f", command, p.x, p.y);
    return line;
}

}  // namespace

Walker::Walker(rt::Stage& stage, app::Controls& controls, std::uint64_t seed)
    : stage_(stage), controls_(controls), random_(seed) {}

rt::Point Walker::anyPoint() {
    return {between(-20, stage_.width() + 20), between(-20, stage_.height() + 20)};
}

void Walker::chooseFocus() {
    focus_.reset();
    focusSteps_ = 0;
    // One time in three no focus is taken, and the next aimed point draws again.
    if (!stage_.root() || below(3) == 0) return;
    Targets targets;
    collect(*stage_.root(), {0, 0, stage_.width(), stage_.height()}, targets);
    if (targets.clips.empty()) return;
    focus_ = targets.clips[std::size_t(below(int(targets.clips.size())))]->weak_from_this();
    // Counted in aimed points, 10 to 509 of them; keys, ticks and repeated clicks use up none.
    focusSteps_ = 10 + below(500);
}

rt::Point Walker::aimedPoint() {
    if (focusSteps_ <= 0) chooseFocus();
    --focusSteps_;
    const auto focus = focus_.lock();
    const rt::DisplayObject* from = focus.get();
    if (from) {
        // A focus that has left the display is given up.
        const rt::DisplayObject* top = from;
        while (top->parent()) top = top->parent();
        if (top != stage_.root()) {
            from = nullptr;
            focusSteps_ = 0;
        }
    }
    if (!from) from = stage_.root();
    Targets targets;
    const rt::Rect stage{0, 0, stage_.width(), stage_.height()};
    if (from) collect(*from, stage, targets);
    if (from == stage_.root() && stage_.overlay()) collect(*stage_.overlay(), stage, targets);
    const int pick = below(100);
    // 0 to 64 takes a button, 65 to 89 something drawn, 90 and up any point; with no button shown,
    // the low range turns to what is drawn.
    const auto& among = pick < 65 && !targets.buttons.empty() ? targets.buttons : targets.drawn;
    if (pick >= 90 || among.empty()) return anyPoint();
    const rt::Rect box = among[std::size_t(below(int(among.size())))]->stageBounds();
    if (below(2) == 0) return box.centre();
    return {between(box.x, box.x + box.w), between(box.y, box.y + box.h)};
}

std::string Walker::step(const std::function<void()>& betweenTicks) {
    using app::PointerPhase;
    if (repeats_ > 0) {
        --repeats_;
        controls_.mouse(PointerPhase::Down, repeatAt_, false);
        controls_.mouse(PointerPhase::Up, repeatAt_, false);
        return format("clickat", repeatAt_);
    }
    const int kind = below(100);
    if (kind < 28) {
        const rt::Point p = aimedPoint();
        controls_.mouse(PointerPhase::Down, p, false);
        controls_.mouse(PointerPhase::Up, p, false);
        if (below(3) == 0) {
            repeatAt_ = p;
            repeats_ = 1 + below(16);
        }
        return format("clickat", p);
    }
    // Presses, releases and moves alone, in any order: a press may follow a press.
    const std::pair<const char*, PointerPhase> phases[] = {
        {"down", PointerPhase::Down}, {"up", PointerPhase::Up}, {"move", PointerPhase::Move}};
    if (kind < 61) {
        // 28 to 38 presses, 39 to 49 releases and 50 to 60 moves.
        const auto& [command, phase] = phases[std::size_t((kind - 28) / 11)];
        const rt::Point p = aimedPoint();
        controls_.mouse(phase, p, false);
        return format(command, p);
    }
    if (kind < 68) {
        const auto& [command, phase] = phases[std::size_t(below(3))];
        const long finger = below(3);
        const rt::Point p = aimedPoint();
        controls_.finger(phase, finger, p);
        return format(("finger " + std::string(command) + " " + std::to_string(finger)).c_str(), p);
    }
    if (kind < 71) {
        const rt::Point p = aimedPoint();
        // One turn in four is a fraction between -1 and 1, the others whole notches from -3 to 3,
        // zero included.
        const double notches = below(4) == 0 ? between(-1, 1) : double(below(7) - 3);
        stage_.wheel(p, notches);
        char tail[32];
        std::snprintf(tail, sizeof tail, " %.3f", notches);
        return format("wheel", p) + tail;
    }
    if (kind < 76) {
        const char* key = kKeys[below(int(std::size(kKeys)))];
        // Each entry of kKeys must be a name that parseKey accepts, since its result is
        // dereferenced at once.
        controls_.key(*app::parseKey(key));
        return std::string("key ") + key;
    }
    const int size = below(10);
    // Six in ten are a single tick, three in ten 2 to 12 ticks, one in ten 13 to 60.
    const int frames = size < 6 ? 1 : size < 9 ? 2 + below(11) : 13 + below(48);
    for (int i = 0; i < frames; ++i) {
        if (i > 0 && betweenTicks) betweenTicks();
        rt::waitForBackgroundWork();
        stage_.tick();
    }
    return "tick " + std::to_string(frames);
}

}  // namespace walk
