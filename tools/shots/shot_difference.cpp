// Compares two shots pixel by pixel:
//   shot_difference A.png B.png
// prints the largest difference of any channel of any pixel and how many pixels differ at
// all; exits 1 when the two cannot be read or differ in size.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shot_difference A.png B.png\n");
        return 2;
    }
    cairo_surface_t* a = cairo_image_surface_create_from_png(argv[1]);
    cairo_surface_t* b = cairo_image_surface_create_from_png(argv[2]);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    if (cairo_surface_status(a) || cairo_surface_status(b) || width != cairo_image_surface_get_width(b) ||
        height != cairo_image_surface_get_height(b) ||
        cairo_image_surface_get_format(a) != cairo_image_surface_get_format(b)) {
        std::printf("%s and %s cannot be compared\n", argv[1], argv[2]);
        return 1;
    }
    const int bytes = cairo_image_surface_get_format(a) == CAIRO_FORMAT_RGB24 || cairo_image_surface_get_format(a) == CAIRO_FORMAT_ARGB32 ? 4 : 1;
    int most = 0;
    long pixels = 0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* ra = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int x = 0; x < width * bytes; x += bytes) {
            int here = 0;
            for (int c = 0; c < bytes; ++c) here = std::max(here, std::abs(int(ra[x + c]) - int(rb[x + c])));
            most = std::max(most, here);
            pixels += here > 0;
        }
    }
    std::printf("largest difference %d, %ld pixels differ\n", most, pixels);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return 0;
}
