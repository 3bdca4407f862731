// The stage: the fixed-size surface the root clip is shown on, the frame tick, and the
// pointer: press, release, click (press and release on the same object), the over and
// down faces of buttons, the wheel, the cursor, and dragging an instance with the pointer.
#pragma once

#include <memory>

#include "runtime/clip.h"

namespace rt {

enum class Cursor { Auto, Hand };

// Display frames counted over the whole program, for logs that note when a thing happened.
unsigned long currentTickNumber();

class Stage {
public:
    Stage(double width, double height);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    double width() const { return width_; }
    double height() const { return height_; }

    // Shows `root` and enters its frame 1.
    void setRoot(std::shared_ptr<Clip> root);
    Clip* root() const { return root_.get(); }

    // One display frame: finished background loads complete, then every playing clip moves
    // one frame on, parents before children, then running transition effects move on by
    // one frame's time.
    void tick();
    unsigned long tickCount() const { return ticks_; }
    // Whether a tick can change anything: a clip is playing, an effect is running or a load
    // is under way. An idle program waits for input instead of ticking.
    bool wantsTicks() const;

    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }
    // A turn of the wheel by `notches` (positive away from the user) with the pointer at `p`.
    void wheel(Point p, double notches);
    // The turn of the wheel that the handlers of a Wheel event are answering.
    double wheelNotches() const { return wheelNotches_; }

    // The hand over a button that shows it, else the automatic shape; setting the hand
    // shows it everywhere until the automatic shape is set again.
    Cursor cursor() const;
    void setCursor(Cursor cursor) { cursor_ = cursor; }

    // Moves `target` with the pointer, keeping the offset between them at this moment.
    void startDrag(DisplayObject& target);
    void stopDrag();
    DisplayObject* dragTarget() const { return dragging_.lock().get(); }

    // The object that pointer events at `p` go to: the button under it, or else the
    // frontmost drawn part; null where nothing is drawn.
    DisplayObject* targetAt(Point p) const;

private:
    void updateHover();
    void followDrag();

    double width_, height_;
    std::shared_ptr<Clip> root_;
    unsigned long ticks_ = 0;
    Point pointer_{-1, -1};
    double wheelNotches_ = 0;
    Cursor cursor_ = Cursor::Auto;
    std::weak_ptr<DisplayObject> hovered_;
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> dragging_;
    Point dragOffset_;
};

}  // namespace rt
