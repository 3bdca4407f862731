// Pictures: page files and images that a loader shows. The runtime knows a decoded picture
// only by its size; the drawing layer decodes the files and draws what it decoded.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display_object.h"

namespace rt {

// A decoded picture file, shared by every object that shows that file.
class PictureData {
public:
    virtual ~PictureData() = default;
    // The picture's own size, in pixels.
    virtual double width() const = 0;
    virtual double height() const = 0;
};

// A decoded picture drawn into a box of its parent's coordinates.
class Picture : public DisplayObject {
public:
    Picture(std::shared_ptr<const PictureData> data, Rect box);

    const std::shared_ptr<const PictureData>& data() const { return data_; }
    const Rect& box() const { return box_; }
    Rect contentBounds() const override { return box_; }

    // Whether the picture lies on its ground as a sheet, with a soft shadow under it.
    bool shadowed() const { return shadowed_; }
    void setShadowed(bool on) { shadowed_ = on; }

    // The pictures likely to take this one's place next (a book's next and previous pages,
    // the likelier first): the drawing layer paints them ahead at the size this one shows
    // at, once this one is drawn and nothing else waits.
    const std::vector<std::shared_ptr<const PictureData>>& following() const { return following_; }
    void setFollowing(std::vector<std::shared_ptr<const PictureData>> pictures) { following_ = std::move(pictures); }

    // Whether it is painted only when no other picture waits (a thumbnail, which must never
    // keep the page the student asked for waiting); such a small picture is painted even
    // where it is scrolled out of sight, so that it is ready when it comes into view.
    bool paintedLast() const { return paintedLast_; }
    void setPaintedLast(bool on) { paintedLast_ = on; }

private:
    std::shared_ptr<const PictureData> data_;
    Rect box_;
    bool shadowed_ = false;
    bool paintedLast_ = false;
    std::vector<std::shared_ptr<const PictureData>> following_;
};

// How picture files are decoded. `handles` tells, by its name, whether a file is a picture
// this decoder reads; `decode` runs on a background thread and returns null, with the
// reason in `error`, for a file that is missing, unreadable or damaged. `held`, where the
// decoder has it, hands out at once the picture decoded from a file that something shows
// already, or null. `read`, where the decoder has it, begins a reading of a file that may stop
// part way, which loaders use in place of `decode`: each call goes on until the file is read,
// true with the picture or null and the reason in `error`, or until `until` (the background
// work's pieceDeadline), false, to go on in a piece of its own.
using PictureRead = std::function<bool(std::chrono::steady_clock::time_point until,
                                       std::shared_ptr<const PictureData>& data, std::string& error)>;
struct PictureDecoder {
    std::function<bool(const std::filesystem::path&)> handles;
    std::function<std::shared_ptr<const PictureData>(const std::filesystem::path&, std::string& error)> decode;
    std::function<std::shared_ptr<const PictureData>(const std::filesystem::path&)> held;
    std::function<PictureRead(const std::filesystem::path&)> read;
};

// The drawing layer installs its decoder; until then no file is a picture.
void setPictureDecoder(PictureDecoder decoder);
const PictureDecoder& pictureDecoder();

}  // namespace rt
