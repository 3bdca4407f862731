/*
 * Walks the display tree below the stage's root and writes a sentence for each broken rule it
 * finds. A check starts with the main screen, then goes through the tree from parent to child,
 * handing each node to the rules for its kind and noting those that must be freed later. The noted
 * nodes are compared with those remembered from earlier checks, and last come the trace lines
 * added since the previous one. What is remembered lives in the object, so one instance has to
 * serve a whole walk and be asked after every step.
 */
#include "invariants.h"

#include <cmath>
#include <unordered_set>

#include "lesson/quiz/answer_widget.h"
#include "lesson/quiz/choice_item.h"
#include "runtime/button.h"
#include "runtime/trace.h"
#include "text/text_block.h"
#include "viewer/viewer_screen.h"

namespace walk {

namespace {

// Compared as whole strings with the message an item shows, so the spelling here must be the
// item's own.
const char* const kWellDone = "أحسنت";
const char* const kTryAgain = "حاول مرة اخرى";

// Scales are reached by adding steps of 0.5, which may leave rounding in the last bits; 1e-9
// covers that and is far below the distance between two steps.
bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

// Climbs from the node to the root and puts each part in front, so the path reads from the root
// down. A node without a name gives its class: `t` below an unnamed MainScreen becomes
// "/MainScreen/t".
std::string where(const rt::DisplayObject& node) {
    std::string path;
    for (const rt::DisplayObject* o = &node; o; o = o->parent())
        path = "/" + (o->name().empty() ? o->className() : o->name()) + path;
    return path;
}

void mainScreen(const rt::Clip& screen, std::vector<std::string>& out) {
    const int f = screen.currentFrame();
    const bool resting = f == 1 || f == 3 || f == 5 || f == 7 || f == 41;
    const bool entering = f == 2 || f == 4 || f == 6 || f == 40;
    // Each frame is allowed in one mode only: playing needs an entering frame and standing still a
    // resting one. Stopped on 2 and playing on 3 are both broken, and frame 8 is broken either
    // way.
    if (screen.isPlaying() ? !entering : !resting)
        out.push_back("the main screen stands " + std::string(screen.isPlaying() ? "playing" : "stopped") +
                      " on frame " + std::to_string(f));
}

void viewerScreen(const viewer::ViewerScreen& v, const rt::Stage& stage, std::vector<std::string>& out) {
    const std::string at = where(v);
    // This test and the next return at once, because the page is then looked up by index and a
    // wrong count or index would read outside the list.
    if (v.imageDP.size() != 7) return out.push_back(at + " holds " + std::to_string(v.imageDP.size()) + " pages");
    if (v.currentImageID < 0 || v.currentImageID > 6)
        return out.push_back(at + " shows page index " + std::to_string(v.currentImageID));
    const viewer::PageItem& page = v.imageDP[std::size_t(v.currentImageID)];
    if (v.title_txt->text() != page.label)
        out.push_back(at + " titles page " + std::to_string(v.currentImageID) + " \"" + v.title_txt->text() + "\"");
    if (v.imageHolder->imageLoader->source() != page.source)
        out.push_back(at + " shows " + v.imageHolder->imageLoader->source() + " for page " +
                      std::to_string(v.currentImageID));
    const rt::DisplayObject& holder = *v.imageHolder;
    // The scale is judged only when no effect is running on the holder.
    if (!holder.transition()) {
        bool reachable = false;
        // k from 0 to 9 gives 1.3, 1.8 and so on up to 5.8, with the normal view's 2.8 at k = 3.
        // Only the vertical scale is searched for; the horizontal one must then equal it.
        for (int k = 0; k < 10; ++k) reachable = reachable || near(holder.scaleY(), 1.3 + 0.5 * k);
        if (!reachable || !near(holder.scaleX(), holder.scaleY()))
            out.push_back(at + "'s page holder is at scale " + std::to_string(holder.scaleX()) + " by " +
                          std::to_string(holder.scaleY()));
    }
    // A page being dragged may leave the range, since it is clamped at the press and the release
    // only. The limits themselves are allowed: x = 700 passes.
    if (stage.dragTarget() != &holder && (holder.x() < 100 || holder.x() > 700 || holder.y() < 100 || holder.y() > 600))
        out.push_back(at + "'s page holder rests at " + std::to_string(holder.x()) + ", " + std::to_string(holder.y()));
}

// The five states of a multiple-choice item, as which buttons and blank are still in place,
// the wrong options' and the answer's opacity, the message and the flag.
struct ChoiceState {
    const char* name;
    // True while the item's q1a, q1b, q1c and dot, in this order, are in their places.
    bool right, firstWrong, secondWrong, blank;
    // The opacities of the item's t2, t3 and yyy. t1 has no column because it must be fully opaque
    // in every state.
    double t2, t3, yyy;
    const char* message;
    int aa;
};
// No row has both wrong options gone while the right one is still there, so trying one must bring
// the other back. The last two rows differ only in the message and in `aa`, so without those a
// solved item could not be told from a revealed one.
const ChoiceState kChoiceStates[] = {
    {"unanswered", true, true, true, true, 1, 1, 0, "", 0},
    {"first wrong tried", true, false, true, true, 0.5, 1, 0, kTryAgain, 0},
    {"second wrong tried", true, true, false, true, 1, 0.5, 0, kTryAgain, 0},
    {"solved", false, false, false, false, 0.5, 0.5, 1, kWellDone, 2},
    {"revealed", false, false, false, false, 0.5, 0.5, 1, kTryAgain, 0},
};

void choiceItem(const lesson::ChoiceItem& item, std::vector<std::string>& out) {
    // A part that is out of play stays in the tree and stands at x = -800, so its position is what
    // tells, not whether it exists.
    const auto inPlace = [](const rt::DisplayObject& o) { return o.x() != -800; };
    // One row has to match in every column; a mix of two rows counts as broken. The opacities 0,
    // 0.5 and 1 are exact as doubles, so plain equality will do.
    for (const ChoiceState& s : kChoiceStates)
        if (inPlace(*item.q1a) == s.right && inPlace(*item.q1b) == s.firstWrong && inPlace(*item.q1c) == s.secondWrong &&
            inPlace(*item.dot) == s.blank && item.t1->alpha() == 1 && item.t2->alpha() == s.t2 &&
            item.t3->alpha() == s.t3 && item.yyy->alpha() == s.yyy && item.txt->text() == s.message && item.aa == s.aa)
            return;
    out.push_back(where(item) + " is in none of the five states (aa " + std::to_string(item.aa) + ", message \"" +
                  item.txt->text() + "\")");
}

void answerWidget(const lesson::AnswerWidget& widget, std::vector<std::string>& out) {
    const int f = widget.currentFrame();
    // True only with both buttons there, so on frame 1 the lack of either one breaks the rule.
    const bool buttons = widget.btwr && widget.bterr;
    if (f < 1 || f > 3 || widget.isPlaying() || buttons != (f == 1))
        out.push_back(where(widget) + " stands " + (widget.isPlaying() ? "playing" : "stopped") + " on frame " +
                      std::to_string(f) + (buttons ? " with" : " without") + " its buttons");
}

void textBlock(const text::TextBlock& block, std::vector<std::string>& out) {
    const auto& frames = block.declaredFrames();
    const rt::DisplayObject* owner = block.parent();
    // Skips blocks that declare no frames and those whose direct parent is not a clip, such as a
    // button's caption, as there is no current frame to compare with. The cast below relies on
    // this test.
    if (!frames || !owner || owner->type() != rt::NodeType::Clip) return;
    const int f = static_cast<const rt::Clip&>(*owner).currentFrame();
    if (!frames->holds(f))
        out.push_back(where(block) + ", declared on frames " + std::to_string(frames->first) + " to " +
                      std::to_string(frames->last) + ", shows on frame " + std::to_string(f));
}

// The instances that are freed once they leave the display.
bool watchedKind(const rt::DisplayObject& node) {
    // A parent without a parent is the root, so this picks the root's direct children. The root
    // itself passes only through its type or class name.
    const rt::DisplayObject* parent = node.parent();
    return (parent && !parent->parent()) || node.type() == rt::NodeType::Loader ||
           node.className() == "StartupWrapper" || node.className() == "ViewerScreen";
}

}  // namespace

void Invariants::visit(const rt::DisplayObject& node, const rt::Stage& stage, std::vector<std::string>& out) {
    if (watchedKind(node)) seen_.push_back(&node);
    if (node.type() == rt::NodeType::Text) {
        textBlock(static_cast<const text::TextBlock&>(node), out);
    } else if (node.type() == rt::NodeType::Clip) {
        // The viewer is known by its class name and then cast without a check, so no other class
        // may carry that name. The two lesson kinds are found by their real type, which also takes
        // in classes derived from them.
        if (node.className() == "ViewerScreen")
            viewerScreen(static_cast<const viewer::ViewerScreen&>(node), stage, out);
        else if (const auto* item = dynamic_cast<const lesson::ChoiceItem*>(&node))
            choiceItem(*item, out);
        else if (const auto* widget = dynamic_cast<const lesson::AnswerWidget*>(&node))
            answerWidget(*widget, out);
    }
    for (const auto& child : node.children()) visit(*child, stage, out);
}

std::vector<std::string> Invariants::check(const rt::Stage& stage) {
    std::vector<std::string> out;
    // Holds the nodes of this check only, while `watched_` lasts from one check to the next.
    seen_.clear();
    // Without a root nothing counts as shown, so every watched instance that is still alive is
    // reported below.
    if (const rt::Clip* root = stage.root()) {
        if (root->className() == "MainScreen") mainScreen(*root, out);
        visit(*root, stage, out);
    }

    const std::unordered_set<const rt::DisplayObject*> shown(seen_.begin(), seen_.end());
    for (const rt::DisplayObject* node : seen_) {
        auto& watch = watched_[node];
        // A new entry starts with an empty reference, which counts as expired, and so does one
        // whose node was freed and its address used again. Both are filled in here; a living node
        // keeps the place it was first seen at.
        if (watch.node.expired()) watch = {node->shared_from_this(), where(*node)};
    }
    for (auto it = watched_.begin(); it != watched_.end();) {
        // Holds the node for this round of the loop only; keeping it longer would itself keep the
        // instance alive. A node that is shown stays watched, and one that is gone is dropped
        // without a word.
        const auto alive = it->second.node.lock();
        if (alive && shown.contains(alive.get())) {
            ++it;
            continue;
        }
        if (alive) out.push_back(it->second.place + " lives on after it left the display");
        // Also drops the node just reported, so each is reported once and not after every later
        // step. erase() gives the next entry, which is why the loop header has no increment.
        it = watched_.erase(it);
    }

    const auto& trace = rt::traceLog();
    // The index is kept between checks, so each line is judged once. It starts at 0, so the first
    // check also covers what was written before it.
    for (; traceChecked_ < trace.size(); ++traceChecked_)
        if (trace[traceChecked_] != "0") out.push_back("the trace says \"" + trace[traceChecked_] + "\"");
    return out;
}

}  // namespace walk
