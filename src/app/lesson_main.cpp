// The lesson: its outermost clip is the main screen. The lesson links the text engine
// for its own screens, and makes it the maker of the short texts that pieces built without
// it show, such as the viewer's notice.
#include "app/options.h"
#include "app/process_start.h"
#include "app/program.h"
#include "lesson/shell/main_screen.h"
#include "text/text_maker_install.h"

int main(int argc, char** argv) {
    app::ProcessStart start(argc, argv);
    argc = start.argc();
    argv = start.argv();
    const app::About about{
        .command = "egypt-climate-lesson",
        .summary = "The interactive geography lesson on the climatic regions of Egypt and the effects of climate "
                   "change on Egypt (first grade of secondary school, unit three, lesson two): a summary, a quiz, "
                   "instructions and the textbook's pages. It opens full screen and is worked by click, touch or "
                   "keyboard.",
        .environment = {}};
    if (const auto status = app::answerCommandLine(argc, argv, about)) return *status;
    text::installTextMaker();
    return app::runProgram(argc, argv, {.title = "الأقاليم المناخية فى مصر", .command = about.command,
                                        .width = 1024, .height = 768, .makeRoot = [] {
        auto screen = std::make_shared<lesson::MainScreen>();
        screen->setName("root");
        return screen;
    }, .muteButton = true});
}
