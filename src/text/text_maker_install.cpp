#include "text/text_maker_install.h"

#include "runtime/module.h"
#include "runtime/text_maker.h"
#include "text/font_registry.h"
#include "text/text_block.h"

namespace text {

namespace {

rt::DisplayObject::Ptr makeCentredText(const rt::TextRequest& request) {
    const FontName font{request.family, request.bold ? Weight::Bold : Weight::Regular};
    registerFont(font);
    BlockRecord record;
    record.kind = BlockKind::Static;
    record.box = {request.box.w, request.box.h};
    record.layout = LayoutType::Point;
    for (const rt::TextLine& line : request.lines) {
        TextStyle style;
        style.font = font;
        style.size = line.size;
        style.colour = {line.rgb};
        style.lineHeightPercent = line.lineHeightPercent;
        ParagraphStyle centred;
        centred.align = Align::Centre;
        centred.spaceBefore = line.spaceBefore;
        record.content.push_back(ParagraphBuilder(centred).add(style, line.utf8).build());
    }
    auto block = std::make_shared<TextBlock>(record);
    block->setPosition(request.box.x, request.box.y);
    return block;
}

}  // namespace

void installTextMaker() { rt::setTextMaker(makeCentredText); }

}  // namespace text

extern "C" void RT_LIBRARY_INSTALL() { text::installTextMaker(); }
