// A loader: loads a module or a picture file in the background and shows it inside itself,
// at the loader's own place and scale. A module's movie shows from the loader's origin; a
// picture is fitted into the loader's box, centred with its aspect kept. Content that is
// shown stays until the next load delivers; a load that fails leaves the loader empty and
// says why on the trace, once in the program's run for each file and reason however many
// loaders meet it (the viewer's page holder and its tiles, every page turn); a module whose
// start-up throws fails the same way. Of several loads started one after the other only the
// latest shows; a load whose loader has been freed is dropped, and its work is skipped if it
// has not begun.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display_object.h"

namespace rt {

class Picture;
class PictureData;

class Loader : public DisplayObject {
public:
    Loader();
    // Starts loading `source`: a picture file, named with its extension, at that path below
    // the program's folder, or the module of that name, which has none, in the folder.
    void load(std::string source);

    const std::string& source() const { return source_; }
    // Whether the content of the latest load is shown.
    bool loaded() const { return loaded_; }

    // The box that pictures are fitted into, in the loader's coordinates.
    void setBox(Rect box) { box_ = box; }
    const std::optional<Rect>& box() const { return box_; }
    // Whether the pictures it shows lie as sheets, with a shadow.
    void setPicturesShadowed(bool on) { picturesShadowed_ = on; }
    // Whether the pictures it shows are read and painted only when no other picture waits
    // (thumbnails).
    void setPicturesPaintedLast(bool on) { picturesPaintedLast_ = on; }

    // Picture files likely to be loaded next (a book's neighbouring pages, the likelier
    // first). Each picture shown from then on lists them as the pictures following it, those
    // not decoded yet once they are, read when nothing else waits; a file that cannot be read
    // is left out without a word, since nothing shows it yet.
    void setNeighbours(std::vector<std::string> sources) { neighbours_ = std::move(sources); }

    // Told each time the content of a load has been shown and started.
    void setShownListener(std::function<void()> listener) { onShown_ = std::move(listener); }

private:
    void loadModule();
    void loadPicture();
    void showPicture(std::shared_ptr<const PictureData> data);
    void readNeighbours(const std::shared_ptr<Picture>& picture);
    void show(Ptr content);
    void fail(const std::string& why);

    std::string source_;
    bool loaded_ = false;
    unsigned long generation_ = 0;
    std::optional<Rect> box_;
    bool picturesShadowed_ = false;
    bool picturesPaintedLast_ = false;
    std::vector<std::string> neighbours_;
    std::function<void()> onShown_;
};

}  // namespace rt
