#include "viewer/thumbnail_strip.h"

#include "runtime/button.h"
#include "runtime/loader.h"
#include "runtime/shape.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace viewer {

namespace {

const text::FontName kArialBold{"Arial", text::Weight::Bold};
// Centres a tile in the viewport's width: (116 - 104) / 2 = 6.
constexpr double kLeft = (ThumbnailStrip::kViewport.w - ThumbnailStrip::kTileWidth) / 2;

// A tile: the plate of its state, the page's picture and its title; the halo behind shows
// while the tile is the current page's.
class ThumbnailTile : public rt::Button {
public:
    explicit ThumbnailTile(const rt::ListItem& item) : rt::Button("ThumbnailTile") {
        halo_ = std::make_shared<rt::Shape>("art/viewer_tile_selected.drawing", rt::Rect{kLeft - 4, -4, 112, 140});
        auto picture = std::make_shared<rt::Loader>();
        picture->setBox({kLeft + 16, 7, 72, 102});
        picture->setPicturesPaintedLast(true);
        picture->load(item.source);
        const std::pair<rt::FaceState, const char*> states[] = {
            {rt::FaceState::Up, "up"}, {rt::FaceState::Over, "over"}, {rt::FaceState::Down, "down"}};
        for (const auto& [state, suffix] : states) {
            addFacePart(state, halo_);
            addFacePart(state, std::make_shared<rt::Shape>(std::string("art/viewer_tile_") + suffix + ".drawing",
                                                           rt::Rect{kLeft, 0, ThumbnailStrip::kTileWidth, ThumbnailStrip::kTileHeight}));
            addFacePart(state, picture);
        }
        addFacePart(rt::FaceState::Hit, std::make_shared<rt::Shape>(
                                            "art/viewer_tile_hit.drawing",
                                            rt::Rect{kLeft, 0, ThumbnailStrip::kTileWidth, ThumbnailStrip::kTileHeight}));
        text::registerOwnFontsWhenAvailable(*this, {kArialBold});
        declareLabel(item.label, "label_up", 0x990000, {rt::FaceState::Up});
        declareLabel(item.label, "label_over", 0x0000cc, {rt::FaceState::Over, rt::FaceState::Down});
        text::finishDeclarations(*this, text::BlockKind::Static);
    }

    // The same halo is on each shown face, so one change holds whatever state the button is in.
    void setSelected(bool on) { halo_->setVisible(on); }

private:
    void declareLabel(const std::string& label, const std::string& name, std::uint32_t colour,
                      std::initializer_list<rt::FaceState> states) {
        text::TextStyle style;
        style.font = kArialBold;
        style.size = 13;
        style.colour = {colour};
        style.lineHeightPercent = 137.272727;
        text::ParagraphStyle centred;
        centred.align = text::Align::Centre;
        for (const rt::FaceState state : states) {
            text::BlockRecord record;
            record.owner = this;
            record.name = name;
            record.box = {ThumbnailStrip::kTileWidth - 8, 21};
            record.content = {text::ParagraphBuilder(centred).add(style, label).build()};
            // The count of parts already on the face is the next free position: 3 here, after
            // halo, plate and picture.
            record.placement = text::StatePlacement{state, int(faceParts(state).size())};
            // The box is inset by 4 on each side, and its bottom at 109 + 21 = 130 stays 2 above
            // the tile's edge.
            text::declareBlock(std::move(record), nullptr, {kLeft + 4, 109});
        }
    }

    std::shared_ptr<rt::Shape> halo_;
};

}  // namespace

ThumbnailStrip::ThumbnailStrip() : rt::ListComponent("TileList", kViewport, kTileHeight, kGap) {}

rt::DisplayObject::Ptr ThumbnailStrip::makeTile(const rt::ListItem& item) {
    return std::make_shared<ThumbnailTile>(item);
}

void ThumbnailStrip::showSelected(rt::DisplayObject& tile, bool selected) {
    // The cast relies on makeTile, which creates nothing but ThumbnailTile.
    static_cast<ThumbnailTile&>(tile).setSelected(selected);
}

}  // namespace viewer
