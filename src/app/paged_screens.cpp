#include "app/paged_screens.h"

#include <array>
#include <string_view>

#include "runtime/button.h"

namespace app {

namespace {

struct PagedScreen {
    std::string_view className;
    std::string_view pageHolder;  // empty where the pages have no holder to pinch
    std::array<std::string_view, 5> buttons;  // the instance name of each action's button
};

// The summary and the question sheet page with the next-button face and the previous one;
// `normals` acts on its press, the others on their click, which pressing serves alike.
constexpr PagedScreen kPagedScreens[] = {
    {"LessonSummary", "", {"button_22", "button_23", "", "", ""}},
    {"Question_23", "", {"button_22", "button_23", "", "", ""}},
    {"ViewerScreen", "imageHolder", {"next_btn", "prev_btn", "zoomin", "zoomout2", "normals"}},
};

const PagedScreen* pagedScreen(const rt::DisplayObject& node) {
    if (node.type() != rt::NodeType::Clip) return nullptr;
    for (const PagedScreen& screen : kPagedScreens)
        if (node.className() == screen.className) return &screen;
    return nullptr;
}

// Drawing order: a parent before its children, children back to front; hidden branches
// show nothing.
void lastShown(rt::DisplayObject& node, rt::Clip*& found) {
    if (!node.visible()) return;
    if (pagedScreen(node)) found = static_cast<rt::Clip*>(&node);
    for (const auto& child : node.children()) lastShown(*child, found);
}

}  // namespace

rt::Clip* pagedScreenOnTop(const rt::Stage& stage) {
    rt::Clip* found = nullptr;
    if (stage.root()) lastShown(*stage.root(), found);
    return found;
}

rt::Clip* screenOfPageHolder(rt::DisplayObject* part) {
    for (rt::DisplayObject* o = part; o && o->parent(); o = o->parent()) {
        const PagedScreen* screen = pagedScreen(*o->parent());
        if (screen && !screen->pageHolder.empty() && o->name() == screen->pageHolder)
            return static_cast<rt::Clip*>(o->parent());
    }
    return nullptr;
}

bool runScreenAction(rt::Stage& stage, rt::Clip& screen, ScreenAction action) {
    const PagedScreen* table = pagedScreen(screen);
    const std::string_view name = table ? table->buttons[static_cast<std::size_t>(action)] : std::string_view();
    if (name.empty()) return false;
    for (const auto& child : screen.children())
        if (child->type() == rt::NodeType::Button && child->name() == name)
            return stage.pressButton(static_cast<rt::Button&>(*child));
    return false;
}

}  // namespace app
