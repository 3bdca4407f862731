#include "lesson/shell/faces.h"

#include "runtime/shape.h"

namespace lesson {

namespace {

// Four plates named `<plate>_up.svg` ... `<plate>_hit.svg`, all drawn into `box`; the
// pressed plate carries the icon one step lower, as the plate itself sinks.
std::shared_ptr<rt::Button> plateButton(std::string symbol, const std::string& plate, rt::Rect box,
                                        const std::string& icon, rt::Rect iconBox) {
    auto button = std::make_shared<rt::Button>(std::move(symbol));
    const std::pair<rt::FaceState, const char*> states[] = {
        {rt::FaceState::Up, "up"}, {rt::FaceState::Over, "over"}, {rt::FaceState::Down, "down"}};
    for (const auto& [state, suffix] : states) {
        button->addFacePart(state, std::make_shared<rt::Shape>("art/" + plate + "_" + suffix + ".svg", box));
        if (icon.empty()) continue;
        rt::Rect at = iconBox;
        if (state == rt::FaceState::Down) at.y += 2;
        button->addFacePart(state, std::make_shared<rt::Shape>("art/" + icon, at));
    }
    button->addFacePart(rt::FaceState::Hit, std::make_shared<rt::Shape>("art/" + plate + "_hit.svg", box));
    return button;
}

}  // namespace

std::shared_ptr<rt::Button> makeMenuButton(std::string symbol, const std::string& icon) {
    return plateButton(std::move(symbol), "menu", {0, 0, 200, 56}, icon, {156.5, 10, 32, 32});
}

std::shared_ptr<rt::Button> makeExitButton() {
    return plateButton("ext_14", "exit", {0, 0, 130, 52}, "icon_exit.svg", {94, 10, 28, 28});
}

std::shared_ptr<rt::Button> makeHomeButton() {
    return plateButton("HomeButton", "home", {0, 0, 72, 72}, "", {});
}

}  // namespace lesson
