// The lesson and the viewer read keys (the arrows, Page Up and Down, Tab, Enter, F11, M)
// and never typed text: nothing in them is a field to type into.
#pragma once

namespace render {

// Says so to the window system before SDL's video starts, where that spares work. On X11,
// SDL opens an input method as its video starts, and Xlib's reads the locale's compose table
// (some thousands of sequences), 5 to 8 ms of every start with a window: the process points
// XCOMPOSEFILE at an empty table instead. Call before any thread starts, since it changes the
// environment.
void readNoTypedText();

}  // namespace render
