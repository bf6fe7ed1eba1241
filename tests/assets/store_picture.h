// The generated pictures as the asset tests read them: a PNG of the build's store (or any
// PNG file) decoded to straight-alpha RGBA, each decoded once per test program.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "manifest/pictures.h"

namespace storepic {

const std::string kStore = std::string(QEX_GEN_DIR) + "/store/";

// A decoded picture, straight alpha; empty (w = h = 0) when the file could not be read.
struct Pic {
  int w = 0, h = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> px;  // R G B A
  const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
  int A(int x, int y) const { return At(x, y)[3]; }
};

inline Pic LoadFile(const std::string& path) {
  Pic p;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    p.w = cairo_image_surface_get_width(s);
    p.h = cairo_image_surface_get_height(s);
    p.hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    p.px.resize(static_cast<size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const uint32_t v = reinterpret_cast<const uint32_t*>(d + y * stride)[x];
        const int a = p.hasAlpha ? v >> 24 : 255;
        uint8_t* o = &p.px[(static_cast<size_t>(y) * p.w + x) * 4];
        for (int c = 0; c < 3; ++c) {
          const int q = (v >> (16 - 8 * c)) & 255;
          o[c] = static_cast<uint8_t>(a > 0 ? std::min(255, q * 255 / a) : 0);
        }
        o[3] = static_cast<uint8_t>(a);
      }
  }
  cairo_surface_destroy(s);
  return p;
}

// A picture of the store by its path there ("data/gfx/ship.png").
inline const Pic& Get(const std::string& rel) {
  static std::map<std::string, std::unique_ptr<Pic>> cache;
  auto& slot = cache[rel];
  if (!slot) slot = std::make_unique<Pic>(LoadFile(kStore + rel));
  return *slot;
}

// Picture n of a manifest handle (1 for an unnumbered one).
inline const Pic& Get(::Pic handle, int n = 1) { return Get(manifest::PathOf(handle, n)); }

}  // namespace storepic
