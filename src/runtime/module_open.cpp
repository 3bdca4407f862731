// Opening modules on a thread of the background work.
#include "runtime/module_open.h"

#include "runtime/background.h"

namespace rt {

void openSoon(const std::filesystem::path& file, std::weak_ptr<const void> owner, EntryOpener open,
              OpenedStep<void*> done) {
    runInBackground([file, owner, open, done = std::move(done)]() -> Completion {
        if (owner.expired()) return {};
        std::string error;
        void* entry = open(file, error);
        return [owner, entry, error, done] {
            if (!owner.expired()) done(entry, error);
        };
    });
}

}  // namespace rt
