#include "runtime/stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/background.h"
#include "runtime/button.h"
#include "runtime/frame_clock.h"

namespace rt {

namespace {

unsigned long tickNumber = 0;

Button* asButton(DisplayObject* object) {
    return object && object->type() == NodeType::Button ? static_cast<Button*>(object) : nullptr;
}

// The target and its ancestors, nearest first, held alive while their handlers run.
std::vector<std::shared_ptr<DisplayObject>> chainOf(DisplayObject* target) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = target; o; o = o->parent()) chain.push_back(o->shared_from_this());
    return chain;
}

void fireAlong(const std::vector<std::shared_ptr<DisplayObject>>& chain, PointerEvent event) {
    for (const auto& object : chain) object->handlers().fire(event);
}

}  // namespace

unsigned long currentTickNumber() { return tickNumber; }

Stage::Stage(double width, double height) : width_(width), height_(height) {}

Stage::~Stage() {
    if (root_) root_->stage_ = nullptr;
    if (overlay_) overlay_->stage_ = nullptr;
}

void Stage::setRoot(std::shared_ptr<Clip> root) { show(root_, std::move(root)); }

void Stage::setOverlay(std::shared_ptr<Clip> overlay) { show(overlay_, std::move(overlay)); }

void Stage::show(std::shared_ptr<Clip>& slot, std::shared_ptr<Clip> clip) {
    if (slot) slot->stage_ = nullptr;
    slot = std::move(clip);
    if (!slot) return;
    slot->stage_ = this;
    slot->start();
    markDisplayChanged();
}

void Stage::tick() {
    ++ticks_;
    ++tickNumber;
    deliverFinishedWork();
    advance();
}

void Stage::tickAfterDelivery() {
    ++ticks_;
    ++tickNumber;
    advance();
}

void Stage::advance() {
    if (root_) root_->tick(tickNumber);
    advanceTransitions(frameSeconds());
    updateHover();
    passLostFocus();
}

namespace {
bool anyClipPlaying(const DisplayObject& node) {
    if (node.type() == NodeType::Clip) {
        const auto& clip = static_cast<const Clip&>(node);
        if (clip.isPlaying() && clip.totalFrames() > 1) return true;
    }
    for (const auto& child : node.children())
        if (anyClipPlaying(*child)) return true;
    return false;
}
}  // namespace

bool Stage::wantsTicks() const {
    return backgroundWorkPending() || transitionsRunning() || (root_ && anyClipPlaying(*root_));
}

DisplayObject* Stage::targetAt(Point p) const {
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return nullptr;
    DisplayObject* part = overlay_ ? overlay_->hitPart(p) : nullptr;
    if (!part && root_) part = root_->hitPart(p);
    for (DisplayObject* o = part; o; o = o->parent())
        if (o->type() == NodeType::Button) return o;
    return part;
}

Cursor Stage::cursor() const {
    if (cursor_ == Cursor::Hand) return Cursor::Hand;
    const auto hovered = hovered_.lock();
    const Button* button = asButton(hovered.get());
    return button && button->useHandCursor() ? Cursor::Hand : Cursor::Auto;
}

void Stage::updateHover() {
    auto before = hovered_.lock();
    DisplayObject* now = asButton(targetAt(pointer_));
    if (before.get() == now) return;
    const auto pressed = pressed_.lock();
    hovered_.reset();
    if (Button* old = asButton(before.get())) {
        old->setState(ButtonState::Up);
        fireAlong(chainOf(old), PointerEvent::Out);
    }
    if (Button* button = asButton(now)) {
        button->setState(pressed.get() == button ? ButtonState::Down : ButtonState::Over);
        hovered_ = button->weak_from_this();
        fireAlong(chainOf(button), PointerEvent::Over);
    }
    markDisplayChanged();
}

Point Stage::withinReach(Point p) const {
    const auto reach = [](double v, double last, double size) {
        if (std::isnan(v)) return last;
        return std::clamp(v, -kPointerReach * size, (kPointerReach + 1) * size);
    };
    return {reach(p.x, pointer_.x, width_), reach(p.y, pointer_.y, height_)};
}

void Stage::followDrag() {
    const auto target = dragging_.lock();
    if (!target) return;
    const DisplayObject* parent = target->parent();
    const Matrix toParent = parent ? parent->stageMatrix() : Matrix{};
    if (!toParent.invertible()) return;
    const Point p = toParent.inverted().map(pointer_);
    target->setPosition(p.x + dragOffset_.x, p.y + dragOffset_.y);
}

void Stage::pointerMove(Point p) {
    pointer_ = withinReach(p);
    followDrag();
    updateHover();
    fireAlong(heldChain(), PointerEvent::DragMove);
}

// The objects that the press reached, those of them that are still there: the part that
// was pressed may have gone meanwhile (a page replaced by the next one) while what holds it
// still waits for the release.
std::vector<std::shared_ptr<DisplayObject>> Stage::heldChain() const {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (const auto& object : pressChain_)
        if (auto alive = object.lock()) chain.push_back(std::move(alive));
    return chain;
}

void Stage::wheel(Point p, double notches) {
    p = withinReach(p);
    pointerMove(p);
    DisplayObject* target = targetAt(p);
    if (!target) return;
    wheelNotches_ = notches;
    fireAlong(chainOf(target), PointerEvent::Wheel);
    wheelNotches_ = 0;
}

void Stage::pointerDown(Point p) {
    p = withinReach(p);
    clearFocus();
    // A press while an earlier one is still held (its release lost, or a second finger's)
    // first ends the earlier one as a release away from it, so that nothing it started, a
    // drag among them, is left waiting for a release that will not come.
    if (const auto earlier = heldChain(); !earlier.empty()) {
        if (Button* button = asButton(pressed_.lock().get())) button->setState(ButtonState::Up);
        pressed_.reset();
        pressChain_.clear();
        fireAlong(earlier, PointerEvent::ReleaseOutside);
    }
    pointerMove(p);
    DisplayObject* target = targetAt(p);
    pressed_.reset();
    pressChain_.clear();
    if (!target) return;
    pressed_ = target->weak_from_this();
    for (const auto& object : chainOf(target)) pressChain_.push_back(object);
    if (Button* button = asButton(target)) button->setState(ButtonState::Down);
    fireAlong(chainOf(target), PointerEvent::Press);
}

void Stage::pointerUp(Point p) {
    p = withinReach(p);
    pointerMove(p);
    const auto pressed = pressed_.lock();
    const auto pressChain = heldChain();
    pressed_.reset();
    pressChain_.clear();
    DisplayObject* target = targetAt(p);
    if (Button* button = asButton(pressed.get()))
        button->setState(button == target ? ButtonState::Over : ButtonState::Up);
    const auto releaseChain = target ? chainOf(target) : std::vector<std::shared_ptr<DisplayObject>>{};
    const auto inChain = [](const auto& chain, const std::shared_ptr<DisplayObject>& object) {
        return std::find(chain.begin(), chain.end(), object) != chain.end();
    };
    fireAlong(releaseChain, PointerEvent::Release);
    // The objects that the press reached and the release did not hear of the release too,
    // so that nothing the press started is left waiting for it.
    std::vector<std::shared_ptr<DisplayObject>> outside;
    for (const auto& object : pressChain)
        if (!inChain(releaseChain, object)) outside.push_back(object);
    fireAlong(outside, PointerEvent::ReleaseOutside);
    // A click goes to every object that both the press and the release reached and that the
    // release's handlers left on the stage.
    std::vector<std::shared_ptr<DisplayObject>> clicked;
    for (const auto& object : releaseChain)
        if (object->stage() == this && inChain(pressChain, object)) clicked.push_back(object);
    fireAlong(clicked, PointerEvent::Click);
}

bool Stage::pressButton(Button& button) {
    if (targetAt(button.hitBounds().centre()) != &button) return false;
    const auto chain = chainOf(&button);
    fireAlong(chain, PointerEvent::Press);
    fireAlong(chain, PointerEvent::Release);
    // As with a click by the pointer: only what the release's handlers left on the stage.
    std::vector<std::shared_ptr<DisplayObject>> clicked;
    for (const auto& object : chain)
        if (object->stage() == this) clicked.push_back(object);
    fireAlong(clicked, PointerEvent::Click);
    passLostFocus();
    return true;
}

void Stage::startDrag(DisplayObject& target) {
    const DisplayObject* parent = target.parent();
    const Matrix toParent = parent ? parent->stageMatrix() : Matrix{};
    if (!toParent.invertible()) return;
    const Point p = toParent.inverted().map(pointer_);
    dragOffset_ = {target.x() - p.x, target.y() - p.y};
    dragging_ = target.weak_from_this();
}

void Stage::stopDrag() { dragging_.reset(); }

}  // namespace rt
