// The text engine as the runtime's maker of short texts, for pieces of the program built
// without it, such as the viewer's notice. Loading the engine's library installs nothing:
// a program that links the engine installs it at its start, and the viewer's preloader
// once it has verified and loaded the library (through the library's install entry point).
#pragma once

namespace text {

void installTextMaker();

}  // namespace text
