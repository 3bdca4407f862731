// Fetching a copy of a library from a server into memory, for the digest check. Nothing
// is written to disk.
//
// What a server can make of it is bounded: the connection must be made within 1.5 s and
// the whole fetch done within 8 s; a body longer than kMaxLibraryBytes is cut off and
// refused; an error status is a failure; up to three redirects are followed, to https
// addresses only, so that no answer can lead the fetch to a file of this machine or to
// another protocol.
#pragma once

#include <string>

#include "preload/digest.h"

namespace preload {

inline constexpr long kConnectTimeoutMs = 1500;
inline constexpr long kFetchTimeoutMs = 8000;

// Fetches `url` (http or https) into `body`; on failure says why in `error`. Safe to call
// from a background thread.
bool fetchRemote(const std::string& url, Bytes& body, std::string& error);

}  // namespace preload
