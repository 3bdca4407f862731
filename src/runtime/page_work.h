// What the browser does for a program in a page, off the page's frames: fetching a file and
// compiling a module. Each begins on the main thread with the next completions delivered
// (background.h) and hands its result, with the completions delivered once it is done, to
// the step given; until then it counts as pending background work, which the driver's
// `loads` waits for by going back to the browser.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/background.h"

namespace rt {

// The accounting of such work: begun, then finished with the completion that it delivers.
void beginOutside();
void finishOutside(Completion completion);

namespace page {

// Runs the background work that waits (background.h), a piece at a time, beginning pieces
// until `startBy`: the page's loop gives it what is left of each frame once the frame is
// drawn. A piece that can stop part way stops by `until` (pieceDeadline); one that cannot
// runs whole, so the pieces begin early enough to leave it room. The completions of the
// work wait for the next delivery.
void runWaitingWork(Deadline startBy, Deadline until);

// Compiles and instantiates the module at `file` in the page's file system, from its bytes as
// they are when the work begins, so that a dlopen of that file afterwards finds it ready and
// compiles nothing; `done` gets why not, or nothing when it is ready.
void prepareModule(const std::filesystem::path& file, std::function<void(std::optional<std::string> error)> done);

// Fetches `url`, of the page's own origin, into memory: past every cache when `fresh`, else
// as the page's own files are (the service worker's copy first). More than `maxBytes`, no
// answer within `timeoutMs` or an error status is a failure; `done` gets the bytes or why not.
using FetchDone = std::function<void(std::optional<std::vector<unsigned char>> bytes, std::string error)>;
void fetch(const std::string& url, bool fresh, std::size_t maxBytes, long timeoutMs, FetchDone done);

// The address of `file` beside the page, in full.
std::string addressBesidePage(const std::string& file);

}  // namespace page

}  // namespace rt
