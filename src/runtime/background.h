// Background work for loads. The work runs on a thread of its own and returns the step
// that completes it; completions run on the main thread, at the start of a frame, in the
// order the work finished. Nothing waits for a load but the driver's `loads` command.
#pragma once

#include <chrono>
#include <functional>

namespace rt {

using Completion = std::function<void()>;
using Deadline = std::chrono::steady_clock::time_point;

void runInBackground(std::function<Completion()> work);
// The same for work that must not run beside more of its kind (decoding and painting
// pictures, which take much memory while they run): one thread runs it all, one piece at
// a time, the latest asked for first, since that is what the student looks at now.
void runInSeries(std::function<Completion()> work);
// The same for work of that kind that may wait for all the rest (painting ahead what may be
// shown next, thumbnails): it runs while no other piece of the series waits, in the order
// it was asked for.
void runInSeriesWhenFree(std::function<Completion()> work);
// Main thread: `completion` runs with the next completions delivered, as though work that
// needed no thread of its own had just finished (a file that is decoded already).
void completeSoon(Completion completion);
// Main thread: runs the completions of the work that has finished.
void deliverFinishedWork();
// Called on the thread that made a completion ready, each time one is: a window wakes on it
// to deliver the completion at once rather than with its next frame. Set by the main thread;
// where completions are ready already, it is called once at once. Empty for none.
void setCompletionReadyListener(std::function<void()> listener);
// Blocks until every piece of work started so far has finished; delivers nothing.
void waitForBackgroundWork();
// Main thread, before it waits for one piece of work in particular: where the system has no
// threads, runs the work that waits, which no thread would run meanwhile; elsewhere does
// nothing. Delivers nothing.
void runWaitingWorkHere();
bool backgroundWorkPending();
// For a piece of work that can stop part way and go on in a piece of its own, asked for
// anew (a raster painted a run of operations at a time): the time to stop by. Where the
// work runs between frames, the end of the frame's time for it; on a thread of its own, and
// while the main thread waits for the work, never.
Deadline pieceDeadline();
// Main thread: waits for the work and delivers its completions until none is pending, since
// a completion may start further work (the driver's `loads`), and returns true. Returns
// false instead while work that the system carries out on its own (page_work.h) is still
// under way: only the system's loop lets that finish, and the caller returns to it and asks
// again.
bool settleBackgroundWork();

}  // namespace rt
