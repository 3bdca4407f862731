#include "runtime/sound.h"

#include "runtime/stage.h"

namespace rt {

namespace {
struct Sounds {
    std::unique_ptr<SoundOutput> output;
    std::vector<SoundRecord> log;
};

Sounds& sounds() {
    static Sounds s;
    return s;
}
}  // namespace

void setSoundOutput(std::unique_ptr<SoundOutput> output) { sounds().output = std::move(output); }

void addSound(const std::string& name, const std::filesystem::path& file) {
    if (sounds().output) sounds().output->add(name, file);
}

void playSound(const std::string& name) {
    sounds().log.push_back({currentTickNumber(), "start", name});
    if (sounds().output) sounds().output->play(name);
}

void stopAllSounds() {
    sounds().log.push_back({currentTickNumber(), "stopAll", {}});
    if (sounds().output) sounds().output->stopAll();
}

const std::vector<SoundRecord>& soundLog() { return sounds().log; }

}  // namespace rt
