// The stage's keyboard focus.
#include <algorithm>

#include "runtime/button.h"
#include "runtime/stage.h"

namespace rt {

namespace {

// A button where the focus can go, with the box of its hit area; a place without a button
// is where the focus was when its button was lost.
struct Place {
    Button* button;
    Rect bounds;
};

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

// Whether the focus can stay on or go to `button`: it does something, and a click at the
// centre of its hit area reaches it.
bool focusable(const Stage& stage, Button& button, Rect& bounds) {
    bounds = button.hitBounds();
    return live(button) && shownOn(button, stage) && !bounds.empty() && stage.targetAt(bounds.centre()) == &button;
}

void collectButtons(DisplayObject& node, std::vector<Button*>& out) {
    if (node.type() == NodeType::Button) out.push_back(static_cast<Button*>(&node));
    for (const auto& child : node.children()) collectButtons(*child, out);
}

std::vector<Place> focusablePlaces(const Stage& stage) {
    std::vector<Button*> all;
    if (stage.root()) collectButtons(*stage.root(), all);
    if (stage.overlay()) collectButtons(*stage.overlay(), all);
    std::vector<Place> places;
    for (Button* b : all)
        if (Rect bounds; focusable(stage, *b, bounds)) places.push_back({b, bounds});
    return places;
}

// Reading order: a place whose centre lies above the bottom of its row's first place joins
// that row; rows from top to bottom, each from right to left.
std::vector<Place> inReadingOrder(std::vector<Place> places) {
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.bounds.centre().y < b.bounds.centre().y; });
    for (std::size_t start = 0; start < places.size();) {
        const double rowBottom = places[start].bounds.y + places[start].bounds.h;
        std::size_t end = start + 1;
        while (end < places.size() && places[end].bounds.centre().y < rowBottom) ++end;
        std::stable_sort(places.begin() + long(start), places.begin() + long(end),
                         [](const Place& a, const Place& b) { return a.bounds.centre().x > b.bounds.centre().x; });
        start = end;
    }
    return places;
}

// The button that Tab (or Shift+Tab) reaches from `from` in `order`, going round; null when
// no other place holds a button.
Button* stepFrom(const std::vector<Place>& order, std::size_t from, bool backwards) {
    const std::size_t n = order.size();
    for (std::size_t step = 1; step < n; ++step) {
        const std::size_t i = backwards ? (from + n - step) % n : (from + step) % n;
        if (order[i].button) return order[i].button;
    }
    return nullptr;
}

}  // namespace

std::vector<Button*> Stage::focusOrder() const {
    std::vector<Button*> order;
    for (const Place& place : inReadingOrder(focusablePlaces(*this))) order.push_back(place.button);
    return order;
}

// The cast relies on moveFocus storing nothing but buttons in focused_.
Button* Stage::focused() const {
    const auto object = focused_.lock();
    return object && shownOn(*object, *this) ? static_cast<Button*>(object.get()) : nullptr;
}

void Stage::moveFocus(bool backwards) {
    std::vector<Place> places = focusablePlaces(*this);
    Button* current = focused();
    const bool held = std::any_of(places.begin(), places.end(), [&](const Place& p) { return p.button == current; });
    if (!held) current = nullptr;
    // Without a button that holds it, the focus goes on from the place it was left at.
    if (!current && focusPlace_) places.push_back({nullptr, *focusPlace_});
    const std::vector<Place> order = inReadingOrder(std::move(places));
    const auto at = std::find_if(order.begin(), order.end(), [&](const Place& p) { return p.button == current; });
    Button* next = nullptr;
    if (at != order.end())
        next = stepFrom(order, std::size_t(at - order.begin()), backwards);
    else if (!order.empty())
        next = backwards ? order.back().button : order.front().button;
    if (next) focusOn(*next);
}

void Stage::focusOn(Button& button) {
    focused_ = button.weak_from_this();
    focusPlace_ = button.hitBounds();
    markDisplayChanged();
}

void Stage::clearFocus() {
    focusPlace_.reset();
    if (focused_.expired()) return;
    focused_.reset();
    markDisplayChanged();
}

void Stage::passLostFocus() {
    const auto object = focused_.lock();
    if (!object) return;
    Rect bounds;
    if (focusable(*this, static_cast<Button&>(*object), bounds)) {
        focusPlace_ = bounds;
        return;
    }
    std::vector<Place> places = focusablePlaces(*this);
    places.push_back({nullptr, focusPlace_.value_or(bounds)});
    const std::vector<Place> order = inReadingOrder(std::move(places));
    const auto at = std::find_if(order.begin(), order.end(), [](const Place& p) { return !p.button; });
    if (Button* next = stepFrom(order, std::size_t(at - order.begin()), false)) return focusOn(*next);
    focused_.reset();
    markDisplayChanged();
}

}  // namespace rt
