// The start-up in a page, where nothing may wait on the main thread: each step that the
// browser does (fetching a copy, compiling the library and the content's object) hands the
// next step its result between frames. The rules are those of library_provider.h:
//  - A library that the page holds already is kept when the copy it came from matches the
//    digest: one that a start-up here loaded, whose verified copy the page keeps in its
//    memory file system; or one that the page loaded at its start, which came from the site
//    beside the page and is fetched from there again as the page fetches its files.
//  - Otherwise the locations are tried in order (the site's own copy fetched past every
//    cache, the copy of the site's data package) and the first that matches the digest is
//    loaded: exactly its verified bytes are written into the page's memory file system, and
//    the browser compiles the file from them at once, before anything can change it.
//  - Provisions run one at a time, so that two start-ups at once load one copy.
#include <dlfcn.h>

#include <deque>
#include <fstream>

#include "preload/digest.h"
#include "preload/local_copy.h"
#include "preload/provision.h"
#include "preload/remote_fetch.h"
#include "runtime/page_work.h"

extern "C" {
int lesson_page_loader_holds(const char* name);
void lesson_page_know_by_soname(const char* file, const char* soname);
}

namespace preload {

namespace {

const std::filesystem::path kLoadedFolder = "/loaded";

// Whether the loader holds a library of this name, loaded when the page started or since.
// Asked of the page's script (web/page_library.js): a side module cannot carry JavaScript of
// its own.
bool loaderHolds(const std::string& name) { return lesson_page_loader_holds(name.c_str()) == 1; }

// The loader knows a library by the name it was opened by; the modules that need it name it
// by its soname alone.
void knowBySoname(const std::filesystem::path& file, const std::string& soname) {
    lesson_page_know_by_soname(file.c_str(), soname.c_str());
}

struct Start {
    LibraryEntry entry;
    std::filesystem::path object;
    std::weak_ptr<const void> owner;
    std::function<void(ProvisionOutcome)> done;
    std::size_t next = 0;  // the next location to try
    std::string account;   // each location tried in vain and why
};
using StartPtr = std::shared_ptr<Start>;

struct Turns {
    std::deque<StartPtr> waiting;
    bool busy = false;
};
Turns& turns() {
    static Turns t;
    return t;
}

void provide(const StartPtr& start);

// The provision is over: the next start-up takes its turn, and this one opens its object.
void provided(const StartPtr& start, bool available, const std::string& account) {
    Turns& t = turns();
    t.busy = false;
    if (!t.waiting.empty()) {
        StartPtr next = std::move(t.waiting.front());
        t.waiting.pop_front();
        t.busy = true;
        provide(next);
    }
    if (start->owner.expired()) return;
    if (!available) {
        return rt::completeSoon([start, failure = "The library " + start->entry.fileName + " could not be provided: " + account] {
            if (!start->owner.expired()) start->done({false, nullptr, failure});
        });
    }
    rt::openClassObjectSoon(start->object, start->owner, [start](rt::ClassFactory factory, const std::string& error) {
        start->done({true, factory, factory ? "" : "The content cannot be created: " + error});
    });
}

void loadVerified(const StartPtr& start, const Bytes& bytes, const std::string& from) {
    std::string why;
    if (!rt::checkSharedObject(bytes, why)) return provided(start, false, from + ": the copy is " + why);
    std::error_code ec;
    std::filesystem::create_directories(kLoadedFolder, ec);
    const std::filesystem::path file = kLoadedFolder / start->entry.fileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) return provided(start, false, from + ": the verified copy cannot be kept in the page's memory");
    }
    rt::page::prepareModule(file, [start, file, from](std::optional<std::string> error) {
        if (error) return provided(start, false, from + ": the verified copy cannot be loaded: " + *error);
        if (!dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            const char* reason = dlerror();
            return provided(start, false,
                            from + ": the verified copy cannot be loaded: " + (reason ? reason : "unknown error"));
        }
        knowBySoname(file, start->entry.fileName);
        provided(start, true, "loaded from " + from);
    });
}

void tryLocation(const StartPtr& start);

void weigh(const StartPtr& start, const std::string& address, const std::optional<Bytes>& bytes,
           const std::string& error) {
    if (bytes && matchesDigest(*bytes, start->entry.digest)) return loadVerified(start, *bytes, address);
    if (!start->account.empty()) start->account += "; ";
    start->account += address + ": " + (bytes ? "does not match the digest" : error);
    tryLocation(start);
}

void tryLocation(const StartPtr& start) {
    if (start->owner.expired()) return provided(start, false, "");
    const auto& locations = start->entry.locations;
    if (start->next == locations.size()) return provided(start, false, start->account);
    const LibraryLocation location = locations[start->next++];
    if (location.kind == LibraryLocation::Kind::Remote) {
        return rt::page::fetch(location.address, true, kMaxLibraryBytes, kFetchTimeoutMs,
                               [start, address = location.address](std::optional<Bytes> bytes, std::string error) {
                                   weigh(start, address, bytes, error);
                               });
    }
    Bytes bytes;
    std::string error;
    const bool got = readLocalCopy(location.address, bytes, error);
    weigh(start, location.address, got ? std::optional<Bytes>(std::move(bytes)) : std::nullopt, error);
}

void keepIfMatching(const StartPtr& start, const std::string& loaded, const std::optional<Bytes>& bytes,
                    const std::string& error) {
    if (!bytes) return provided(start, false, "the loaded " + loaded + " cannot be read (" + error + ")");
    if (!matchesDigest(*bytes, start->entry.digest))
        return provided(start, false, "the loaded " + loaded + " does not match the digest");
    provided(start, true, "already loaded from " + loaded);
}

void provide(const StartPtr& start) {
    const std::string& soname = start->entry.fileName;
    const std::filesystem::path kept = kLoadedFolder / soname;
    if (loaderHolds(kept.string())) {
        Bytes bytes;
        std::string error;
        const bool got = readLocalCopy(kept, bytes, error);
        return keepIfMatching(start, kept.string(), got ? std::optional<Bytes>(std::move(bytes)) : std::nullopt, error);
    }
    if (loaderHolds(soname)) {
        const std::string address = rt::page::addressBesidePage(soname);
        return rt::page::fetch(address, false, kMaxLibraryBytes, kFetchTimeoutMs,
                               [start, address](std::optional<Bytes> bytes, std::string error) {
                                   keepIfMatching(start, address, bytes, error);
                               });
    }
    tryLocation(start);
}

}  // namespace

void provideAndOpen(LibraryEntry entry, std::filesystem::path object, std::weak_ptr<const void> owner,
                    std::function<void(ProvisionOutcome)> done) {
    auto start = std::make_shared<Start>();
    start->entry = std::move(entry);
    start->object = std::move(object);
    start->owner = std::move(owner);
    start->done = std::move(done);
    Turns& t = turns();
    if (t.busy) return t.waiting.push_back(std::move(start));
    t.busy = true;
    provide(start);
}

}  // namespace preload
