// The browser's work for the program, through the page's script (web/page_library.js).

#include <cstdlib>
#include <memory>

#include "runtime/page_work.h"

extern "C" {
void lesson_page_prepare_module(const char* path, void* context, void (*done)(void* context, const char* error));
char* lesson_page_address_beside(const char* file);
void lesson_page_fetch(const char* url, int fresh, std::size_t maxBytes, long timeoutMs, void* context,
                       void (*done)(void* context, unsigned char* data, std::size_t size, const char* error));
}

namespace rt::page {

namespace {

void prepared(void* context, const char* error) {
    std::unique_ptr<std::function<void(std::optional<std::string>)>> done(
        static_cast<std::function<void(std::optional<std::string>)>*>(context));
    std::optional<std::string> why;
    if (error) why = error;
    finishOutside([done = std::move(*done), why] { done(why); });
}

// The script hands over bytes it allocated, which are freed here once copied.
void fetched(void* context, unsigned char* data, std::size_t size, const char* error) {
    std::unique_ptr<FetchDone> done(static_cast<FetchDone*>(context));
    std::optional<std::vector<unsigned char>> bytes;
    if (data) bytes.emplace(data, data + size);
    std::free(data);
    finishOutside([done = std::move(*done), bytes = std::move(bytes), why = std::string(error ? error : "")] {
        done(bytes, why);
    });
}

}  // namespace

// The browser's part begins with the next delivery rather than in the slice that asks for it:
// reading a module's bytes or setting up a request costs a school tablet a few milliseconds,
// and the slices that ask (a section entered, a screen made) are long already.
void prepareModule(const std::filesystem::path& file, std::function<void(std::optional<std::string>)> done) {
    beginOutside();
    completeSoon([file, done = std::move(done)]() mutable {
        lesson_page_prepare_module(file.c_str(), new std::function<void(std::optional<std::string>)>(std::move(done)),
                                   prepared);
    });
}

void fetch(const std::string& url, bool fresh, std::size_t maxBytes, long timeoutMs, FetchDone done) {
    beginOutside();
    completeSoon([url, fresh, maxBytes, timeoutMs, done = std::move(done)]() mutable {
        lesson_page_fetch(url.c_str(), fresh ? 1 : 0, maxBytes, timeoutMs, new FetchDone(std::move(done)), fetched);
    });
}

std::string addressBesidePage(const std::string& file) {
    char* address = lesson_page_address_beside(file.c_str());
    std::string text = address;
    std::free(address);
    return text;
}

}  // namespace rt::page
