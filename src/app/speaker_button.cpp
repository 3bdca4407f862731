#include "app/speaker_button.h"

#include "runtime/shape.h"
#include "runtime/sound.h"

namespace app {

namespace {

// Where the speaker sits: in the header band, below the ornament between the lesson's
// caption plate and the subject plate, clear of every text, plate and rule of the lesson.
constexpr double kX = 740, kY = 55;

std::shared_ptr<rt::Shape> art(const std::string& file) {
    return std::make_shared<rt::Shape>("art/" + file, rt::Rect{0, 0, SpeakerButton::kSize, SpeakerButton::kSize});
}

// The speaker on frame 1, crossed out on frame 2.
std::shared_ptr<rt::Clip> makeGlyph(const std::string& suffix, double y) {
    auto glyph = std::make_shared<rt::Clip>("SpeakerGlyph", 2);
    glyph->place({1, 1}, [suffix] { return art("speaker_sound" + suffix + ".drawing"); });
    glyph->place({2, 2}, [suffix] { return art("speaker_muted" + suffix + ".drawing"); });
    glyph->setY(y);
    glyph->start();
    glyph->stop();
    return glyph;
}

}  // namespace

SpeakerButton::SpeakerButton() : rt::Button("SpeakerButton") {
    setName("speaker");
    glyphs_ = {makeGlyph("", -0.5), makeGlyph("_over", -0.5), makeGlyph("", 0.5)};
    const std::pair<rt::FaceState, const char*> states[] = {
        {rt::FaceState::Up, "up"}, {rt::FaceState::Over, "over"}, {rt::FaceState::Down, "down"}};
    for (std::size_t i = 0; i < 3; ++i) {
        addFacePart(states[i].first, art(std::string("speaker_") + states[i].second + ".drawing"));
        addFacePart(states[i].first, glyphs_[i]);
    }
    addFacePart(rt::FaceState::Hit, art("speaker_hit.drawing"));
    setPosition(kX, kY);
    showMuted(rt::soundsMuted());
}

std::shared_ptr<SpeakerButton> SpeakerButton::make() {
    auto button = std::make_shared<SpeakerButton>();
    button->onClick(button.get(), &SpeakerButton::toggle);
    return button;
}

void SpeakerButton::toggle() {
    rt::setSoundsMuted(!rt::soundsMuted());
    showMuted(rt::soundsMuted());
}

void SpeakerButton::showMuted(bool muted) {
    for (const auto& glyph : glyphs_) glyph->gotoAndStop(muted ? 2 : 1);
}

std::shared_ptr<rt::Clip> makeProgramControls(std::shared_ptr<SpeakerButton> speaker) {
    auto controls = std::make_shared<rt::Clip>("ProgramControls", 1);
    controls->addChild(std::move(speaker));
    return controls;
}

}  // namespace app
