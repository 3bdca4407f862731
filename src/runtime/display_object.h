// The display tree: every visible thing is a display object with a transform, an opacity,
// a visibility and children drawn back to front.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/handlers.h"
#include "runtime/transition.h"

namespace rt {

class Clip;
class Stage;

enum class NodeType { Clip, Button, Shape, Text, Loader, Picture, List };
const char* nodeTypeName(NodeType type);

// Where an instance stands in its parent, and how it shows.
struct Transform {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObject(NodeType type, std::string className);
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    NodeType type() const { return type_; }
    const std::string& className() const { return className_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return t_.x; }
    double y() const { return t_.y; }
    double scaleX() const { return t_.scaleX; }
    double scaleY() const { return t_.scaleY; }
    double rotation() const { return t_.rotation; }
    double alpha() const { return t_.alpha; }
    bool visible() const { return visible_; }
    const Transform& transform() const { return t_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScale(double sx, double sy);
    void setRotation(double degrees);
    void setAlpha(double a);
    void setVisible(bool v);
    void setTransform(const Transform& t);

    DisplayObject* parent() const { return parent_; }
    const std::vector<Ptr>& children() const { return children_; }
    // Adds on top of every child that is there now.
    void addChild(Ptr child);
    void removeChild(const DisplayObject* child);

    // This object's own coordinates to its parent's, and to the stage's.
    Matrix localMatrix() const;
    Matrix stageMatrix() const;

    // The box of what this object itself draws, in its own coordinates (empty if nothing).
    virtual Rect contentBounds() const { return {}; }
    // The box of its own content and its visible descendants, in stage coordinates, and
    // in its own coordinates.
    Rect stageBounds() const;
    Rect localBounds() const;

    // A box in its own coordinates outside which neither it nor its descendants draw or
    // take the pointer; none by default.
    const std::optional<Rect>& clipBox() const { return clipBox_; }
    void setClipBox(std::optional<Rect> box);

    // The transition effect running on this object, if any.
    const std::optional<Transition>& transition() const { return transition_; }
    // Starts an effect, replacing one that is still running here. Over `seconds` of display
    // frames it changes how the object is drawn, and nothing else about it.
    void startTransition(Effect effect, Direction direction, double seconds);

    // The frontmost visible drawn part under `stagePoint`: this object or a descendant that
    // draws there. Where nothing is drawn the pointer goes through, and the result is null.
    virtual DisplayObject* hitPart(Point stagePoint);
    // Whether this object, drawn with `toStage`, draws anything at `stagePoint`.
    bool covers(const Matrix& toStage, Point stagePoint) const;

    // The outermost clip of the movie this object belongs to: the top of the tree, or the
    // content of the nearest loader above.
    Clip* movieRoot();
    // The stage this object is shown on, or null while it is not on one.
    Stage* stage() const;

    Handlers& handlers() { return handlers_; }
    const Handlers& handlers() const { return handlers_; }

protected:
    // Whether a point in local coordinates lies on this object's own drawn content.
    virtual bool hitsContent(Point local) const { return contentBounds().contains(local); }
    // Children inserted by the owner at a stacking key: higher keys are in front. Keys are
    // 64 bits on every system: a `long` of a 32-bit system (WebAssembly, 32-bit ARM) cannot
    // hold the keys of added children, which lie above every placement's.
    using StackKey = std::int64_t;
    void insertChild(Ptr child, StackKey stackKey);
    void clearChildren();

private:
    friend class Stage;
    friend void advanceTransitions(double);
    Rect boundsUnder(const Matrix& toStage) const;
    bool clipsOut(Point stagePoint, const Matrix& toStage) const;

    NodeType type_;
    std::string className_;
    std::string name_;
    Transform t_;
    bool visible_ = true;
    DisplayObject* parent_ = nullptr;
    Stage* stage_ = nullptr;  // set on the top object of a stage's tree only
    std::vector<Ptr> children_;
    std::vector<StackKey> stackKeys_;
    StackKey nextTopKey_ = StackKey(1) << 40;
    Handlers handlers_;
    std::optional<Rect> clipBox_;
    std::optional<Transition> transition_;
};

// Counts every change that may alter what is drawn, so that a presenter draws only when
// something changed.
unsigned long displayRevision();
void markDisplayChanged();

}  // namespace rt
