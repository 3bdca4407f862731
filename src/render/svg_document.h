// SVG documents, decoded and painted by librsvg. librsvg and the libraries it brings (GIO,
// Pango, libxml2 and more) take a good part of a process's start to load, and a start-up
// drawn from prebuilt rasters needs none of them, so they live in a module of their own,
// libsvg_artwork.so beside librender.so, opened the first time a document is decoded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "render/artwork.h"

namespace render {

// Decodes the document in `bytes`; a document with a `base` file finds what it refers to
// beside that file, one without can refer to nothing outside itself. Returns null and says
// why in `error` when the document is damaged or the module cannot be opened. Any thread.
std::unique_ptr<Artwork> decodeSvgDocument(const std::filesystem::path* base, const std::string& bytes,
                                           std::string& error);

// The module's own decoder, which decodeSvgDocument reaches through the module's entry
// point (a program that links librsvg itself may call it directly).
std::unique_ptr<Artwork> decodeSvgWithLibrsvg(const std::filesystem::path* base, const std::string& bytes,
                                              std::string& error);

}  // namespace render
