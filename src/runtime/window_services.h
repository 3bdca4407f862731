// Services of the window that shows the program: full-screen state, the operating
// system's name, and the two ways of ending: the host's "quit" command and the runtime's
// exit with a status. Ending is a request that the program's main loop carries out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct ExitRequest {
    bool quitCommand;  // the host's "quit"; otherwise the runtime's exit
    int status;
};

class WindowServices {
public:
    static WindowServices& instance();

    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // Told whenever the full-screen state is set, so that a window can follow it.
    void setFullScreenListener(std::function<void(bool)> listener) { listener_ = std::move(listener); }

    const std::string& systemName() const { return systemName_; }
    void setSystemName(std::string name) { systemName_ = std::move(name); }

    // A command to the host that runs the program; "quit" ends the program.
    void hostCommand(std::string_view command);
    void exit(int status);
    const std::optional<ExitRequest>& exitRequest() const { return exit_; }

private:
    bool fullScreen_ = false;
    std::function<void(bool)> listener_;
    std::string systemName_;
    std::optional<ExitRequest> exit_;
};

}  // namespace rt
