#include "app/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <map>
#include <string>

#include "runtime/sound.h"
#include "runtime/trace.h"
#include "runtime/wav_file.h"

namespace {

class MixerOutput : public rt::SoundOutput {
public:
    // The order matters: channels stop before their chunks are freed, and the chunks go before the
    // mixer that loaded them closes.
    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void add(const std::string& name, const std::filesystem::path& file) override {
        std::string error;
        const auto bytes = rt::readWavFile(file, error);
        if (!bytes) return rt::trace("Sound " + name + " is not played: " + file.string() + " is " + error);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (!chunk)
            return rt::trace("Sound " + name + " is not played: " + file.string() + " is damaged (" + Mix_GetError() +
                             ")");
        if (auto old = chunks_.find(name); old != chunks_.end()) Mix_FreeChunk(old->second);
        chunks_[name] = chunk;
    }

    void play(const std::string& name) override {
        const auto it = chunks_.find(name);
        if (it == chunks_.end()) return;
        // Passing -1 only asks for the channel count, so 16 channels become 32 before the second
        // try.
        if (Mix_PlayChannel(-1, it->second, 0) == -1) {
            // Every channel is busy: make room rather than drop the new start.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
            Mix_PlayChannel(-1, it->second, 0);
        }
    }

    void stopAll() override { Mix_HaltChannel(-1); }

    void setMuted(bool muted) override { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

private:
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

extern "C" rt::SoundOutput* open_sound_mixer(char* failure, std::size_t size) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The reason is copied before the audio subsystem is shut down.
        std::snprintf(failure, size, "%s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return new MixerOutput;
}
