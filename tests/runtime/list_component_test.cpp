// The list component: tiles in list order, clicks that report their item, selection,
// scrolling by wheel and by drag.
#include <gtest/gtest.h>

#include "runtime/button.h"
#include "runtime/list_component.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace {

// Tiles of 80 x 50, 10 apart, in a viewport of 100 x 160 at (10, 20): two and a half tiles show.
class TestList : public rt::ListComponent {
public:
    TestList() : rt::ListComponent("TestList", {10, 20, 100, 160}, 50, 10) {}
    // Runs parallel to the tiles below: entry i says whether tile i was last shown as selected.
    std::vector<bool> shownSelected;
    // Plain pointers that own nothing, used to recognise a tile by its address. They hold good
    // only while the list keeps those tiles.
    std::vector<rt::DisplayObject*> tiles;

protected:
    Ptr makeTile(const rt::ListItem& item) override {
        auto tile = std::make_shared<rt::Button>("Tile");
        tile->setName(item.label);
        tile->addFacePart(rt::FaceState::Up, std::make_shared<rt::Shape>("art/tile.drawing", rt::Rect{10, 0, 80, 50}));
        tiles.push_back(tile.get());
        shownSelected.push_back(false);
        return tile;
    }
    void showSelected(rt::DisplayObject& tile, bool selected) override {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] == &tile) shownSelected[i] = selected;
    }
};

struct Clicks {
    std::vector<rt::ListItem> items;
    void clicked(const rt::ListItem& item) { items.push_back(item); }
};

std::vector<rt::ListItem> items(int n) {
    std::vector<rt::ListItem> list;
    for (int i = 0; i < n; ++i) list.push_back({"tile" + std::to_string(i), "p" + std::to_string(i) + ".drawing", i});
    return list;
}

struct ListTest : ::testing::Test {
    rt::Stage stage{300, 300};
    std::shared_ptr<rt::Clip> root = std::make_shared<rt::Clip>("Root", 1);
    std::shared_ptr<TestList> list = std::make_shared<TestList>();
    Clicks clicks;

    void SetUp() override {
        stage.setRoot(root);
        root->addChild(list);
        list->setItems(items(5));
        list->onItemClick(&clicks, &Clicks::clicked);
        // Bound a second time on purpose: the click test checks that the handler still runs once.
        list->onItemClick(&clicks, &Clicks::clicked);
    }
    // Press and release at the same point, with no movement between them, so it cannot be taken
    // for a drag.
    void click(rt::Point at) {
        stage.pointerDown(at);
        stage.pointerUp(at);
    }
};

TEST_F(ListTest, ShowsOneTilePerItemAndAClickReportsItsItem) {
    EXPECT_EQ(list->items().size(), 5u);
    click({60, 100});  // the second tile: y 20 + 10 + 60 .. + 50
    ASSERT_EQ(clicks.items.size(), 1u) << "a handler bound twice runs once";
    EXPECT_EQ(clicks.items[0], items(5)[1]);
    EXPECT_EQ(list->selectedIndex(), 1u);
    // The list must have told the tile to show its selection, not merely have stored the index.
    EXPECT_EQ(list->shownSelected, (std::vector<bool>{false, true, false, false, false}));
    click({15, 100});  // beside the tiles, inside the viewport
    EXPECT_EQ(clicks.items.size(), 1u);
}

TEST_F(ListTest, HandingTheSameListAgainKeepsSelectionAndScroll) {
    // The fifth tile takes up 250 to 300 along the list's length, beyond the 160 that the viewport
    // shows, so the list has to scroll.
    list->setSelectedIndex(4);
    const double scrolled = list->scrollPosition();
    EXPECT_GT(scrolled, 0) << "the selected tile is scrolled into view";
    list->setItems(items(5));
    EXPECT_EQ(list->selectedIndex(), 4u);
    EXPECT_EQ(list->scrollPosition(), scrolled);
    // The recorded pointers belong to the old tiles, so they are dropped before a different list
    // replaces those tiles and makeTile records new ones.
    list->tiles.clear();
    list->shownSelected.clear();
    list->setItems(items(3));
    EXPECT_FALSE(list->selectedIndex());
    EXPECT_EQ(list->scrollPosition(), 0);
}

TEST_F(ListTest, TheWheelScrollsWithinTheEnds) {
    // 5 tiles of 50 with gaps of 10: 310 long in a viewport of 160.
    EXPECT_DOUBLE_EQ(list->maxScroll(), 150);
    // A tile and its gap take 60, so one notch moves 30. Negative notches go towards the end.
    stage.wheel({60, 60}, -1);
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 30) << "half a tile a notch, towards the end";
    // Ten notches would lead to 330, so the position stops at the end, 150.
    stage.wheel({60, 60}, -10);
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 150);
    // Two notches back take 60 off: 150 becomes 90.
    stage.wheel({60, 60}, 2);
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 90);
    stage.wheel({200, 60}, 5);  // not over the list
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 90);
}

TEST_F(ListTest, ADragScrollsAndClicksNothing) {
    stage.pointerDown({60, 100});
    // Three units from the press are too few to start a drag.
    stage.pointerMove({60, 97});
    EXPECT_EQ(list->scrollPosition(), 0) << "a small slip is still a click";
    // The scroll is measured from where the press was, 100 - 40 = 60, so the slip before the drag
    // began is not lost.
    stage.pointerMove({60, 40});
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 60);
    // The release point counts as a last movement and brings the scroll back to 0. Although it is
    // the very point of the press, the drag in between means that it is no click.
    stage.pointerUp({60, 100});
    EXPECT_TRUE(clicks.items.empty());
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 0) << "dragged back before the release";
    stage.pointerMove({60, 0});
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 0) << "the drag ended with the release";
}

TEST_F(ListTest, TilesScrolledOutOfTheViewportAreNotHit) {
    // The third tile stands at y 150..200; only 150..180 is inside the viewport.
    click({60, 165});
    ASSERT_EQ(clicks.items.size(), 1u);
    EXPECT_EQ(clicks.items[0].id, 2);
    // The tile reaches this point but the viewport ends at 180, so the click must find nothing.
    click({60, 190});
    EXPECT_EQ(clicks.items.size(), 1u);
    // Scrolling by 60, one tile and its gap, moves the fourth tile to y 150 to 200, where the
    // third one stood.
    list->scrollTo(60);
    click({60, 170});
    ASSERT_EQ(clicks.items.size(), 2u);
    EXPECT_EQ(clicks.items[1].id, 3);
}

}  // namespace
