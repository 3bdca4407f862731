/*
 * Downloads a body into memory with one libcurl easy handle per call, so concurrent fetches share
 * only the one-time set-up. libcurl passes the data to collect in pieces, and collect enforces the
 * size limit through a Sink on the caller's stack. On failure the partial body is discarded and
 * the reason is chosen from the sink's flag, the result code and libcurl's message.
 */
#include "preload/remote_fetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "preload/library_entry.h"

namespace preload {

namespace {

struct Sink {
    Bytes* body;
    bool tooLong = false;
};

size_t collect(char* data, size_t size, size_t count, void* context) {
    auto& sink = *static_cast<Sink*>(context);
    const size_t n = size * count;
    // With 67,108,000 bytes held and 16,384 arriving, the sum 67,124,384 exceeds 67,108,864, so
    // the piece is refused whole. The flag lets fetchRemote tell this from other write errors.
    if (sink.body->size() + n > kMaxLibraryBytes) {
        sink.tooLong = true;
        return 0;  // ends the transfer with a write error
    }
    sink.body->insert(sink.body->end(), data, data + n);
    return n;
}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Comes before curl_global_init, which may itself initialise OpenSSL; the exit-handler
        // option has to be given on the first initialisation.
        initialiseCrypto();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

}  // namespace

bool fetchRemote(const std::string& url, Bytes& body, std::string& error) {
    initialiseOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        error = "the fetch cannot be set up";
        return false;
    }
    Sink sink{&body};
    body.clear();
    // Starts empty so that the end of the function can tell whether libcurl wrote a message, and
    // otherwise use the generic text.
    char detail[CURL_ERROR_SIZE] = "";
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, kFetchTimeoutMs);
    // Refuses early when the server declares its length; collect covers answers whose length is
    // not known beforehand.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxLibraryBytes));
    // Without this, the body of a 404 page would count as a successful fetch.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for timeouts, which are unsuitable in a process with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(h);
    if (result == CURLE_OK) return true;
    body.clear();
    if (sink.tooLong || result == CURLE_FILESIZE_EXCEEDED)
        error = "the answer is longer than any copy of the library";
    else
        error = detail[0] ? detail : curl_easy_strerror(result);
    return false;
}

}  // namespace preload
