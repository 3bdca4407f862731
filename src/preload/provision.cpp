// The start-up on a thread of the background work, where the provision may wait for the
// network and for another start-up's provision.
#include "preload/provision.h"

#include "preload/library_provider.h"
#include "runtime/background.h"

namespace preload {

void provideAndOpen(LibraryEntry entry, std::filesystem::path object, std::weak_ptr<const void> owner,
                    std::function<void(ProvisionOutcome)> done) {
    rt::runInBackground([entry = std::move(entry), object = std::move(object), owner,
                         done = std::move(done)]() -> rt::Completion {
        if (owner.expired()) return {};
        const Provision provision = provideLibrary(entry);
        ProvisionOutcome outcome;
        outcome.provided = provision.available;
        if (!provision.available) {
            outcome.failure = "The library " + entry.fileName + " could not be provided: " + provision.account;
        } else {
            std::string error;
            outcome.factory = rt::openClassObject(object, error);
            if (!outcome.factory) outcome.failure = "The content cannot be created: " + error;
        }
        return [owner, outcome, done] {
            if (!owner.expired()) done(outcome);
        };
    });
}

}  // namespace preload
