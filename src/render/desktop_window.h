// What a desktop expects of a program's window beyond what SDL does for it, on X11:
// - the title in the legacy property too (WM_NAME), which SDL writes as bytes of UTF-8
//   where it must be Latin-1 or compound text, so that Arabic there reads as mojibake;
// - the class that names the application (WM_CLASS), which the desktop entry's
//   StartupWMClass gives, so that the desktop ties the window to its entry and icon;
// - start-up notification: a desktop that launches a program shows it as starting, and
//   tells it the launch's ID in DESKTOP_STARTUP_ID; the window carries that ID
//   (_NET_STARTUP_ID) and the program says when it has started, which ends the busy
//   pointer and the task bar's "starting" entry. SDL does none of these on X11.
// Elsewhere these do nothing.
#pragma once

#include <filesystem>
#include <string>

struct SDL_Window;

namespace render {

// What the desktop shows of a window and knows it by.
struct WindowIdentity {
    std::string title;            // in the title bar and the task bar
    std::string instance;         // which of the application's programs the window is
    std::string windowClass;      // the application's class: its desktop entry's StartupWMClass
    std::filesystem::path icon;   // the icon's prebuilt raster (render/window_icon.h)
};

// Gives a window that has not been shown yet its title, its class and the start-up ID
// from the environment (the icon is SDL's to set). Returns that ID, empty where the
// program was not launched with one.
std::string identifyWindow(SDL_Window* window, const WindowIdentity& identity);

// Tells the desktop that the launch with `startupId` (not empty) has ended: the program's
// window is up.
void completeStartup(SDL_Window* window, const std::string& startupId);

}  // namespace render
