// Pictures: page files and images that a loader shows. The runtime knows a decoded picture
// only by its size; the drawing layer decodes the files and draws what it decoded.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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

private:
    std::shared_ptr<const PictureData> data_;
    Rect box_;
    bool shadowed_ = false;
};

// How picture files are decoded. `handles` tells, by its name, whether a file is a picture
// this decoder reads; `decode` runs on a background thread and returns null, with the
// reason in `error`, for a file that is missing, unreadable or damaged.
struct PictureDecoder {
    std::function<bool(const std::filesystem::path&)> handles;
    std::function<std::shared_ptr<const PictureData>(const std::filesystem::path&, std::string& error)> decode;
};

// The drawing layer installs its decoder; until then no file is a picture.
void setPictureDecoder(PictureDecoder decoder);
const PictureDecoder& pictureDecoder();

}  // namespace rt
