#include "app/sound_device.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>

#include "app/library_messages.h"
#include "app/mixer_output.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/trace.h"

namespace app {

namespace {

// Starts made before the device is ready that are kept to play once it is: a student's
// clicks in the first moments, not an unbounded queue.
constexpr std::size_t kMostWaitingStarts = 8;

}  // namespace

// What the opening thread hands over: the output on the open device, or why there is none.
struct SoundDevice::Opening {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::unique_ptr<rt::SoundOutput> output;
    std::string failure;
};

namespace {

// Loads the sound mixer module and opens the device through it. The module stays loaded:
// the output's code lives in it.
std::unique_ptr<rt::SoundOutput> openThroughModule(std::string& failure) {
    quietSoundLibraries();
    const std::filesystem::path file = rt::moduleFile(rt::programFolder(), "libsound_mixer");
    std::string why;
    auto* open = reinterpret_cast<OpenSoundMixer>(rt::openLibraryEntry(file, "open_sound_mixer", why));
    if (!open) {
        failure = "the sound module " + file.string() + " " + why;
        return nullptr;
    }
    char reason[512] = "";
    std::unique_ptr<rt::SoundOutput> output(open(reason, sizeof reason));
    if (!output) failure = reason;
    return output;
}

}  // namespace

SoundDevice::SoundDevice() : opening_(std::make_shared<Opening>()) {
    rt::runInBackground([opening = opening_, alive = std::weak_ptr<bool>(alive_), self = this]() -> rt::Completion {
        std::string failure;
        auto output = openThroughModule(failure);
        {
            std::lock_guard lock(opening->mutex);
            opening->done = true;
            opening->output = std::move(output);
            opening->failure = std::move(failure);
        }
        opening->ended.notify_all();
        // SDL keeps its error text per thread; this thread is not one of SDL's, so SDL would
        // not free that text when the thread ends.
        SDL_TLSCleanup();
        return [alive, self] {
            if (alive.lock()) self->adopt();
        };
    });
}

SoundDevice::~SoundDevice() {
    alive_.reset();
    // A device still opening is waited for, so that it is closed here and not left behind.
    rt::runWaitingWorkHere();
    std::unique_lock lock(opening_->mutex);
    opening_->ended.wait(lock, [this] { return opening_->done; });
    output_.reset();
    opening_->output.reset();
}

void SoundDevice::adopt() {
    settled_ = true;
    output_ = std::move(opening_->output);
    if (!output_) {
        rt::trace("No audio device (" + opening_->failure + "): the program goes on without sound");
    } else {
        output_->setMuted(muted_);
        for (const auto& [name, file] : waitingFiles_) output_->add(name, file);
        for (const std::string& name : waitingStarts_) output_->play(name);
    }
    waitingFiles_.clear();
    waitingStarts_.clear();
}

void SoundDevice::add(const std::string& name, const std::filesystem::path& file) {
    if (output_)
        output_->add(name, file);
    else if (!settled_)
        waitingFiles_.emplace_back(name, file);
}

void SoundDevice::play(const std::string& name) {
    if (output_)
        output_->play(name);
    else if (!settled_ && waitingStarts_.size() < kMostWaitingStarts)
        waitingStarts_.push_back(name);
}

void SoundDevice::setMuted(bool muted) {
    muted_ = muted;
    if (output_) output_->setMuted(muted);
}

void SoundDevice::stopAll() {
    waitingStarts_.clear();
    if (output_) output_->stopAll();
}

}  // namespace app
