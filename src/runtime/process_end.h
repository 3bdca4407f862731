// Whether the process is ending past the point where its other threads still run: on
// Windows the static objects of a DLL are destroyed after ExitProcess has ended every
// other thread, wherever it was; on Linux they are destroyed by exit with every thread
// still running (process_end.cpp, process_end_windows.cpp).
#pragma once

namespace rt::system {

bool otherThreadsAreGone();

}  // namespace rt::system
