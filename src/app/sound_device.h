// The program's sounds on the audio device, through the sound mixer module.
//
// Opening the audio device can take a tenth of a second or more (longer where the system
// has no sound card and SDL tries one sound system after another), so the module is loaded
// and the device opened on a background thread while the program starts; the sounds are
// read and any starts made in the meantime play once the device is ready, on the main
// thread.
//
// Muting turns the master volume down to nothing, so that what plays runs on unheard.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/sound.h"

namespace app {

class SoundDevice : public rt::SoundOutput {
public:
    // Starts opening the audio device. Without one there is one trace line, once the
    // attempt has failed, and the program goes on without sound.
    SoundDevice();
    ~SoundDevice() override;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    void add(const std::string& name, const std::filesystem::path& file) override;
    void play(const std::string& name) override;
    void stopAll() override;
    void setMuted(bool muted) override;

private:
    struct Opening;
    // Main thread, once the attempt to open the device has ended.
    void adopt();

    std::shared_ptr<Opening> opening_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool settled_ = false;  // the attempt to open the device has ended
    bool muted_ = false;
    std::unique_ptr<rt::SoundOutput> output_;  // the mixer's, once the device is open
    std::vector<std::pair<std::string, std::filesystem::path>> waitingFiles_;
    std::vector<std::string> waitingStarts_;
};

}  // namespace app
