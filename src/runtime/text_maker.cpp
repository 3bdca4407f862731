/*
 * Keeps the installed maker in a function-local static, so it exists by the first call, however
 * early that comes.
 */
#include "runtime/text_maker.h"

namespace rt {

namespace {
TextMaker& installed() {
    static TextMaker maker;
    return maker;
}
}  // namespace

void setTextMaker(TextMaker maker) { installed() = std::move(maker); }

DisplayObject::Ptr makeText(const TextRequest& request) {
    const TextMaker& maker = installed();
    return maker ? maker(request) : nullptr;
}

}  // namespace rt
