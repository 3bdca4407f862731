// A preloader's start-up in the background, one file per system: the library provided as
// library_provider.h says, then the object that holds the content's class opened, and the
// outcome handed back on the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "preload/library_entry.h"
#include "runtime/module.h"

namespace preload {

struct ProvisionOutcome {
    // Whether the library is there with its digest.
    bool provided = false;
    // The factory of the content's classes; null when the library could not be provided or
    // the object not opened, with the trace line that says why in `failure`.
    rt::ClassFactory factory = nullptr;
    std::string failure;
};

// Provides the library of `entry` and, once it is there, opens `object`; `done` gets the
// outcome on the main thread. Once `owner` has expired nothing more is done, nor is `done`
// called.
void provideAndOpen(LibraryEntry entry, std::filesystem::path object, std::weak_ptr<const void> owner,
                    std::function<void(ProvisionOutcome)> done);

}  // namespace preload
