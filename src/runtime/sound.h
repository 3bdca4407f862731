// Embedded sounds by name. Each start is a new playback from the sound's beginning;
// stop-all cuts every playback. Every start and stop-all is kept in the sound log, with
// the display frame it happened on, whatever plays the sound. Muting silences the output
// and changes nothing else: sounds start and stop, and are logged, as before.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void add(const std::string& name, const std::filesystem::path& file) = 0;
    virtual void play(const std::string& name) = 0;
    virtual void stopAll() = 0;
    // While muted, playbacks run on unheard.
    virtual void setMuted(bool muted) = 0;
};

struct SoundRecord {
    unsigned long tick;
    std::string op;     // "start" or "stopAll"
    std::string sound;  // empty for "stopAll"
};

// Installs what plays the sounds; without one the program is silent and only records.
void setSoundOutput(std::unique_ptr<SoundOutput> output);
// Adds the sound `name` from `file`; a file that cannot be read, or whose header does not
// hold together, is reported by one trace line, and its sound does not play.
void addSound(const std::string& name, const std::filesystem::path& file);
// Adds every WAV file of `folder` as the sound named by the file's name without ".wav".
// From then on a start of a sound that the folder lacks is reported by one trace line.
void addSounds(const std::filesystem::path& folder);
void playSound(const std::string& name);
void stopAllSounds();
void setSoundsMuted(bool muted);
bool soundsMuted();
const std::vector<SoundRecord>& soundLog();

}  // namespace rt
