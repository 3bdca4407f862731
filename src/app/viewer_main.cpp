// The textbook viewer on its own, in a window of its own size.
#include "app/program.h"
#include "viewer/viewer_screen.h"

int main(int argc, char** argv) {
    return app::runProgram(argc, argv, {"Textbook", 800, 600, [] {
        auto screen = std::make_shared<viewer::ViewerScreen>();
        screen->setName("root");
        return screen;
    }});
}
