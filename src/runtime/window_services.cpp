/*
 * Holds the full-screen state and the first request to end; once quit or exit has set one, later
 * requests leave it unchanged.
 */
#include "runtime/window_services.h"

#include "runtime/display_object.h"
#include "runtime/trace.h"

namespace rt {

WindowServices& WindowServices::instance() {
    static WindowServices services;
    return services;
}

void WindowServices::setFullScreen(bool on) {
    if (fullScreen_ != on) markDisplayChanged();
    fullScreen_ = on;
    // Called after the state is stored, and even when it did not change.
    if (listener_) listener_(on);
}

void WindowServices::hostCommand(std::string_view command) {
    if (command == "quit") {
        if (!exit_) exit_ = ExitRequest{true, 0};
        return;
    }
    trace("Host command not understood: " + std::string(command));
}

void WindowServices::exit(int status) {
    if (!exit_) exit_ = ExitRequest{false, status};
}

}  // namespace rt
