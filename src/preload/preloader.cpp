#include "preload/preloader.h"

#include "runtime/background.h"
#include "runtime/trace.h"

namespace preload {

// The clip is held weakly because it holds the preloader, and two strong references would keep
// each other alive. The clip must already be owned by a shared pointer here.
Preloader::Preloader(rt::Clip& clip)
    : rt::Clip("Preloader", 1), clip_(std::static_pointer_cast<rt::Clip>(clip.shared_from_this())) {}

void Preloader::setLibrary(LibraryEntry entry) { library_ = std::move(entry); }

void Preloader::setFailureListener(std::function<void()> listener) { onFailure_ = std::move(listener); }

void Preloader::start(std::function<Ptr()> animation, ContentClass content) {
    if (!started()) rt::Clip::start();
    stop();
    contentClass_ = std::move(content);
    animation_ = animation();
    addChild(animation_);
    if (animation_->type() == rt::NodeType::Clip) static_cast<rt::Clip&>(*animation_).start();

    std::weak_ptr<DisplayObject> self = weak_from_this();
    // A viewer that has been freed meanwhile needs no library any more.
    provideAndOpen(library_, contentClass_.object, self, [self](const ProvisionOutcome& outcome) {
        if (auto preloader = std::static_pointer_cast<Preloader>(self.lock())) preloader->finish(outcome);
    });
}

void Preloader::finish(const ProvisionOutcome& outcome) {
    const auto clip = clip_.lock();
    if (!clip) return;
    if (outcome.provided) rt::installLoadedLibrary(library_.fileName);
    if (!outcome.factory) return fail(outcome.failure);
    factory_ = outcome.factory;
    clip->nextFrame();
}

void Preloader::fail(const std::string& traceLine) {
    rt::trace(traceLine);
    removeChild(animation_.get());
    animation_.reset();
    if (onFailure_) onFailure_();
}

void Preloader::loadContent() {
    if (!factory_ || content_) return;
    content_ = Ptr(factory_(contentClass_.name.c_str()));
    if (!content_) return fail("The content cannot be created: " + contentClass_.object.string() + " has no class " +
                               contentClass_.name);
    // Shown with the next delivery: making the content and entering its first frame are each
    // a slice of work of their own, which a page without threads runs in two of its frames.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    rt::completeSoon([self] {
        if (auto preloader = std::static_pointer_cast<Preloader>(self.lock())) preloader->showContent();
    });
}

void Preloader::showContent() {
    removeChild(animation_.get());
    animation_.reset();
    addChild(content_);
    if (content_->type() == rt::NodeType::Clip) static_cast<rt::Clip&>(*content_).start();
}

}  // namespace preload
