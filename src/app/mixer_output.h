// The sound mixer module: plays the program's sounds through SDL_mixer, each start on a
// free channel of its own, so starts overlap, and halting every channel is the stop-all.
// It is a module of its own, opened only when a program opens the audio device, so that
// SDL_mixer and the many codec and sound-system libraries it needs are not loaded while a
// program starts, nor at all in a program without sound.
#pragma once

#include <cstddef>

namespace rt {
class SoundOutput;
}

// Opens the audio device (this may take a while) and returns the output that plays on it,
// or null with the reason in `failure` (at most `size` bytes) when there is none.
extern "C" rt::SoundOutput* open_sound_mixer(char* failure, std::size_t size);
using OpenSoundMixer = rt::SoundOutput* (*)(char* failure, std::size_t size);
