// The stage: the fixed-size surface the root clip is shown on, the frame tick, and the
// pointer: press, release, click (press and release on the same object), the over and
// down faces of buttons, the wheel, the cursor, and dragging an instance with the pointer;
// the keyboard's focus; and the program's own controls, drawn over every movie.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/clip.h"

namespace rt {

class Button;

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

    // The program's own controls, which belong to no movie: drawn over the root, and
    // reached by the pointer before it. Null until set.
    void setOverlay(std::shared_ptr<Clip> overlay);
    Clip* overlay() const { return overlay_.get(); }

    // One display frame: finished background loads complete, then every playing clip moves
    // one frame on, parents before children, then running transition effects move on by
    // one frame's time.
    void tick();
    // The same frame for a loop that delivers finished work on its own terms: everything but
    // the delivery.
    void tickAfterDelivery();
    unsigned long tickCount() const { return ticks_; }
    // Whether a tick can change anything: a clip is playing, an effect is running or a load
    // is under way. An idle program waits for input instead of ticking.
    bool wantsTicks() const;

    // The pointer is followed only within reach of the stage: ten stage sizes beyond each
    // edge, where whatever it drags is long out of view. A point further out (a drag held
    // beyond the window, a touch screen's stray report) counts as the nearest point within
    // reach, and a coordinate that is not a number as the pointer's last one, so that no
    // position computed from the pointer can overflow.
    static constexpr double kPointerReach = 10;
    Point withinReach(Point p) const;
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

    // Presses and releases `button` as a click at the centre of its hit area would, handlers
    // and all, but leaves the pointer where it is. Where that click would not reach it (off
    // the stage, hidden, moved away or covered) nothing happens and the result is false.
    bool pressButton(Button& button);

    // The keyboard's focus: the button that Enter presses, shown with a ring around its hit
    // area. Focus moves through the buttons that a click at the centre of their hit area
    // reaches and that have a click or press handler, in reading order: rows from top to
    // bottom, each from right to left. A button that can no longer have it (gone, hidden,
    // moved away, covered) passes it on to the next button after its place, at once after
    // a press and otherwise on the next frame; with none to take it, the ring goes and Tab
    // goes on from that place. A press of the pointer drops the focus.
    Button* focused() const;
    void moveFocus(bool backwards);
    void clearFocus();
    std::vector<Button*> focusOrder() const;

private:
    // A frame's moves: the clips, the transitions, then what the pointer is over.
    void advance();
    // Puts `clip` on the stage in `slot`, in place of what was there, and enters its frame 1.
    void show(std::shared_ptr<Clip>& slot, std::shared_ptr<Clip> clip);
    void updateHover();
    void followDrag();
    std::vector<std::shared_ptr<DisplayObject>> heldChain() const;
    void focusOn(Button& button);
    void passLostFocus();

    double width_, height_;
    std::shared_ptr<Clip> root_;
    std::shared_ptr<Clip> overlay_;
    unsigned long ticks_ = 0;
    Point pointer_{-1, -1};
    double wheelNotches_ = 0;
    Cursor cursor_ = Cursor::Auto;
    std::weak_ptr<DisplayObject> hovered_;
    std::weak_ptr<DisplayObject> pressed_;
    // The pressed object and its ancestors, nearest first, as they were at the press.
    std::vector<std::weak_ptr<DisplayObject>> pressChain_;
    std::weak_ptr<DisplayObject> dragging_;
    std::weak_ptr<DisplayObject> focused_;
    // The box of the hit area of the button that had the focus last.
    std::optional<Rect> focusPlace_;
    Point dragOffset_;
};

}  // namespace rt
