#include "runtime/button.h"

#include <algorithm>

#include "runtime/shape.h"

namespace rt {

const char* buttonStateName(ButtonState state) {
    switch (state) {
        case ButtonState::Up: return "up";
        case ButtonState::Over: return "over";
        case ButtonState::Down: return "down";
    }
    return "?";
}

Button::Button(std::string className) : DisplayObject(NodeType::Button, std::move(className)) {}

void Button::addFacePart(FaceState state, Ptr part) {
    insertFacePart(state, faces_[static_cast<int>(state)].size(), std::move(part));
}

void Button::insertFacePart(FaceState state, std::size_t position, Ptr part) {
    auto& face = faces_[static_cast<int>(state)];
    face.insert(face.begin() + static_cast<long>(std::min(position, face.size())), std::move(part));
    // Both enums number up, over and down 0 to 2, while Hit is 3, so a part added to the hit face
    // never rebuilds the children.
    if (static_cast<int>(state) == static_cast<int>(state_)) showFace();
}

const std::vector<DisplayObject::Ptr>& Button::faceParts(FaceState state) const {
    return faces_[static_cast<int>(state)];
}

void Button::setState(ButtonState state) {
    if (state == state_) return;
    state_ = state;
    showFace();
}

void Button::showFace() {
    clearChildren();
    for (const Ptr& part : faces_[static_cast<int>(state_)]) addChild(part);
}

const std::vector<DisplayObject::Ptr>& Button::hitShapes() const {
    static const std::vector<Ptr> none;
    const auto& hit = faces_[static_cast<int>(FaceState::Hit)];
    const auto& shapes = hit.empty() ? faces_[static_cast<int>(FaceState::Up)] : hit;
    // Hit artwork that cannot be drawn would leave the button out of reach.
    const bool drawable = std::all_of(hit.begin(), hit.end(), [](const Ptr& part) {
        return part->type() != NodeType::Shape || static_cast<const Shape&>(*part).artworkUsable();
    });
    return drawable ? shapes : none;
}

Rect Button::hitBounds() const {
    const std::vector<Ptr>& shapes = hitShapes();
    const bool byUpFace = shapes.empty();
    Rect bounds;
    for (const Ptr& part : byUpFace ? faces_[static_cast<int>(FaceState::Up)] : shapes)
        if (part->visible()) bounds = bounds.united(part->localMatrix().mapRect(part->localBounds()));
    return stageMatrix().mapRect(bounds);
}

DisplayObject* Button::hitPart(Point stagePoint) {
    if (!visible()) return nullptr;
    const std::vector<Ptr>& shapes = hitShapes();
    if (shapes.empty()) return hitBounds().contains(stagePoint) ? this : nullptr;
    const Matrix toStage = stageMatrix();
    for (const Ptr& part : shapes)
        if (part->covers(toStage * part->localMatrix(), stagePoint)) return this;
    return nullptr;
}

}  // namespace rt
