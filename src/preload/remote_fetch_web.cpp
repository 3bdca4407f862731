// Fetching a copy of a library in a page. A page's main thread cannot wait for the network,
// and the preloader's provision runs there: no remote copy is fetched, and the next
// location is tried.
#include "preload/remote_fetch.h"

namespace preload {

bool fetchRemote(const std::string&, Bytes&, std::string& error) {
    error = "a page does not fetch a remote copy while it draws";
    return false;
}

}  // namespace preload
