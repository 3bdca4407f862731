#include "app/library_messages.h"

#include <SDL.h>

#include <cstdarg>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace app {

namespace {

void dropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

#if defined(__linux__)
// The libraries are reached through the dynamic loader, so that the program needs neither
// of them: where one is not there, it says nothing either.
extern "C" void dropWaylandMessage(const char*, va_list) {}
extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using WaylandLogHandler = void (*)(const char*, va_list);
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

template <class Setter>
Setter librarySymbol(void* library, const char* name) {
    return library ? reinterpret_cast<Setter>(dlsym(library, name)) : nullptr;
}
#endif

}  // namespace

void quietWindowLibraries() {
    SDL_LogSetOutputFunction(dropSdlMessage, nullptr);
#if defined(__linux__)
    // Only where SDL has brought the library in with itself: loading it just to quiet it
    // would cost every start-up its loading.
    void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (auto set = librarySymbol<void (*)(WaylandLogHandler)>(wayland, "wl_log_set_handler_client"))
        set(dropWaylandMessage);
#endif
}

void quietSoundLibraries() {
#if defined(__linux__)
    // Loaded here if SDL has not yet: SDL loads it for its first try of a sound system
    // anyway, and then finds this copy. It stays loaded with the handler in it.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (auto set = librarySymbol<int (*)(AlsaErrorHandler)>(alsa, "snd_lib_error_set_handler")) set(dropAlsaMessage);
#endif
}

}  // namespace app
