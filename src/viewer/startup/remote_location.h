// The remote location of the layout library. By default it is the platform's download
// location; whoever runs the lesson may name another server in the setting below (a
// school's own), or turn the remote copy off (a machine that must never fetch code). The
// digest decides whether a copy from anywhere is accepted.
#pragma once

#include <optional>
#include <string_view>

#include "preload/library_entry.h"

namespace viewer {

// The environment variable that holds the setting.
inline constexpr const char* kRemoteLocationSetting = "LESSON_LAYOUT_LIBRARY_URL";

// The remote location for a value of the setting (`setting` null when the variable is
// unset): unset or empty, the default location; an http:// or https:// address, that
// address, with the cross-domain policy file beside it in the same folder; "off", or any
// other value, none.
std::optional<preload::LibraryLocation> remoteLocationFor(const char* setting);

// The remote location for this process, from the setting as it was at the first call.
const std::optional<preload::LibraryLocation>& remoteLocation();

}  // namespace viewer
