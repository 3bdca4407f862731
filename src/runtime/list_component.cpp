#include "runtime/list_component.h"

#include <algorithm>
#include <cmath>

#include "runtime/clip.h"
#include "runtime/stage.h"

namespace rt {

namespace {
// How far a press must move before it scrolls instead of clicking.
constexpr double kDragThreshold = 6;
}  // namespace

ListComponent::ListComponent(std::string className, Rect viewport, double tileHeight, double gap)
    : DisplayObject(NodeType::List, std::move(className)),
      viewport_(viewport),
      tileHeight_(tileHeight),
      gap_(gap),
      content_(std::make_shared<Clip>("ListContent", 1)) {
    setClipBox(viewport_);
    addChild(content_);
    // The column only holds the tiles: it stands on its one frame.
    content_->start();
    content_->stop();
    placeContent();
    handlers().bind(PointerEvent::Press, this, &ListComponent::beginTracking);
    handlers().bind(PointerEvent::DragMove, this, &ListComponent::track);
    handlers().bind(PointerEvent::Release, this, &ListComponent::endTracking);
    handlers().bind(PointerEvent::ReleaseOutside, this, &ListComponent::endTracking);
    handlers().bind(PointerEvent::Wheel, this, &ListComponent::turnWheel);
}

void ListComponent::setItems(std::vector<ListItem> items) {
    // Setting equal items again keeps the tiles, the selection and the scroll position.
    if (items == items_ && tiles_.size() == items_.size()) return;
    for (const Ptr& tile : tiles_) content_->removeChild(tile.get());
    tiles_.clear();
    items_ = std::move(items);
    selected_.reset();
    scroll_ = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Ptr tile = makeTile(items_[i]);
        tile->setPosition(0, tileTop(i));
        tile->handlers().bind(PointerEvent::Click, HandlerKey{tile.get(), {}}, [this, i] { clickTile(i); });
        showSelected(*tile, false);
        content_->addChild(tile);
        tiles_.push_back(std::move(tile));
    }
    placeContent();
}

void ListComponent::setSelectedIndex(std::optional<std::size_t> index) {
    // An index past the end clears the selection.
    if (index && *index >= items_.size()) index.reset();
    if (selected_ && *selected_ < tiles_.size()) showSelected(*tiles_[*selected_], false);
    selected_ = index;
    if (!selected_) return;
    showSelected(*tiles_[*selected_], true);
    // Brings the tile into view with its gaps. With tiles of 50, gap 10 and a viewport of 200,
    // index 3 starts at 190, so bottom is 250 and the list scrolls to 50.
    const double top = tileTop(*selected_) - gap_, bottom = tileTop(*selected_) + tileHeight_ + gap_;
    if (top < scroll_) scrollTo(top);
    else if (bottom > scroll_ + viewport_.h) scrollTo(bottom - viewport_.h);
}

double ListComponent::maxScroll() const {
    // A gap stands before each tile and after the last: five tiles of 50 with gap 10 make 310.
    const double length = items_.size() * (tileHeight_ + gap_) + gap_;
    return std::max(0.0, length - viewport_.h);
}

void ListComponent::scrollTo(double position) {
    scroll_ = std::clamp(position, 0.0, maxScroll());
    placeContent();
}

double ListComponent::tileTop(std::size_t index) const { return gap_ + index * (tileHeight_ + gap_); }

void ListComponent::placeContent() { content_->setPosition(viewport_.x, viewport_.y - scroll_); }

void ListComponent::addItemClickHandler(HandlerKey key, std::function<void(const ListItem&)> handler) {
    for (const auto& bound : itemClickHandlers_)
        if (bound.first == key) return;
    itemClickHandlers_.emplace_back(key, std::move(handler));
}

void ListComponent::clickTile(std::size_t index) {
    // endTracking leaves dragged_ set until the next press, so a click that follows the release of
    // a drag is still ignored.
    if (dragged_ || index >= items_.size()) return;
    setSelectedIndex(index);
    // Copies, because a handler may replace the items or add handlers while the loop runs.
    const ListItem item = items_[index];
    const auto handlers = itemClickHandlers_;
    for (const auto& bound : handlers) bound.second(item);
}

double ListComponent::pointerY() const {
    const Stage* s = stage();
    const Matrix m = stageMatrix();
    if (!s || !m.invertible()) return 0;
    // Measured in the list's own coordinates, not the content's, so scrolling does not shift the
    // reading.
    return m.inverted().map(s->pointer()).y;
}

void ListComponent::beginTracking() {
    tracking_ = true;
    dragged_ = false;
    pressY_ = pointerY();
    scrollAtPress_ = scroll_;
}

void ListComponent::track() {
    if (!tracking_) return;
    const double moved = pointerY() - pressY_;
    // Once the drag has begun, coming back within the threshold still scrolls.
    if (!dragged_ && std::abs(moved) < kDragThreshold) return;
    dragged_ = true;
    // Counts from the position at the press, so steps do not add up errors: moving from 100 to 90
    // scrolls 10 further down.
    scrollTo(scrollAtPress_ - moved);
}

void ListComponent::endTracking() { tracking_ = false; }

void ListComponent::turnWheel() {
    // One notch moves half a tile step, and positive notches go towards the top.
    if (const Stage* s = stage()) scrollTo(scroll_ - s->wheelNotches() * (tileHeight_ + gap_) / 2);
}

}  // namespace rt
