// A list component: one tile per item of an item list, in list order down a column that
// scrolls, with the wheel or by dragging, when the tiles do not fit its viewport. A click
// on a tile selects it and reports its item; a press that turns into a drag scrolls and
// reports nothing. The tiles' look belongs to a subclass.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display_object.h"

namespace rt {

struct ListItem {
    std::string label;
    std::string source;  // the item's picture
    int id = 0;

    bool operator==(const ListItem&) const = default;
};

class ListComponent : public DisplayObject {
public:
    // Tiles are `tileHeight` tall, `gap` apart, starting `gap` below the viewport's top.
    ListComponent(std::string className, Rect viewport, double tileHeight, double gap);

    // Shows one tile per item. Handing the list it already shows keeps its tiles, its
    // selection and its scroll; another list starts with no selection at the top.
    void setItems(std::vector<ListItem> items);
    const std::vector<ListItem>& items() const { return items_; }
    // The tiles, one per item in list order.
    const std::vector<Ptr>& tiles() const { return tiles_; }

    std::optional<std::size_t> selectedIndex() const { return selected_; }
    // Selects an item (or none) and scrolls its tile into view.
    void setSelectedIndex(std::optional<std::size_t> index);

    // How far the column is scrolled, from 0 to maxScroll().
    double scrollPosition() const { return scroll_; }
    double maxScroll() const;
    void scrollTo(double position);

    const Rect& viewport() const { return viewport_; }
    Rect contentBounds() const override { return viewport_; }

    // Binds a handler of tile clicks, which receives the clicked item; a handler already
    // bound adds nothing.
    template <class T>
    void onItemClick(T* target, void (T::*method)(const ListItem&)) {
        addItemClickHandler(HandlerKey::of(target, method), [target, method](const ListItem& item) { (target->*method)(item); });
    }

protected:
    // A new tile for `item`, drawn from its origin down, `tileHeight` tall.
    virtual Ptr makeTile(const ListItem& item) = 0;
    virtual void showSelected(DisplayObject& tile, bool selected) = 0;

private:
    void addItemClickHandler(HandlerKey key, std::function<void(const ListItem&)> handler);
    void clickTile(std::size_t index);
    void beginTracking();
    void track();
    void endTracking();
    void turnWheel();
    double pointerY() const;
    double tileTop(std::size_t index) const;
    void placeContent();

    Rect viewport_;
    double tileHeight_;
    double gap_;
    std::vector<ListItem> items_;
    std::vector<Ptr> tiles_;
    std::shared_ptr<Clip> content_;
    std::optional<std::size_t> selected_;
    double scroll_ = 0;
    bool tracking_ = false;
    bool dragged_ = false;
    double pressY_ = 0;
    double scrollAtPress_ = 0;
    std::vector<std::pair<HandlerKey, std::function<void(const ListItem&)>>> itemClickHandlers_;
};

}  // namespace rt
