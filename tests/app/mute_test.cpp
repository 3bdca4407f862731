// Muting silences the output and nothing else: sounds still start, stop and are logged as
// before. The speaker button and the key M both toggle it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "app/sound_device.h"
#include "run_program.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/sound.h"

namespace {

using nlohmann::json;

// A mixer whose device has opened, through the sound module of the runnable tree, and
// whose sounds are loaded.
void installMixer() {
    rt::setProgramFolder(DIST_DIR);
    rt::setSoundOutput(std::make_unique<app::SoundDevice>());
    rt::addSounds(std::filesystem::path(DIST_DIR) / "assets" / "sounds");
    rt::waitForBackgroundWork();
    rt::deliverFinishedWork();
}

TEST(Mute, TheMixerPlaysOnAtNoVolumeWhileMuted) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    installMixer();
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    rt::setSoundOutput(nullptr);

    rt::setSoundsMuted(true);
    installMixer();
    EXPECT_EQ(Mix_MasterVolume(-1), 0) << "an output that comes while muted starts muted";
    const auto logged = rt::soundLog().size();
    rt::playSound("true1");
    EXPECT_EQ(Mix_Playing(-1), 1) << "the sound plays on, unheard";
    rt::stopAllSounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(rt::soundLog().size(), logged + 2);
    EXPECT_EQ(rt::soundLog()[logged].sound, "true1");
    EXPECT_EQ(rt::soundLog()[logged + 1].op, "stopAll");

    rt::setSoundsMuted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    rt::setSoundOutput(nullptr);
}

// The tick on the first page and the cross on the second.
const char* const kAnswers = "click button_2\ntick 30\nclick btwr\nkey PageDown\nclick bterr\n";

TEST(Mute, MutedRunsLogTheSameSoundsAndTheSpeakerAndMToggleIt) {
    const auto plain = runProgram("lesson", std::string(kAnswers) + "dump\n");
    const auto muted = runProgram("lesson", "key M\ndump\n" + std::string(kAnswers) +
                                                "dump\nclick speaker\ndump\nkey m\ndump\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(muted.status, 0) << muted.err;
    const auto a = plain.dumps(), b = muted.dumps();
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_FALSE(a[0]["sounds"].empty());
    EXPECT_EQ(b[1]["sounds"], a[0]["sounds"]);
    EXPECT_EQ(a[0]["muted"], false);
    const bool mutedAfter[] = {true, true, false, true};
    for (std::size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i]["muted"], mutedAfter[i]) << i;
        const json* glyph = find(b[i]["overlay"], "SpeakerGlyph");
        ASSERT_TRUE(glyph);
        EXPECT_EQ((*glyph)["frame"], mutedAfter[i] ? 2 : 1) << "the speaker shows it is crossed out";
    }
}

// The speaker lies where no text and no button of any section lies, at rest or on the way in.
TEST(Mute, TheSpeakerCoversNothingOfTheLesson) {
    std::string script = "dump\n";
    for (const char* section : {"button_1", "button_2", "button_3", "button_4"})
        script += std::string("click ") + section + "\ntick 8\ndump\ntick 80\nloads\ntick 30\ndump\n";
    const auto run = runProgram("lesson", script);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 9u);
    for (const json& d : docs) {
        const json* speaker = find(d["overlay"], "speaker");
        ASSERT_TRUE(speaker);
        const auto& s = (*speaker)["bounds"];
        std::vector<const json*> stack{&d["root"]};
        while (!stack.empty()) {
            const json& n = *stack.back();
            stack.pop_back();
            for (const json& child : n["children"]) stack.push_back(&child);
            if (n["type"] != "text" && n["type"] != "button") continue;
            const auto& b = n["bounds"];
            const bool apart = b[0].get<double>() + b[2].get<double>() <= s[0].get<double>() ||
                               s[0].get<double>() + s[2].get<double>() <= b[0].get<double>() ||
                               b[1].get<double>() + b[3].get<double>() <= s[1].get<double>() ||
                               s[1].get<double>() + s[3].get<double>() <= b[1].get<double>();
            EXPECT_TRUE(apart || b[2] == 0 || b[3] == 0)
                << n["class"] << " " << n["name"] << " at " << b << " in frame " << d["root"]["frame"];
        }
    }
}

}  // namespace
