/*
 * Turns finished drawings into files on disk. A cairo surface becomes straight-alpha pixels, is
 * dithered to 16-bit colour where a variant needs it, is encoded as PNG in memory and then written
 * under one of three roots. The picture overloads all end in the one taking a path and pixels,
 * which also keeps a copy for Pictures(). Sound, music and desktop icons go straight to WriteFile
 * and are not kept. That list is the only state changed after construction, and a mutex guards it.
 */
#include "gen.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace gen {

Rgba FromSurface(cairo_surface_t* s) {
  // Flushing first makes cairo finish pending drawing, so the bytes read below are complete.
  cairo_surface_flush(s);
  Rgba img;
  img.w = cairo_image_surface_get_width(s);
  img.h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  img.px.resize(static_cast<size_t>(img.w) * img.h * 4);
  for (int y = 0; y < img.h; ++y) {
    // The stride is in bytes and may exceed w * 4, so rows are found through it. Pixels are read
    // as whole 32-bit words with alpha in the top byte, which holds for either byte order.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < img.w; ++x) {
      const uint32_t p = row[x];
      const int a = p >> 24;
      int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 is skipped to
      // avoid dividing by zero, and 255 needs no change.
      if (a > 0 && a < 255) {  // un-premultiply, rounded
        r = std::min(255, (r * 255 + a / 2) / a);
        g = std::min(255, (g * 255 + a / 2) / a);
        b = std::min(255, (b * 255 + a / 2) / a);
      }
      uint8_t* o = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
      o[0] = r, o[1] = g, o[2] = b, o[3] = a;
    }
  }
  return img;
}

Rgba To565(const Rgba& img) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  Rgba out = img;
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      uint8_t* p = &out.px[(static_cast<size_t>(y) * img.w + x) * 4];
      // The offset lies between -0.47 and +0.47 of a level. Red 100 is level 12.16 of 31, so 13
      // cells of the 4x4 pattern give level 12 (99) and 3 give level 13 (107). Pure 0 and 255 come
      // out unchanged in every cell.
      const double t = (kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
      const int bits[3] = {5, 6, 5};
      for (int c = 0; c < 3; ++c) {
        const int levels = (1 << bits[c]) - 1;
        double v = p[c] / 255.0 * levels + t;
        int q = static_cast<int>(v + 0.5);
        q = std::clamp(q, 0, levels);
        p[c] = static_cast<uint8_t>((q * 255 + levels / 2) / levels);
      }
    }
  }
  return out;
}

static void PngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
// The output is in memory, so there is nothing to flush. A null callback would make libpng fall
// back on its stdio flush, which expects a FILE.
static void PngFlush(png_structp) {}

static bool IsOpaque(const Rgba& img) {
  for (size_t i = 3; i < img.px.size(); i += 4)
    if (img.px[i] != 255) return false;
  return true;
}

// The rows of the picture, as RGB when it is opaque. Runs under libpng's error jump, so it
// keeps no locals of its caller alive across it.
static void WriteRows(png_structp png, png_infop info, const Rgba& img, bool opaque) {
  png_set_IHDR(png, info, img.w, img.h, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    const uint8_t* src = &img.px[static_cast<size_t>(y) * img.w * 4];
    if (opaque) {
      for (int x = 0; x < img.w; ++x) {
        row[x * 3] = src[x * 4], row[x * 3 + 1] = src[x * 4 + 1], row[x * 3 + 2] = src[x * 4 + 2];
      }
      png_write_row(png, row.data());
    } else {
      png_write_row(png, const_cast<png_bytep>(src));
    }
  }
  png_write_end(png, nullptr);
}

std::vector<uint8_t> EncodePng(const Rgba& img) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error from here on returns to this line with a nonzero value and leaves as an
  // exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_compression_level(png, 6);
  WriteRows(png, info, img, IsOpaque(img));
  png_destroy_write_struct(&png, &info);
  return out;
}

Out::Out(std::string storeRoot, std::string musicRoot, std::string iconRoot)
    : storeRoot_(std::move(storeRoot)),
      musicRoot_(std::move(musicRoot)),
      iconRoot_(std::move(iconRoot)) {}

void Out::WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Write beside and rename, so an interrupted build never leaves a half file behind.
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + tmp);
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Closing is checked too, since buffered data may fail only then; it comes first in the test so
  // that the file is closed even after a short write.
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + tmp);
  std::filesystem::rename(tmp, path);
}

void Out::Png(const std::string& rel, const Rgba& img) {
  WriteFile(storeRoot_ + "/" + rel, EncodePng(img));
  // Encoding and writing stay outside the lock, so families can do them in parallel. A picture
  // whose write throws is never listed.
  std::lock_guard<std::mutex> lock(mutex_);
  pictures_.push_back({rel, img});
}

void Out::Png(const std::string& rel, cairo_surface_t* s) { Png(rel, FromSurface(s)); }

void Out::Png1632(const std::string& relBase, cairo_surface_t* s) {
  const Rgba img = FromSurface(s);
  Png(relBase + "-16.png", To565(img));
  Png(relBase + "-32.png", img);
}

void Out::Png(Pic pic, int n, const Rgba& img) {
  const GPicture& e = Picture(pic);
  const std::string pattern = e.pattern;
  const int count = pattern.find("{n}") != std::string::npos ? e.count1 : 1;
  if (n < 1 || n > count)
    throw std::runtime_error(pattern + " has no picture " + std::to_string(n));
  // A row of 121 cells of 23x23 must be exactly 2783x23. A cell width of 0 turns the check off.
  if (e.cellW > 0 && (img.w != e.cellW * e.frames || img.h != e.cellH))
    throw std::runtime_error(pattern + " is not one row of its manifest cells");
  if (pattern.find("{D}") == std::string::npos) {
    Png(manifest::PathOf(e, n, 1, 0), img);
    return;
  }
  Png(manifest::PathOf(e, n, 1, 16), To565(img));
  Png(manifest::PathOf(e, n, 1, 32), img);
}

void Out::Bytes(const std::string& rel, const std::vector<uint8_t>& data) {
  WriteFile(storeRoot_ + "/" + rel, data);
}

void Out::Music(const std::string& name, const std::vector<uint8_t>& data) {
  WriteFile(musicRoot_ + "/" + name + ".ogg", data);
}

void Out::DesktopIcon(int size, cairo_surface_t* s) {
  if (iconRoot_.empty()) return;
  const std::string folder = std::to_string(size) + "x" + std::to_string(size);
  WriteFile(iconRoot_ + "/" + folder + "/qex.png", EncodePng(FromSurface(s)));
}

std::vector<Out::Sheet> Out::Pictures() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Sheet> v = pictures_;
  // Parallel families finish in varying order; sorting by path makes the list repeatable.
  std::sort(v.begin(), v.end(), [](const Sheet& a, const Sheet& b) { return a.rel < b.rel; });
  return v;
}

}  // namespace gen
