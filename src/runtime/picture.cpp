/*
 * Builds pictures and keeps the program's one decoder setting, whose functions are empty until a
 * decoder is installed, so callers test them before calling.
 */
#include "runtime/picture.h"

namespace rt {

namespace {
PictureDecoder& decoderSetting() {
    static PictureDecoder decoder;
    return decoder;
}
}  // namespace

Picture::Picture(std::shared_ptr<const PictureData> data, Rect box)
    : DisplayObject(NodeType::Picture, "Picture"), data_(std::move(data)), box_(box) {}

void setPictureDecoder(PictureDecoder decoder) { decoderSetting() = std::move(decoder); }
const PictureDecoder& pictureDecoder() { return decoderSetting(); }

}  // namespace rt
