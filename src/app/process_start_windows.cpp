// main's narrow arguments come in the system's code page, which cannot hold every name:
// they are taken from the wide command line instead. Standard output and error carry the
// driver's dumps byte for byte, as on Linux, instead of turning each line end into two.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <SDL.h>

#include <cstdio>

#include "app/process_start.h"
#include "runtime/windows_calls.h"

namespace app {

ProcessStart::ProcessStart(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide) {
        for (int i = 0; i < count; ++i) arguments_.push_back(rt::windows::utf8(wide[i]));
        LocalFree(wide);
    } else {
        arguments_.assign(argv, argv + argc);
    }
    for (std::string& argument : arguments_) values_.push_back(argument.data());
    values_.push_back(nullptr);
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The program's own main starts SDL, which SDL_MAIN_HANDLED tells SDL's headers.
    SDL_SetMainReady();
}

}  // namespace app
