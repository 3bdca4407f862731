// Opening modules in a page: the browser compiles and instantiates the module off the
// frames (page_work.h), and the dlopen that follows on the main thread only links it.
#include "runtime/module_open.h"

#include "runtime/page_work.h"

namespace rt {

void openSoon(const std::filesystem::path& file, std::weak_ptr<const void> owner, EntryOpener open,
              OpenedStep<void*> done) {
    if (owner.expired()) return;
    std::string why;
    if (!checkSharedObjectFile(file, why)) {
        return completeSoon([owner, done = std::move(done), error = "module " + file.string() + " is " + why] {
            if (!owner.expired()) done(nullptr, error);
        });
    }
    page::prepareModule(file, [file, owner, open, done = std::move(done)](std::optional<std::string> error) {
        if (owner.expired()) return;
        if (error) return done(nullptr, "module " + file.string() + " cannot be opened: " + *error);
        std::string why;
        void* entry = open(file, why);
        done(entry, why);
    });
}

}  // namespace rt
