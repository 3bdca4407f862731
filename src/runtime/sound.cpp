#include "runtime/sound.h"

#include <optional>
#include <set>

#include "runtime/stage.h"
#include "runtime/trace.h"
#include "runtime/wav_file.h"

namespace rt {

namespace {
struct Sounds {
    std::unique_ptr<SoundOutput> output;
    std::vector<SoundRecord> log;
    std::optional<std::filesystem::path> folder;  // where the sounds come from, once known
    std::set<std::string> added;
    std::set<std::string> reported;  // sounds already said to be missing or unreadable
    bool muted = false;
};

Sounds& sounds() {
    static Sounds s;
    return s;
}
}  // namespace

void setSoundOutput(std::unique_ptr<SoundOutput> output) {
    Sounds& s = sounds();
    s.output = std::move(output);
    // The mute setting is kept here too, so it can be chosen before an output exists.
    if (s.output) s.output->setMuted(s.muted);
}

void addSound(const std::string& name, const std::filesystem::path& file) {
    Sounds& s = sounds();
    std::string error;
    if (!readWavFile(file, error)) {
        if (s.reported.insert(name).second) trace("Sound " + name + " is not played: " + file.string() + " is " + error);
        return;
    }
    s.added.insert(name);
    if (s.output) s.output->add(name, file);
}

void addSounds(const std::filesystem::path& folder) {
    sounds().folder = folder;
    std::error_code ec;
    // A failed step sets ec and ends the loop; sounds found before it stay added.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".wav") addSound(it->path().stem().string(), it->path());
    if (ec) trace("Sound folder " + folder.string() + " cannot be read: " + ec.message());
}

void playSound(const std::string& name) {
    Sounds& s = sounds();
    s.log.push_back({currentTickNumber(), "start", name});
    // Nothing is reported until addSounds() has named a folder. Sharing the reported set with
    // addSound() keeps an unreadable file from being reported again as missing.
    if (s.folder && !s.added.contains(name) && s.reported.insert(name).second)
        trace("Sound " + name + " is not played: " + (*s.folder / (name + ".wav")).string() + " is missing");
    if (s.output) s.output->play(name);
}

void stopAllSounds() {
    sounds().log.push_back({currentTickNumber(), "stopAll", {}});
    if (sounds().output) sounds().output->stopAll();
}

void setSoundsMuted(bool muted) {
    Sounds& s = sounds();
    s.muted = muted;
    if (s.output) s.output->setMuted(muted);
}

bool soundsMuted() { return sounds().muted; }

const std::vector<SoundRecord>& soundLog() { return sounds().log; }

}  // namespace rt
