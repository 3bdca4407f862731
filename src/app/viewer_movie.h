// The textbook viewer as a program of its own shows it: the same module file that the
// lesson loads, with its start-up wrapper as the outermost clip, on a stage of its own size.
#pragma once

#include <optional>
#include <string>

#include "app/program.h"

namespace app {

// The name the standalone viewer is installed under.
inline constexpr const char* kViewerCommand = "egypt-climate-textbook";

// The viewer opened from the program's folder; nothing, with the reason in `error`, when
// the module cannot be opened or makes no clip.
std::optional<Movie> viewerMovie(std::string& error);

}  // namespace app
