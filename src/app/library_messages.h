// Standard error carries the program's own lines only. Libraries that the program uses
// write lines of their own there: SDL's log; the Wayland client library, which SDL asks
// for a display where X11 has none, and which then says that XDG_RUNTIME_DIR is not set;
// ALSA, which writes eight lines while SDL looks for a sound card on a machine without
// one. Each is sent nowhere: what went wrong still reaches the program's own line about it,
// through SDL's error text ("no display found", "No audio device").
#pragma once

namespace app {

// SDL's log and the Wayland client's; before SDL starts, on the only thread there is yet.
void quietWindowLibraries();

// ALSA's; before the audio device is opened, on the thread that opens it.
void quietSoundLibraries();

}  // namespace app
