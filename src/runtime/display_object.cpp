#include "runtime/display_object.h"

#include <algorithm>

#include "runtime/clip.h"

namespace rt {

namespace {
unsigned long revision = 0;
}

unsigned long displayRevision() { return revision; }
void markDisplayChanged() { ++revision; }

const char* nodeTypeName(NodeType type) {
    switch (type) {
        case NodeType::Clip: return "clip";
        case NodeType::Button: return "button";
        case NodeType::Shape: return "shape";
        case NodeType::Text: return "text";
        case NodeType::Loader: return "loader";
        case NodeType::Picture: return "picture";
        case NodeType::List: return "list";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new one is not handled.
    return "?";
}

DisplayObject::DisplayObject(NodeType type, std::string className)
    : type_(type), className_(std::move(className)) {}

// Others may still hold a child, so its pointer back to this parent is cleared before it would
// dangle.
DisplayObject::~DisplayObject() {
    for (const Ptr& child : children_) child->parent_ = nullptr;
}

void DisplayObject::setX(double v) { t_.x = v; markDisplayChanged(); }
void DisplayObject::setY(double v) { t_.y = v; markDisplayChanged(); }
void DisplayObject::setPosition(double x, double y) { t_.x = x; t_.y = y; markDisplayChanged(); }
void DisplayObject::setScale(double sx, double sy) { t_.scaleX = sx; t_.scaleY = sy; markDisplayChanged(); }
void DisplayObject::setRotation(double degrees) { t_.rotation = degrees; markDisplayChanged(); }
void DisplayObject::setAlpha(double a) { t_.alpha = std::clamp(a, 0.0, 1.0); markDisplayChanged(); }
void DisplayObject::setVisible(bool v) { visible_ = v; markDisplayChanged(); }
void DisplayObject::setTransform(const Transform& t) {
    t_ = t;
    t_.alpha = std::clamp(t.alpha, 0.0, 1.0);
    markDisplayChanged();
}

// Keys handed out here start at 1 << 40 and climb, so an added child stands in front of those
// inserted with lower keys.
void DisplayObject::addChild(Ptr child) { insertChild(std::move(child), nextTopKey_++); }

void DisplayObject::insertChild(Ptr child, StackKey stackKey) {
    if (!child || child.get() == this) return;
    if (child->parent_) child->parent_->removeChild(child.get());
    const auto pos = std::upper_bound(stackKeys_.begin(), stackKeys_.end(), stackKey);
    const auto index = pos - stackKeys_.begin();
    stackKeys_.insert(pos, stackKey);
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
    markDisplayChanged();
}

// Drops the same index from both vectors to keep them parallel. A child that is not here changes
// nothing, not even the revision.
void DisplayObject::removeChild(const DisplayObject* child) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() != child) continue;
        children_[i]->parent_ = nullptr;
        children_.erase(children_.begin() + static_cast<long>(i));
        stackKeys_.erase(stackKeys_.begin() + static_cast<long>(i));
        markDisplayChanged();
        return;
    }
}

void DisplayObject::clearChildren() {
    for (const Ptr& child : children_) child->parent_ = nullptr;
    children_.clear();
    stackKeys_.clear();
    markDisplayChanged();
}

Matrix DisplayObject::localMatrix() const {
    return Matrix::compose(t_.x, t_.y, t_.scaleX, t_.scaleY, t_.rotation);
}

Matrix DisplayObject::stageMatrix() const {
    Matrix m = localMatrix();
    // Ancestors multiply from the left, so a point passes through its own matrix first. With x 5
    // inside a parent at x 100 and scale 2, local 0 becomes 5, then 110.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Rect DisplayObject::boundsUnder(const Matrix& toStage) const {
    Rect r = toStage.mapRect(contentBounds());
    for (const Ptr& child : children_)
        if (child->visible_) r = r.united(child->boundsUnder(toStage * child->localMatrix()));
    // Applied after the children are united, so that the box trims them as well as the object's
    // own content.
    if (clipBox_) r = r.intersected(toStage.mapRect(*clipBox_));
    return r;
}

Rect DisplayObject::stageBounds() const { return boundsUnder(stageMatrix()); }
Rect DisplayObject::localBounds() const { return boundsUnder(Matrix{}); }

void DisplayObject::setClipBox(std::optional<Rect> box) {
    clipBox_ = box;
    markDisplayChanged();
}

bool DisplayObject::clipsOut(Point stagePoint, const Matrix& toStage) const {
    if (!clipBox_) return false;
    // The point is taken back to local coordinates because a rotated clip box is no upright
    // rectangle on the stage. A clipped object squeezed to nothing clips out everything.
    return !toStage.invertible() || !clipBox_->contains(toStage.inverted().map(stagePoint));
}

DisplayObject* DisplayObject::hitPart(Point stagePoint) {
    if (!visible_) return nullptr;
    if (clipBox_ && clipsOut(stagePoint, stageMatrix())) return nullptr;
    // Children are drawn over their parent, so they are asked first, the front one before those
    // behind it.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (DisplayObject* hit = (*it)->hitPart(stagePoint)) return hit;
    const Matrix m = stageMatrix();
    if (!m.invertible()) return nullptr;
    return hitsContent(m.inverted().map(stagePoint)) ? this : nullptr;
}

// Unlike hitPart, it uses the matrix passed in instead of the object's place in the tree, and as
// only yes or no is wanted, the order of children does not matter.
bool DisplayObject::covers(const Matrix& toStage, Point stagePoint) const {
    if (!visible_ || clipsOut(stagePoint, toStage)) return false;
    for (const Ptr& child : children_)
        if (child->covers(toStage * child->localMatrix(), stagePoint)) return true;
    return toStage.invertible() && hitsContent(toStage.inverted().map(stagePoint));
}

// Only the parent's type is tested, so a loader itself belongs to the movie around it, while its
// content is a root of its own.
Clip* DisplayObject::movieRoot() {
    DisplayObject* top = this;
    while (top->parent_ && top->parent_->type_ != NodeType::Loader) top = top->parent_;
    return top->type_ == NodeType::Clip ? static_cast<Clip*>(top) : nullptr;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->stage_;
}

}  // namespace rt
