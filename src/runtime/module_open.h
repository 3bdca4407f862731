// How a module is opened without holding the main thread, one file per system.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/module.h"

namespace rt {

// Opens the module `file` with `open`, which returns its entry point or null with why, and
// hands the result to `done` on the main thread; nothing once `owner` has expired.
using EntryOpener = void* (*)(const std::filesystem::path& file, std::string& error);
void openSoon(const std::filesystem::path& file, std::weak_ptr<const void> owner, EntryOpener open,
              OpenedStep<void*> done);

}  // namespace rt
