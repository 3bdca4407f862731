/*
 * Pixels of 1 MiB or more come from an anonymous mapping on Linux, and smaller ones from cairo's
 * own allocation. The mapping is attached to its surface as user data, so it is unmapped when the
 * last reference to the surface goes. If mapping or attaching fails, cairo allocates the pixels
 * instead, as it does on other systems.
 */
#include "render/image_memory.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace render {

#if defined(__linux__)

namespace {

constexpr std::size_t kLargePage = 2u << 20;
// Smaller surfaces come from the ordinary heap: their few faults cost less than a mapping.
constexpr std::size_t kLargeSurfaceBytes = 1u << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

const cairo_user_data_key_t kMappingKey{};

void unmap(void* data) {
    auto* mapping = static_cast<Mapping*>(data);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

// `bytes` of zeroed memory that starts on a large page's boundary, so that every whole
// large page of it can be mapped as one; null when the system gives none.
Mapping mapAligned(std::size_t bytes) {
    const std::size_t length = (bytes + 4095) & ~std::size_t(4095);
    // The extra 2 MiB leaves room for an aligned start wherever the mapping lands: from a base 1
    // MiB past a boundary, 1 MiB is cut off the front and 1 MiB off the end.
    void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return {nullptr, 0};
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (base + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    if (aligned > base) munmap(raw, aligned - base);
    const std::uintptr_t end = base + length + kLargePage;
    if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    void* start = reinterpret_cast<void*>(aligned);
    // Only a hint: the result is ignored because the memory works with small pages too.
    madvise(start, length, MADV_HUGEPAGE);
    return {start, length};
}

}  // namespace

cairo_surface_t* newImageSurface(cairo_format_t format, int width, int height) {
    const int stride = cairo_format_stride_for_width(format, width);
    // Checked before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0 || stride <= 0) return cairo_image_surface_create(format, width, height);
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    if (bytes < kLargeSurfaceBytes) return cairo_image_surface_create(format, width, height);
    const Mapping mapping = mapAligned(bytes);
    if (!mapping.start) return cairo_image_surface_create(format, width, height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(mapping.start), format, width, height, stride);
    auto* owned = new Mapping(mapping);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(surface, &kMappingKey, owned, unmap) == CAIRO_STATUS_SUCCESS)
        return surface;
    // The surface goes first because it still points at the pixels. No callback was attached, so
    // the mapping is released here, once.
    cairo_surface_destroy(surface);
    unmap(owned);
    return cairo_image_surface_create(format, width, height);
}

#else

cairo_surface_t* newImageSurface(cairo_format_t format, int width, int height) {
    return cairo_image_surface_create(format, width, height);
}

#endif

}  // namespace render
