#include "render/picture_files.h"

#include <atomic>
#include <cstdio>
#include <future>
#include <map>

#include "render/drawing_artwork.h"
#include "render/picture_key.h"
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
    std::map<std::filesystem::path, std::filesystem::path> keys;  // each file's, as named
    std::atomic<std::size_t> decodes{0};
};

Shared& shared() {
    static auto* const state = new Shared;
    return *state;
}

// A file's key is looked up once for each name it is known by: on a disk resolving it asks
// the system about each folder on its way.
std::filesystem::path keyOf(const std::filesystem::path& file) {
    Shared& s = shared();
    {
        std::lock_guard lock(s.mutex);
        const auto known = s.keys.find(file);
        if (known != s.keys.end()) return known->second;
    }
    auto key = pictureFileKey(file);
    std::lock_guard lock(s.mutex);
    return s.keys.emplace(file, std::move(key)).first->second;
}

std::string wholePixels(double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", size);
    return text;
}

std::shared_ptr<const FilePicture> heldByKey(const std::filesystem::path& key) {
    Shared& s = shared();
    std::lock_guard lock(s.mutex);
    const auto found = s.pictures.find(key);
    return found == s.pictures.end() ? nullptr : found->second.lock();
}

// The bytes of a picture file, counted as a decode; false, with the reason in `error`, for a
// file that is missing, too large or empty.
bool readPictureBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    const auto readable = rt::ReadableFile::open(file, error);
    if (!readable) return false;
    if (readable->size() > kMaxFileBytes) {
        error = "too large for a page";
        return false;
    }
    bytes.assign(readable->size(), '\0');
    if (bytes.empty()) {
        error = "empty";
        return false;
    }
    if (!readable->readAt(0, bytes.data(), bytes.size(), error)) return false;
    ++shared().decodes;
    return true;
}

// The picture of decoded artwork, or null for one that declares a size larger than any page.
std::shared_ptr<const FilePicture> checkedPicture(std::unique_ptr<Artwork> artwork, Artwork::Kind kind,
                                                  std::string& error) {
    if (artwork->width() > kMaxDeclaredSide || artwork->height() > kMaxDeclaredSide) {
        error = "too large for a page (it declares " + wholePixels(artwork->width()) + " by " +
                wholePixels(artwork->height()) + " pixels)";
        return nullptr;
    }
    return std::make_shared<const FilePicture>(std::move(artwork), kind);
}

Decoded readAndDecode(const std::filesystem::path& file) {
    const auto kind = Artwork::kindOf(file);
    if (!kind) return {nullptr, "not a drawing or PNG file"};
    std::string error, bytes;
    if (!readPictureBytes(file, bytes, error)) return {nullptr, error};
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
    return checkedPicture(std::move(artwork), kind, error);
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

PictureFileReading::PictureFileReading(std::filesystem::path file) : file_(std::move(file)) {}

PictureFileReading::~PictureFileReading() = default;

bool PictureFileReading::goOn(std::chrono::steady_clock::time_point until, std::shared_ptr<const FilePicture>& picture,
                              std::string& error) {
    if (until == std::chrono::steady_clock::time_point::max() && step_ == Step::LookUp) {
        picture = decodePictureFile(file_, error);
        return true;
    }
    do advance(picture, error);
    while (step_ != Step::Done && std::chrono::steady_clock::now() < until);
    return step_ == Step::Done;
}

void PictureFileReading::advance(std::shared_ptr<const FilePicture>& picture, std::string& error) {
    Shared& s = shared();
    switch (step_) {
        case Step::LookUp: {
            step_ = Step::Done;
            const auto kind = Artwork::kindOf(file_);
            if (!kind) {
                error = "not a drawing or PNG file";
                return;
            }
            key_ = keyOf(file_);
            if ((picture = heldByKey(key_))) return;
            if (*kind == Artwork::Kind::Png) {
                picture = decodePictureFile(file_, error);
                return;
            }
            step_ = Step::Read;
            return;
        }
        case Step::Read:
            step_ = Step::Done;
            if (!readPictureBytes(file_, bytes_, error)) return;
            decoding_ = std::make_unique<DrawingDecoding>(bytes_);
            step_ = Step::Decode;
            return;
        case Step::Decode: {
            if (!decoding_->goOn(std::chrono::steady_clock::time_point::min())) return;
            step_ = Step::Done;
            if (!decoding_->passed()) {
                error = decoding_->error();
                return;
            }
            auto read = checkedPicture(drawingArtwork(decoding_->takeModel()), Artwork::Kind::Drawing, error);
            decoding_.reset();
            bytes_ = std::string();
            if (!read) return;
            std::lock_guard lock(s.mutex);
            auto& held = s.pictures[key_];
            picture = held.lock();
            if (!picture) held = picture = std::move(read);
            return;
        }
        case Step::Done: return;
    }
}

std::shared_ptr<const FilePicture> heldPictureFile(const std::filesystem::path& file) { return heldByKey(keyOf(file)); }

rt::PictureDecoder pictureFileDecoder() {
    return {[](const std::filesystem::path& file) { return Artwork::kindOf(file).has_value(); },
            [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const rt::PictureData> {
                return decodePictureFile(file, error);
            },
            [](const std::filesystem::path& file) -> std::shared_ptr<const rt::PictureData> {
                return heldPictureFile(file);
            },
            [](const std::filesystem::path& file) -> rt::PictureRead {
                return [reading = std::make_shared<PictureFileReading>(file)](
                           std::chrono::steady_clock::time_point until, std::shared_ptr<const rt::PictureData>& data,
                           std::string& error) {
                    std::shared_ptr<const FilePicture> picture;
                    if (!reading->goOn(until, picture, error)) return false;
                    data = std::move(picture);
                    return true;
                };
            }};
}

std::size_t pictureFileDecodes() { return shared().decodes; }

}  // namespace render
