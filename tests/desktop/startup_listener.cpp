// Listens on the X display for start-up notification messages, as a desktop's launcher
// does, and prints the first one that arrives whole:
//   startup_listener SECONDS
// prints "listening" once it listens, then the message, and ends with status 0; status 1
// when none came within SECONDS.
#include <X11/Xlib.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_listener SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_listener: no display\n");
        return 2;
    }
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    std::printf("listening\n");
    std::fflush(stdout);
    // A message comes in pieces of 20 bytes, each naming its sender's window; the first
    // piece is of its own type, and a zero byte ends the message.
    std::map<Window, std::string> pieces;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]));
    while (std::chrono::steady_clock::now() < end) {
        if (!XPending(display)) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(ConnectionNumber(display), &readable);
            timeval wait{0, 100'000};
            select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const XClientMessageEvent& m = event.xclient;
        if (event.type != ClientMessage || m.format != 8 || (m.message_type != begin && m.message_type != more))
            continue;
        std::string& text = pieces[m.window];
        if (m.message_type == begin) text.clear();
        for (char c : m.data.b) {
            if (c == '\0') {
                std::printf("%s\n", text.c_str());
                XCloseDisplay(display);
                return 0;
            }
            text += c;
        }
    }
    XCloseDisplay(display);
    return 1;
}
