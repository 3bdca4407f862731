// Shared by the quiz tests: a stage with the lesson's fonts, clicks that go through the
// pointer as a person's do, and the sounds and trace lines since the test began.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/button.h"
#include "runtime/module.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "text/font_registry.h"

namespace quiz_test {

inline const char* const kWellDone = "أحسنت";
inline const char* const kTryAgain = "حاول مرة اخرى";

struct QuizTest : ::testing::Test {
    rt::Stage stage{1024, 768};
    std::size_t soundsBefore = 0;
    std::size_t tracesBefore = 0;

    void SetUp() override {
        rt::setProgramFolder(DIST_DIR);
        // The main screen registers this font at start-up; the items rely on it.
        text::registerFont({"Simplified Arabic", text::Weight::Bold});
        soundsBefore = rt::soundLog().size();
        tracesBefore = rt::traceLog().size();
    }

    // "start true1", "start wrong" and "stopAll", oldest first.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        const auto& log = rt::soundLog();
        for (std::size_t i = soundsBefore; i < log.size(); ++i)
            out.push_back(log[i].op == "start" ? "start " + log[i].sound : log[i].op);
        return out;
    }
    std::vector<std::string> traces() const {
        const auto& log = rt::traceLog();
        return {log.begin() + static_cast<long>(tracesBefore), log.end()};
    }
    void forgetSounds() { soundsBefore = rt::soundLog().size(); }

    // A press and a release at the centre of the button's hit area, which must reach it.
    void click(const std::shared_ptr<rt::Button>& button) {
        ASSERT_TRUE(button) << "the button is not on this frame";
        const rt::Point at = button->hitBounds().centre();
        ASSERT_EQ(stage.targetAt(at), button.get()) << button->name() << " is covered or out of reach";
        stage.pointerDown(at);
        stage.pointerUp(at);
    }
    void clickAt(rt::Point at) {
        stage.pointerDown(at);
        stage.pointerUp(at);
    }
};

}  // namespace quiz_test
