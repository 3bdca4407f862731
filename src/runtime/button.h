// A button: up, over and down faces that follow the pointer, and a hit area that decides
// where the pointer reaches it. Each face is a stack of parts, the first at the back.
#pragma once

#include <array>

#include "runtime/display_object.h"

namespace rt {

enum class ButtonState { Up, Over, Down };
enum class FaceState { Up, Over, Down, Hit };
const char* buttonStateName(ButtonState state);

class Button : public DisplayObject {
public:
    explicit Button(std::string className);

    // Adds a part on top of the parts of `state` so far.
    void addFacePart(FaceState state, Ptr part);
    // Puts a part at a stacking position of `state`, counted from 0 at the back.
    void insertFacePart(FaceState state, std::size_t position, Ptr part);
    const std::vector<Ptr>& faceParts(FaceState state) const;

    ButtonState state() const { return state_; }
    void setState(ButtonState state);

    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool on) { useHandCursor_ = on; }

    // The button is hit where its hit face draws; a button without a hit face uses its up
    // face, and one whose hit artwork cannot be drawn the bounds of its up face.
    DisplayObject* hitPart(Point stagePoint) override;

    // The parts whose drawing is the area the pointer reaches: the hit face, or the up face
    // for a button without one. Empty when the hit artwork cannot be drawn, and the area is
    // then the box of the up face's visible parts, `hitBounds`.
    const std::vector<Ptr>& hitShapes() const;
    // The box, in stage coordinates, of the area the pointer reaches.
    Rect hitBounds() const;

    // Binds a click handler; a handler already bound adds nothing.
    template <class T>
    void onClick(T* target, void (T::*method)()) { handlers().bind(PointerEvent::Click, target, method); }

private:
    void showFace();

    std::array<std::vector<Ptr>, 4> faces_;
    ButtonState state_ = ButtonState::Up;
    bool useHandCursor_ = true;
};

}  // namespace rt
