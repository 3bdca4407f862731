// In a page the remote location is the site's own copy of the library, beside the page: the
// server that serves the lesson is the school's, or a host in front of it, and a page may
// fetch from its own origin only. The service worker lets this fetch through to the server.
#include "runtime/page_work.h"
#include "viewer/startup/layout_library.h"
#include "viewer/startup/remote_location.h"

namespace viewer {

const std::optional<preload::LibraryLocation>& remoteLocation() {
    static const std::optional<preload::LibraryLocation> location = [] {
        const std::string url = rt::page::addressBesidePage(std::string(layoutLibraryFileName()));
        return std::optional(preload::LibraryLocation::remote(url, url.substr(0, url.rfind('/') + 1) + "cross-domain-policy.xml"));
    }();
    return location;
}

}  // namespace viewer
