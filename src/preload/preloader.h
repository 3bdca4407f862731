// The preloader: makes a shared library available before a clip's content is created, and
// shows a loading animation meanwhile.
//
// Its clip gives it the library entry and starts it with the animation and the class of
// the content. In the background the preloader provides the library (library_provider.h)
// and opens the object that holds the content's class, which is opened only once the
// library is there. Back on the main thread it calls the install entry point of the library
// it provided (runtime/module.h), and then moves its clip one frame on. Asked to load the
// content, it creates the content from its class and then shows it in place of the animation.
// When no copy of the library can be had, it writes one trace line saying why, takes the
// animation away and tells its clip, which stays where it is.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "preload/library_entry.h"
#include "preload/provision.h"
#include "runtime/clip.h"
#include "runtime/module.h"

namespace preload {

// The class of the content: the object file that holds it, and its name there.
struct ContentClass {
    std::filesystem::path object;
    std::string name;
};

class Preloader : public rt::Clip {
public:
    // A preloader for `clip`, which holds it.
    explicit Preloader(rt::Clip& clip);

    void setLibrary(LibraryEntry entry);
    // Told once, after the trace line, when the library could not be provided or the
    // content could not be created.
    void setFailureListener(std::function<void()> listener);

    // Starts the preloader, once its clip holds it.
    void start(std::function<Ptr()> animation, ContentClass content);
    // Creates the content, and shows it with the next completions delivered (background.h);
    // once the clip has moved on.
    void loadContent();

    bool libraryReady() const { return factory_ != nullptr; }
    const Ptr& content() const { return content_; }

private:
    // Main thread: the end of the background work.
    void finish(const ProvisionOutcome& outcome);
    void fail(const std::string& traceLine);
    void showContent();

    std::weak_ptr<rt::Clip> clip_;
    LibraryEntry library_;
    ContentClass contentClass_;
    std::function<void()> onFailure_;
    rt::ClassFactory factory_ = nullptr;
    Ptr animation_;
    Ptr content_;
};

}  // namespace preload
