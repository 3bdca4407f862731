#include "render/banded_painting.h"

#include <algorithm>

namespace render {

BandedPainting::BandedPainting(cairo_surface_t* target, int bands, Begin begin)
    : target_(target), bands_(std::max(1, bands)), begin_(std::move(begin)) {}

bool BandedPainting::paintUntil(Deadline deadline) {
    const int width = cairo_image_surface_get_width(target_), height = cairo_image_surface_get_height(target_);
    const int stride = cairo_image_surface_get_stride(target_);
    while (band_ < bands_ && !failed_) {
        const int top = height * band_ / bands_, rows = height * (band_ + 1) / bands_ - top;
        if (!painting_) {
            part_.reset(cairo_image_surface_create_for_data(cairo_image_surface_get_data(target_) +
                                                                std::ptrdiff_t(top) * stride,
                                                            CAIRO_FORMAT_ARGB32, width, rows, stride));
            cr_.reset(cairo_create(part_.get()));
            cairo_translate(cr_.get(), 0, -top);
            painting_ = begin_(cr_.get());
        }
        if (!painting_->paintUntil(deadline)) return false;
        failed_ = !painting_->painted(error_);
        painting_.reset();
        cr_.reset();
        cairo_surface_flush(part_.get());
        part_.reset();
        ++band_;
        if (band_ < bands_ && deadline != kNoDeadline && std::chrono::steady_clock::now() >= deadline) return false;
    }
    if (!failed_) cairo_surface_mark_dirty(target_);
    return true;
}

bool BandedPainting::painted(std::string& error) const {
    if (failed_) error = error_;
    return !failed_;
}

}  // namespace render
