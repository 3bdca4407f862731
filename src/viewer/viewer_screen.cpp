#include "viewer/viewer_screen.h"

#include <algorithm>

#include "runtime/random.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"
#include "viewer/page_transitions.h"
#include "viewer/viewer_faces.h"

namespace viewer {

namespace {

const text::FontName kManal{"AXtManal", text::Weight::Regular};
const text::FontName kArialBold{"Arial", text::Weight::Bold};

// The view that frame1 sets up and resetPageView returns to; its position lies inside the limits
// below, so the clamp leaves it alone.
constexpr double kNormalScale = 2.8;
constexpr double kNormalX = 400;
constexpr double kNormalY = 250;
constexpr double kZoomStep = 0.5;
// The limits are tested before a step, not after it, so the scale may pass them by less than one
// step. From 2.8, zooming in goes 3.3, 3.8, 4.3, 4.8, 5.3, 5.8 and then stops, because 5.8 is no
// longer below 5.5; zooming out goes 2.3, 1.8, 1.3 and stops there.
constexpr double kZoomInBelow = 5.5;
constexpr double kZoomOutAbove = 1.5;
constexpr double kMinX = 100, kMaxX = 700, kMinY = 100, kMaxY = 600;
constexpr double kTransitionSeconds = 0.25;

rt::Transform at(double x, double y, double scale = 1) { return {x, y, scale, scale}; }

std::shared_ptr<rt::Shape> art(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

// Fills in what the texts of this screen have in common: one paragraph, shown on frame 1, the only
// frame of the clip. The record keeps a plain pointer to the owner and does not hold it alive.
text::BlockRecord block(rt::Clip& owner, std::string name, text::BlockKind kind, text::BoxSize box,
                        text::LayoutType layout, text::Paragraph paragraph) {
    text::BlockRecord record;
    record.owner = &owner;
    record.name = std::move(name);
    record.kind = kind;
    record.box = box;
    record.layout = layout;
    record.content = {std::move(paragraph)};
    record.placement = rt::FrameRange{1, 1};
    record.scene = "Scene 1";
    return record;
}

}  // namespace

ViewerScreen::ViewerScreen() : rt::Clip("ViewerScreen", 1) {
    addFrameAction(1, [this] { frame1(); });
    // The viewer shows nothing outside its own stage, however far the page is dragged or
    // enlarged, also where a host shows it inside a larger screen.
    setClipBox(rt::Rect{0, 0, kStageWidth, kStageHeight});
    placeInstances();
    // Names the two fonts that declareTexts uses; a style with another font needs that font added
    // here.
    text::registerOwnFontsWhenAvailable(*this, {kManal, kArialBold});
    declareTexts();
    // One call for each kind declared above: the title is a NamedField, the publisher's lines are
    // Static. A text of another kind would need its own call.
    text::finishDeclarations(*this, text::BlockKind::NamedField);
    text::finishDeclarations(*this, text::BlockKind::Static);
}

void ViewerScreen::placeInstances() {
    place(imageHolder, "imageHolder", {1, 1}, [] { return std::make_shared<PageHolder>(); });
    place({1, 1}, [] { return art("viewer_strip_plate.drawing", {0, 0, 128, 584}); }).at(at(664, 8));
    place(imageTiles, "imageTiles", {1, 1}, [] { return std::make_shared<ThumbnailStrip>(); });
    place({1, 1}, [] { return art("viewer_title_plate.drawing", {0, 0, 150, 38}); }).at(at(325, 4));
    place({1, 1}, [] { return art("viewer_tools_plate.drawing", {0, 0, 104, 306}); }).at(at(8, 96));
    place({1, 1}, [] { return art("viewer_publisher_plate.drawing", {0, 0, 230, 54}); }).at(at(285, 538));
    place(mn, "mn", {1, 1}, makeEmblemFace).at(at(28, 18));
    place(norm, "norm", {1, 1}, makeZv_11).at(at(27.5, 104, 0.43));
    place(zoomin, "zoomin", {1, 1}, makeSymbol2_6).at(at(18, 178));
    place(zoomout2, "zoomout2", {1, 1}, makeSymbol3_8).at(at(18, 252));
    place(normals, "normals", {1, 1}, makeNormalViewFace).at(at(18, 326));
    place(next_btn, "next_btn", {1, 1}, makeNextPageFace).at(at(176, 222));
    place(prev_btn, "prev_btn", {1, 1}, makePreviousPageFace).at(at(568, 222));
}

// The page title over the page; the publisher's name, in two centred lines, under it.
void ViewerScreen::declareTexts() {
    text::TextStyle titleStyle;
    titleStyle.font = kManal;
    titleStyle.size = 16;
    titleStyle.colour = {0x000066};
    titleStyle.kerning = true;
    titleStyle.lineHeightPercent = 145;
    text::ParagraphStyle centred;
    centred.align = text::Align::Centre;
    // "Image Title" only stands until showCurrentItem puts the label of the current page there.
    // The box is centred on the page: 346.175 + 107.65 / 2 = 400.
    auto title = block(*this, "title_txt", text::BlockKind::NamedField, {107.65, 28}, text::LayoutType::Paragraph,
                       text::ParagraphBuilder(centred).add(titleStyle, "Image Title").build());
    title.container.singleLine = true;
    title.container.antiAlias = text::AntiAlias::High;
    text::declareBlock(std::move(title), &title_txt, {346.175, 9});

    const auto publisherLine = [&](std::string name, std::string line, std::uint32_t colour, double y) {
        text::TextStyle style;
        style.font = kArialBold;
        style.size = 14;
        style.colour = {colour};
        style.lineHeightPercent = 137.272727;
        // No member receives these blocks, hence the nullptr: their text does not change after
        // this. A box 210 wide at x 295 is centred on 400 like the title.
        text::declareBlock(block(*this, std::move(name), text::BlockKind::Static, {210, 23}, text::LayoutType::Point,
                                 text::ParagraphBuilder(centred).add(style, line).build()),
                           nullptr, {295, y});
    };
    publisherLine("publisher_line", "دار المعرفة التعليمية", 0x990000, 542);
    publisherLine("department_line", "قسم المناهج الرقمية", 0x663399, 565);
}

void ViewerScreen::frame1() {
    transitionOn = true;
    transitionType = "Fade";
    hardcodedXML = kPageListXml;
    imageHolder->setScale(kNormalScale, kNormalScale);
    imageHolder->setY(kNormalY);
    imageHolder->setX(kNormalX);
    currentImageID = 0;
    // parsePageList appends, so the list must be emptied first, or running this action again would
    // show every page twice.
    imageDP.clear();
    // A parse error is only traced; whatever pugixml has in the document then still goes to
    // parsePageList, and an empty result is handled there.
    if (!imageList.load_string(hardcodedXML.c_str())) rt::trace("The page list is not well formed");
    parsePageList(imageList);
    imageTiles->onItemClick(this, &ViewerScreen::onTileClick);
    next_btn->onClick(this, &ViewerScreen::showNextPage);
    prev_btn->onClick(this, &ViewerScreen::showPreviousPage);
    zoomin->onClick(this, &ViewerScreen::zoomInStep);
    imageHolder->handlers().bind(rt::PointerEvent::Press, this, &ViewerScreen::beginPagePan);
    imageHolder->handlers().bind(rt::PointerEvent::Release, this, &ViewerScreen::endPagePan);
    // A release anywhere else ends the drag too, or the page would stay glued to the pointer.
    imageHolder->handlers().bind(rt::PointerEvent::ReleaseOutside, this, &ViewerScreen::endPagePan);
    zoomout2->onClick(this, &ViewerScreen::zoomOutStep);
    // The reset acts on the press itself, while the other tool buttons wait for a click.
    normals->handlers().bind(rt::PointerEvent::Press, this, &ViewerScreen::resetPageView);
}

// Adds the pages to those already in imageDP, then rebuilds the strip from the whole list. With no
// pages the strip gets an empty list and showCurrentItem returns at once.
void ViewerScreen::parsePageList(const pugi::xml_document& list) {
    const std::vector<PageItem> pages = pageItems(list);
    imageDP.insert(imageDP.end(), pages.begin(), pages.end());
    imageTiles->setItems(tileItems(imageDP));
    showCurrentItem();
}

// The page file starts loading, the title changes at once, and the page's tile shows as
// the current one.
void ViewerScreen::showCurrentItem() {
    // Catches the empty list, where showPreviousPage leaves the index at -1 and showNextPage at 0.
    if (currentImageID < 0 || currentImageID >= int(imageDP.size())) return;
    const PageItem& item = imageDP[currentImageID];
    loadPage(currentImageID, item.source);
    title_txt->setText(item.label);
    imageTiles->setSelectedIndex(std::size_t(currentImageID));
}

// The page holder loads the page; the pages beside it in the list, the next one first, are
// read and painted ahead while it shows, so that a turn finds them ready.
void ViewerScreen::loadPage(int id, const std::string& source) {
    const int count = int(imageDP.size());
    std::vector<std::string> neighbours;
    // Going back one is written as count - 1 forward, which keeps the remainder from turning
    // negative: with 5 pages, page 0 gives (0 + 4) % 5 = 4. With two pages both steps reach the
    // same one, and the search below drops the second; with one page both lead back to id and
    // nothing is read ahead.
    for (const int step : {1, count - 1}) {
        const int other = count > 0 ? (id + step) % count : id;
        if (other != id && other >= 0 && other < count &&
            std::find(neighbours.begin(), neighbours.end(), imageDP[other].source) == neighbours.end())
            neighbours.push_back(imageDP[other].source);
    }
    imageHolder->imageLoader->setNeighbours(std::move(neighbours));
    imageHolder->imageLoader->load(source);
}

// The id of a tile serves as its index in imageDP, so next and previous go on from the clicked
// page. No transition is started here, unlike the buttons.
void ViewerScreen::onTileClick(const rt::ListItem& item) {
    loadPage(item.id, item.source);
    currentImageID = item.id;
    imageTiles->setItems(tileItems(imageDP));
    title_txt->setText(item.label);
}

void ViewerScreen::showNextPage() {
    ++currentImageID;
    if (currentImageID >= int(imageDP.size())) currentImageID = 0;
    // The transition starts before the new page is asked for. If the type is not recognized it
    // only traces, and the page turns all the same.
    if (transitionOn) startPageTransition();
    showCurrentItem();
}

void ViewerScreen::showPreviousPage() {
    --currentImageID;
    if (currentImageID < 0) currentImageID = int(imageDP.size()) - 1;
    if (transitionOn) startPageTransition();
    showCurrentItem();
}

void ViewerScreen::startPageTransition() {
    std::optional<rt::Effect> effect = effectNamed(transitionType);
    // "Random" is tried only when no effect has that name; the number is drawn afresh at each
    // turn.
    if (!effect && transitionType == "Random") effect = effectNumbered(randomTransitionNumber(rt::randomUnit()));
    if (!effect) return rt::trace("error - transitionType not recognized");
    imageHolder->startTransition(*effect, rt::Direction::In, kTransitionSeconds);
}

void ViewerScreen::zoomInStep() {
    if (imageHolder->scaleY() >= kZoomInBelow) return;
    imageHolder->setScale(imageHolder->scaleX() + kZoomStep, imageHolder->scaleY() + kZoomStep);
}

void ViewerScreen::zoomOutStep() {
    if (imageHolder->scaleY() <= kZoomOutAbove) return;
    imageHolder->setScale(imageHolder->scaleX() - kZoomStep, imageHolder->scaleY() - kZoomStep);
}

void ViewerScreen::resetPageView() {
    imageHolder->setScale(kNormalScale, kNormalScale);
    imageHolder->setY(kNormalY);
    imageHolder->setX(kNormalX);
}

void ViewerScreen::beginPagePan() {
    if (rt::Stage* s = stage()) {
        s->setCursor(rt::Cursor::Hand);
        s->startDrag(*imageHolder);
    }
    clampPagePosition();
}

void ViewerScreen::endPagePan() {
    if (rt::Stage* s = stage()) {
        s->setCursor(rt::Cursor::Auto);
        // Only a drag of the page is stopped, so a drag of something else on the same stage goes
        // on.
        if (s->dragTarget() == imageHolder.get()) s->stopDrag();
    }
    clampPagePosition();
}

// Bounds the position of the holder, not its edges, and each axis on its own: (742, 80) becomes
// (700, 100). It runs at press and release only, so the page may go past the limits during a drag
// and jumps back when let go.
void ViewerScreen::clampPagePosition() {
    if (imageHolder->x() > kMaxX) imageHolder->setX(kMaxX);
    if (imageHolder->x() < kMinX) imageHolder->setX(kMinX);
    if (imageHolder->y() > kMaxY) imageHolder->setY(kMaxY);
    if (imageHolder->y() < kMinY) imageHolder->setY(kMinY);
}

}  // namespace viewer
