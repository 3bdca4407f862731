#include "lesson/quiz/quiz_faces.h"

#include <string>

#include "lesson/quiz/quiz_layout.h"
#include "runtime/shape.h"

namespace lesson {

namespace {

std::shared_ptr<rt::Shape> art(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

// `<prefix>_up.drawing`, `_over.drawing`, `_down.drawing` and `_hit.drawing`, all drawn into `box`.
std::shared_ptr<rt::Button> faceOf(std::string symbol, const std::string& prefix, const std::string& hit,
                                   rt::Rect box) {
    auto button = std::make_shared<rt::Button>(std::move(symbol));
    button->addFacePart(rt::FaceState::Up, art(prefix + "_up.drawing", box));
    button->addFacePart(rt::FaceState::Over, art(prefix + "_over.drawing", box));
    button->addFacePart(rt::FaceState::Down, art(prefix + "_down.drawing", box));
    button->addFacePart(rt::FaceState::Hit, art(hit, box));
    return button;
}

}  // namespace

std::shared_ptr<rt::Button> makeMarkButton(Mark mark) {
    const bool tick = mark == Mark::Tick;
    return faceOf(tick ? "TickButton" : "CrossButton", tick ? "tf_tick" : "tf_cross", "tf_mark_hit.drawing",
                  {0, 0, kMarkPlateSize, kMarkPlateSize + 4});
}

std::shared_ptr<rt::Button> makeOptionButton() {
    return faceOf("OptionButton", "choice", "choice_hit.drawing", {0, 0, quiz::kOptionRowWidth, quiz::kOptionRowHeight});
}

}  // namespace lesson
