// The stage's keyboard focus.
#include <algorithm>

#include "runtime/button.h"
#include "runtime/stage.h"

namespace rt {

namespace {

// Walks up the parents because an object's own visible flag stays true while an ancestor hides it.
bool shownOn(const DisplayObject& object, const Stage& stage) {
    if (object.stage() != &stage) return false;
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

// A press handler is enough, since pressButton fires Press before Click.
bool live(const Button& button) {
    return button.handlers().has(PointerEvent::Click) || button.handlers().has(PointerEvent::Press);
}

void collectButtons(DisplayObject& node, std::vector<Button*>& out) {
    if (node.type() == NodeType::Button) out.push_back(static_cast<Button*>(&node));
    for (const auto& child : node.children()) collectButtons(*child, out);
}

}  // namespace

// Collects the buttons of both trees, keeps those a click can reach, then sorts them into rows.
// The targetAt test is the one pressButton makes, so a button covered at its centre is left out
// here and would be refused there.
std::vector<Button*> Stage::focusOrder() const {
    std::vector<Button*> all;
    if (root_) collectButtons(*root_, all);
    if (overlay_) collectButtons(*overlay_, all);
    struct Place {
        Button* button;
        Rect bounds;
    };
    std::vector<Place> places;
    for (Button* b : all) {
        const Rect bounds = b->stageBounds();
        if (live(*b) && shownOn(*b, *this) && !bounds.empty() && targetAt(bounds.centre()) == b)
            places.push_back({b, bounds});
    }
    // Rows: a button whose centre lies above the bottom of the row's first button joins
    // that row. Within a row, right to left.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.bounds.centre().y < b.bounds.centre().y; });
    std::vector<Button*> order;
    for (std::size_t start = 0; start < places.size();) {
        // The row's limit comes from its first button alone and does not grow as others join. With
        // a first button at y 10 and height 20 the limit is 30: a centre at 25 joins, one at 30
        // opens the next row.
        const double rowBottom = places[start].bounds.y + places[start].bounds.h;
        std::size_t end = start + 1;
        while (end < places.size() && places[end].bounds.centre().y < rowBottom) ++end;
        std::stable_sort(places.begin() + long(start), places.begin() + long(end),
                         [](const Place& a, const Place& b) { return a.bounds.centre().x > b.bounds.centre().x; });
        for (std::size_t i = start; i < end; ++i) order.push_back(places[i].button);
        start = end;
    }
    return order;
}

// The cast relies on moveFocus storing nothing but buttons in focused_.
Button* Stage::focused() const {
    const auto object = focused_.lock();
    return object && shownOn(*object, *this) ? static_cast<Button*>(object.get()) : nullptr;
}

void Stage::moveFocus(bool backwards) {
    const std::vector<Button*> order = focusOrder();
    if (order.empty()) return clearFocus();
    const auto at = std::find(order.begin(), order.end(), focused());
    std::size_t next;
    // No focus, or a focused button that has dropped out of the order, starts from an end.
    // Otherwise the step wraps: of three buttons, forwards from index 2 gives 0, backwards from 0
    // gives 2.
    if (at == order.end())
        next = backwards ? order.size() - 1 : 0;
    else if (backwards)
        next = at == order.begin() ? order.size() - 1 : std::size_t(at - order.begin()) - 1;
    else
        next = (std::size_t(at - order.begin()) + 1) % order.size();
    focused_ = order[next]->weak_from_this();
    markDisplayChanged();
}

void Stage::clearFocus() {
    if (focused_.expired()) return;
    focused_.reset();
    markDisplayChanged();
}

// Acts when the button still exists but focused() no longer accepts it, as after a handler hid it.
void Stage::dropLostFocus() {
    if (!focused_.expired() && !focused()) clearFocus();
}

}  // namespace rt
