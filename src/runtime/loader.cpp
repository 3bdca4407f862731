#include "runtime/loader.h"

#include "runtime/background.h"
#include "runtime/clip.h"
#include "runtime/module.h"
#include "runtime/trace.h"

namespace rt {

Loader::Loader() : DisplayObject(NodeType::Loader, "Loader") {}

void Loader::load(std::string name) {
    source_ = std::move(name);
    std::weak_ptr<DisplayObject> self = weak_from_this();
    const auto file = moduleFile(programFolder(), source_);
    runInBackground([self, file]() -> Completion {
        std::string error;
        ModuleEntry entry = openModule(file, error);
        return [self, entry, error] {
            if (!entry) return trace("Load failed: " + error);
            auto loader = std::static_pointer_cast<Loader>(self.lock());
            if (!loader) return;
            Ptr movie(entry());
            if (!movie) return trace("Load failed: the module made no movie");
            loader->show(std::move(movie));
        };
    });
}

void Loader::show(Ptr movie) {
    loaded_ = true;
    addChild(movie);
    if (movie->type() == NodeType::Clip) static_cast<Clip&>(*movie).start();
}

}  // namespace rt
