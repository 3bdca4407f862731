#include "render/picture_files.h"

#include <atomic>
#include <cstdio>
#include <future>
#include <map>

#include "runtime/file_read.h"

namespace render {

namespace {

// Larger files are refused unread: no page of the book comes near this.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
// A picture that declares a larger side is no page but a damaged or foreign file: an A4 page
// at 600 dots an inch is 4961 by 7016 pixels.
constexpr double kMaxDeclaredSide = 16384;

struct Decoded {
    std::shared_ptr<const FilePicture> picture;
    std::string error;
};

// The pictures that something still shows, and the decodes under way, by file.
struct Shared {
    std::mutex mutex;
    std::map<std::filesystem::path, std::weak_ptr<const FilePicture>> pictures;
    std::map<std::filesystem::path, std::shared_future<Decoded>> underWay;
    std::atomic<std::size_t> decodes{0};
};

Shared& shared() {
    static auto* const state = new Shared;
    return *state;
}

std::filesystem::path keyOf(const std::filesystem::path& file) {
    std::error_code ec;
    auto key = std::filesystem::weakly_canonical(file, ec);
    return ec ? file : key;
}

std::string wholePixels(double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", size);
    return text;
}

Decoded readAndDecode(const std::filesystem::path& file) {
    const auto kind = Artwork::kindOf(file);
    if (!kind) return {nullptr, "not a drawing or PNG file"};
    std::string error;
    const auto readable = rt::ReadableFile::open(file, error);
    if (!readable) return {nullptr, error};
    if (readable->size() > kMaxFileBytes) return {nullptr, "too large for a page"};
    std::string bytes(readable->size(), '\0');
    if (bytes.empty()) return {nullptr, "empty"};
    if (!readable->readAt(0, bytes.data(), bytes.size(), error)) return {nullptr, error};
    ++shared().decodes;
    auto picture = decodePicture(bytes, *kind, error);
    if (!picture) return {nullptr, error};
    return {std::move(picture), {}};
}

}  // namespace

FilePicture::FilePicture(std::unique_ptr<Artwork> decoded, Artwork::Kind kind)
    : decoded_(std::move(decoded)), kind_(kind) {}

bool FilePicture::paint(cairo_t* cr, int width, int height, std::string& error) const {
    if (kind_ == Artwork::Kind::Drawing) return decoded_->paint(cr, width, height, error);
    std::lock_guard lock(imageMutex_);
    return decoded_->paint(cr, width, height, error);
}

std::unique_ptr<Painting> FilePicture::beginPainting(cairo_t* cr, int width, int height) const {
    if (kind_ == Artwork::Kind::Drawing) return decoded_->beginPainting(cr, width, height);
    // An image paints whole, under the lock, as `paint` does.
    return paintingWhole([this, cr, width, height](std::string& error) { return paint(cr, width, height, error); });
}

std::shared_ptr<const FilePicture> decodePicture(const std::string& bytes, Artwork::Kind kind, std::string& error) {
    auto artwork = Artwork::decode(bytes, kind, error);
    if (!artwork) return nullptr;
    if (artwork->width() > kMaxDeclaredSide || artwork->height() > kMaxDeclaredSide) {
        error = "too large for a page (it declares " + wholePixels(artwork->width()) + " by " +
                wholePixels(artwork->height()) + " pixels)";
        return nullptr;
    }
    return std::make_shared<const FilePicture>(std::move(artwork), kind);
}

std::shared_ptr<const FilePicture> decodePictureFile(const std::filesystem::path& file, std::string& error) {
    Shared& s = shared();
    const auto key = keyOf(file);
    // The first to ask for a file decodes it; whoever asks meanwhile waits for that result.
    std::shared_future<Decoded> result;
    std::promise<Decoded> promise;
    bool decodeHere = false;
    {
        std::lock_guard lock(s.mutex);
        if (auto known = s.pictures[key].lock()) return known;
        const auto running = s.underWay.find(key);
        if (running != s.underWay.end()) {
            result = running->second;
        } else {
            result = promise.get_future().share();
            s.underWay.emplace(key, result);
            decodeHere = true;
        }
    }
    if (decodeHere) {
        Decoded decoded = readAndDecode(file);
        {
            std::lock_guard lock(s.mutex);
            if (decoded.picture) s.pictures[key] = decoded.picture;
            s.underWay.erase(key);
        }
        promise.set_value(std::move(decoded));
    }
    const Decoded& decoded = result.get();
    if (!decoded.picture) error = decoded.error;
    return decoded.picture;
}

std::shared_ptr<const FilePicture> heldPictureFile(const std::filesystem::path& file) {
    Shared& s = shared();
    const auto key = keyOf(file);
    std::lock_guard lock(s.mutex);
    const auto found = s.pictures.find(key);
    return found == s.pictures.end() ? nullptr : found->second.lock();
}

rt::PictureDecoder pictureFileDecoder() {
    return {[](const std::filesystem::path& file) { return Artwork::kindOf(file).has_value(); },
            [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const rt::PictureData> {
                return decodePictureFile(file, error);
            },
            [](const std::filesystem::path& file) -> std::shared_ptr<const rt::PictureData> {
                return heldPictureFile(file);
            }};
}

std::size_t pictureFileDecodes() { return shared().decodes; }

}  // namespace render
