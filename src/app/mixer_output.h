// Plays the program's sounds through SDL_mixer: each start takes a free channel of its
// own, so starts overlap, and halting every channel is the stop-all.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>

#include "runtime/sound.h"

namespace app {

class MixerOutput : public rt::SoundOutput {
public:
    // Opens the audio device; returns null, with one trace line, when there is none.
    static std::unique_ptr<MixerOutput> open();
    ~MixerOutput() override;

    void add(const std::string& name, const std::filesystem::path& file) override;
    void play(const std::string& name) override;
    void stopAll() override;

private:
    MixerOutput() = default;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace app
