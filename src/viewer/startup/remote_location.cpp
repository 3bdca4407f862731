#include "viewer/startup/remote_location.h"

#include <cstdlib>
#include <string>

namespace viewer {

namespace {

constexpr std::string_view kDefaultCopy = "https://example.org/lesson-platform/libtext.so";
constexpr std::string_view kPolicyFileName = "cross-domain-policy.xml";

// The policy file in the folder of the copy at `url`.
std::string policyFileBeside(std::string_view url) {
    const std::size_t host = url.find("://") + 3;
    const std::size_t slash = url.rfind('/');
    const std::string_view folder = slash != std::string_view::npos && slash >= host ? url.substr(0, slash) : url;
    return std::string(folder) + "/" + std::string(kPolicyFileName);
}

}  // namespace

std::optional<preload::LibraryLocation> remoteLocationFor(const char* setting) {
    const std::string_view value = setting ? setting : "";
    const std::string_view url = value.empty() ? kDefaultCopy : value;
    if (!url.starts_with("https://") && !url.starts_with("http://")) return std::nullopt;
    return preload::LibraryLocation::remote(std::string(url), policyFileBeside(url));
}

const std::optional<preload::LibraryLocation>& remoteLocation() {
    static const std::optional<preload::LibraryLocation> location = remoteLocationFor(std::getenv(kRemoteLocationSetting));
    return location;
}

}  // namespace viewer
