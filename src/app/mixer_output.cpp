#include "app/mixer_output.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>

#include "runtime/background.h"
#include "runtime/file_read.h"
#include "runtime/trace.h"

namespace app {

namespace {

// Starts made before the device is ready that are kept to play once it is: a student's
// clicks in the first moments, not an unbounded queue.
constexpr std::size_t kMostWaitingStarts = 8;

}  // namespace

// What the opening thread hands over: whether the device opened, and if not why.
struct MixerOutput::Opening {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool open = false;
    std::string failure;
};

MixerOutput::MixerOutput() : opening_(std::make_shared<Opening>()) {
    rt::runInBackground([opening = opening_, alive = std::weak_ptr<bool>(alive_), self = this]() -> rt::Completion {
        const bool open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
        std::string failure;
        if (open)
            Mix_AllocateChannels(16);
        else {
            failure = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        {
            std::lock_guard lock(opening->mutex);
            opening->done = true;
            opening->open = open;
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

MixerOutput::~MixerOutput() {
    alive_.reset();
    // A device still opening is waited for, so that it is closed here and not left behind.
    std::unique_lock lock(opening_->mutex);
    opening_->ended.wait(lock, [this] { return opening_->done; });
    if (!opening_->open) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::adopt() {
    settled_ = true;
    if (!opening_->open) {
        rt::trace("No audio device (" + opening_->failure + "): the program goes on without sound");
        waitingFiles_.clear();
        waitingStarts_.clear();
        return;
    }
    ready_ = true;
    setMuted(muted_);
    for (const auto& [name, file] : waitingFiles_) load(name, file);
    waitingFiles_.clear();
    for (const std::string& name : waitingStarts_) play(name);
    waitingStarts_.clear();
}

void MixerOutput::add(const std::string& name, const std::filesystem::path& file) {
    if (ready_)
        load(name, file);
    else if (!settled_)
        waitingFiles_.emplace_back(name, file);
}

void MixerOutput::load(const std::string& name, const std::filesystem::path& file) {
    std::string error;
    const auto bytes = rt::readFile(file, error);
    if (!bytes) return rt::trace("Sound " + name + " is not played: " + file.string() + " is " + error);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk)
        return rt::trace("Sound " + name + " is not played: " + file.string() + " is damaged (" + Mix_GetError() + ")");
    if (auto old = chunks_.find(name); old != chunks_.end()) Mix_FreeChunk(old->second);
    chunks_[name] = chunk;
}

void MixerOutput::play(const std::string& name) {
    if (!ready_) {
        if (!settled_ && waitingStarts_.size() < kMostWaitingStarts) waitingStarts_.push_back(name);
        return;
    }
    const auto it = chunks_.find(name);
    if (it == chunks_.end()) return;
    if (Mix_PlayChannel(-1, it->second, 0) == -1) {
        // Every channel is busy: make room rather than drop the new start.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        Mix_PlayChannel(-1, it->second, 0);
    }
}

void MixerOutput::stopAll() {
    waitingStarts_.clear();
    if (ready_) Mix_HaltChannel(-1);
}

void MixerOutput::setMuted(bool muted) {
    muted_ = muted;
    if (ready_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace app
