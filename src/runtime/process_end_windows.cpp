#include <windows.h>

#include "runtime/process_end.h"

// ntdll's word that the process is being shut down, which the loader says to DLLs being
// detached.
extern "C" __declspec(dllimport) BOOLEAN NTAPI RtlDllShutdownInProgress();

namespace rt::system {

bool otherThreadsAreGone() { return RtlDllShutdownInProgress(); }

}  // namespace rt::system
