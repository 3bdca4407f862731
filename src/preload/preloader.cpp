#include "preload/preloader.h"

#include "preload/library_provider.h"
#include "runtime/background.h"
#include "runtime/trace.h"

namespace preload {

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
    rt::runInBackground([self, library = library_, object = contentClass_.object]() -> rt::Completion {
        // A viewer that has been freed meanwhile needs no library any more.
        if (self.expired()) return {};
        const Provision provision = provideLibrary(library);
        rt::ClassFactory factory = nullptr;
        std::string failure;
        if (!provision.available) {
            failure = "The library " + library.fileName + " could not be provided: " + provision.account;
        } else {
            std::string error;
            factory = rt::openClassObject(object, error);
            if (!factory) failure = "The content cannot be created: " + error;
        }
        return [self, provided = provision.available, factory, failure] {
            if (auto preloader = std::static_pointer_cast<Preloader>(self.lock()))
                preloader->finish(provided, factory, failure);
        };
    });
}

void Preloader::finish(bool provided, rt::ClassFactory factory, const std::string& failure) {
    const auto clip = clip_.lock();
    if (!clip) return;
    if (provided) rt::installLoadedLibrary(library_.fileName);
    if (!factory) return fail(failure);
    factory_ = factory;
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
    removeChild(animation_.get());
    animation_.reset();
    addChild(content_);
    if (content_->type() == rt::NodeType::Clip) static_cast<rt::Clip&>(*content_).start();
}

}  // namespace preload
