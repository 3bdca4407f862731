// Plays the program's sounds through SDL_mixer: each start takes a free channel of its
// own, so starts overlap, and halting every channel is the stop-all.
//
// Opening the audio device can take a tenth of a second or more (longer where the system
// has no sound card and SDL tries one sound system after another), so it opens on a
// background thread while the program starts; the sounds are read and any starts made in
// the meantime play once the device is ready, on the main thread.
//
// Muting turns the master volume down to nothing, so that what plays runs on unheard.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/sound.h"

namespace app {

class MixerOutput : public rt::SoundOutput {
public:
    // Starts opening the audio device. Without one there is one trace line, once the
    // attempt has failed, and the program goes on without sound.
    MixerOutput();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void add(const std::string& name, const std::filesystem::path& file) override;
    void play(const std::string& name) override;
    void stopAll() override;
    void setMuted(bool muted) override;

private:
    struct Opening;
    // Main thread, once the attempt to open the device has ended.
    void adopt();
    void load(const std::string& name, const std::filesystem::path& file);

    std::shared_ptr<Opening> opening_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool settled_ = false;  // the attempt to open the device has ended
    bool ready_ = false;    // the device is open and the sounds are loaded
    bool muted_ = false;
    std::vector<std::pair<std::string, std::filesystem::path>> waitingFiles_;
    std::vector<std::string> waitingStarts_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace app
