#include "runtime/process_end.h"

namespace rt::system {

bool otherThreadsAreGone() { return false; }

}  // namespace rt::system
