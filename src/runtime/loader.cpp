#include "runtime/loader.h"

#include <exception>
#include <set>

#include "runtime/background.h"
#include "runtime/clip.h"
#include "runtime/module.h"
#include "runtime/picture.h"
#include "runtime/trace.h"

namespace rt {

namespace {

// The picture's box: fitted into `box` and centred there, or its own size at the origin.
Rect pictureBox(const PictureData& data, const std::optional<Rect>& box) {
    if (!box) return {0, 0, data.width(), data.height()};
    // The smaller ratio makes both sides fit; it may exceed 1, so a small picture grows. A 400 by
    // 200 picture in a 100 by 100 box at the origin gets min(0.25, 0.5) = 0.25, which makes it 100
    // by 50 at (0, 25).
    const double scale = std::min(box->w / data.width(), box->h / data.height());
    const double w = data.width() * scale, h = data.height() * scale;
    return {box->x + (box->w - w) / 2, box->y + (box->h - h) / 2, w, h};
}

// The module's movie, or null with the reason in `why` when its start-up throws or makes
// nothing.
DisplayObject::Ptr makeMovie(ModuleEntry entry, const std::filesystem::path& file, std::string& why) {
    try {
        DisplayObject::Ptr movie(entry());
        if (!movie) why = "module " + file.string() + " made no movie";
        return movie;
    } catch (const std::exception& e) {
        why = "module " + file.string() + " failed in its start-up: " + e.what();
    } catch (...) {
        why = "module " + file.string() + " failed in its start-up";
    }
    return nullptr;
}

using PictureDone = std::function<Completion(std::shared_ptr<const PictureData> data, std::string error)>;

// A picture file read a piece of the series at a time, as long as it is wanted.
struct PictureReading {
    PictureRead read;
    bool whenFree;
    std::function<bool()> wanted;
    PictureDone done;
};

void goOnReading(std::shared_ptr<PictureReading> reading) {
    auto work = [reading]() -> Completion {
        if (!reading->wanted()) return {};
        std::shared_ptr<const PictureData> data;
        std::string error;
        if (!reading->read(pieceDeadline(), data, error)) {
            goOnReading(reading);
            return {};
        }
        return reading->done(std::move(data), std::move(error));
    };
    if (reading->whenFree)
        runInSeriesWhenFree(std::move(work));
    else
        runInSeries(std::move(work));
}

// Reads `file` with the decoder, in pieces where it reads so: in the series, or once the rest
// of it is done when `whenFree`; `done` makes the completion of what was read.
void readPicture(const PictureDecoder& decoder, const std::filesystem::path& file, bool whenFree,
                 std::function<bool()> wanted, PictureDone done) {
    PictureRead read;
    if (!decoder.handles || !decoder.handles(file))
        read = [](Deadline, std::shared_ptr<const PictureData>&, std::string& error) {
            error = "not a picture file that this program shows";
            return true;
        };
    else if (decoder.read)
        read = decoder.read(file);
    else
        read = [decode = decoder.decode, file](Deadline, std::shared_ptr<const PictureData>& data, std::string& error) {
            data = decode(file, error);
            return true;
        };
    goOnReading(std::make_shared<PictureReading>(
        PictureReading{std::move(read), whenFree, std::move(wanted), std::move(done)}));
}

}  // namespace

Loader::Loader() : DisplayObject(NodeType::Loader, "Loader") {}

void Loader::load(std::string source) {
    source_ = std::move(source);
    loaded_ = false;
    // If loads 4 and 5 overlap and 4 finishes last, its completion compares 4 with 5 and returns
    // without touching the content.
    ++generation_;
    // A module is named without an extension, a picture file with its own.
    if (std::filesystem::path(source_).has_extension())
        loadPicture();
    else
        loadModule();
}

void Loader::loadModule() {
    std::weak_ptr<DisplayObject> self = weak_from_this();
    const auto file = moduleFile(programFolder(), source_);
    const unsigned long generation = generation_;
    // A loader that has been freed meanwhile wants nothing any more.
    openModuleSoon(file, self, [self, generation, file](ModuleEntry entry, const std::string& error) {
        auto loader = std::static_pointer_cast<Loader>(self.lock());
        if (!loader || loader->generation_ != generation) return;
        if (!entry) return loader->fail(error);
        std::string why;
        Ptr movie = makeMovie(entry, file, why);
        if (!movie) return loader->fail(why);
        loader->show(std::move(movie));
    });
}

void Loader::loadPicture() {
    std::weak_ptr<DisplayObject> self = weak_from_this();
    const auto file = programFolder() / source_;
    const PictureDecoder decoder = pictureDecoder();
    const unsigned long generation = generation_;
    const bool handled = decoder.handles && decoder.handles(file);
    const auto shownWhenLatest = [self, generation, source = source_](std::shared_ptr<const PictureData> data,
                                                                      std::string error) -> Completion {
        return [self, data = std::move(data), error = std::move(error), generation, source] {
            auto loader = std::static_pointer_cast<Loader>(self.lock());
            if (!loader || loader->generation_ != generation) return;
            if (!data) return loader->fail(source + ": " + error);
            loader->showPicture(data);
        };
    };
    // A file that something shows already is not read again, nor queued behind the pictures
    // being painted: it shows with the next frame.
    if (handled && decoder.held)
        if (auto data = decoder.held(file)) return completeSoon(shownWhenLatest(std::move(data), {}));
    // Thumbnails are read once the pages asked for are.
    readPicture(decoder, file, picturesPaintedLast_, [self] { return !self.expired(); }, shownWhenLatest);
}

void Loader::showPicture(std::shared_ptr<const PictureData> data) {
    // The box is worked out once here, so a later setBox() affects only pictures shown after it.
    auto picture = std::make_shared<Picture>(data, pictureBox(*data, box_));
    picture->setShadowed(picturesShadowed_);
    picture->setPaintedLast(picturesPaintedLast_);
    show(picture);
    readNeighbours(picture);
}

void Loader::readNeighbours(const std::shared_ptr<Picture>& picture) {
    if (neighbours_.empty()) return;
    const PictureDecoder decoder = pictureDecoder();
    // One slot for each neighbour, in their order; the picture lists those filled.
    auto slots = std::make_shared<std::vector<std::shared_ptr<const PictureData>>>(neighbours_.size());
    const auto list = [](Picture& shown, const std::vector<std::shared_ptr<const PictureData>>& filled) {
        std::vector<std::shared_ptr<const PictureData>> following;
        for (const auto& data : filled)
            if (data) following.push_back(data);
        shown.setFollowing(std::move(following));
    };
    std::weak_ptr<Picture> weakPicture = picture;
    for (std::size_t i = 0; i < neighbours_.size(); ++i) {
        const auto file = programFolder() / neighbours_[i];
        if (!decoder.handles || !decoder.handles(file)) continue;
        if (decoder.held) (*slots)[i] = decoder.held(file);
        if ((*slots)[i]) continue;
        readPicture(decoder, file, true, [weakPicture] { return !weakPicture.expired(); },
                    [weakPicture, slots, i, list](std::shared_ptr<const PictureData> data, std::string) -> Completion {
                        if (!data) return {};
                        return [weakPicture, slots, i, data, list] {
                            const auto shown = weakPicture.lock();
                            if (!shown) return;
                            (*slots)[i] = data;
                            list(*shown, *slots);
                        };
                    });
    }
    list(*picture, *slots);
}

void Loader::show(Ptr content) {
    clearChildren();
    loaded_ = true;
    addChild(content);
    // A clip is started only once it is a child, and before the listener is told.
    if (content->type() == NodeType::Clip) static_cast<Clip&>(*content).start();
    if (onShown_) onShown_();
}

// loaded_ is still false from load(), and the shown listener is not called.
void Loader::fail(const std::string& why) {
    clearChildren();
    static std::set<std::string> said;
    if (said.insert(why).second) trace("Load failed: " + why);
}

}  // namespace rt
