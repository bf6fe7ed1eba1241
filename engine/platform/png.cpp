// PNG decoding from memory and encoding to a file, with libpng. Every picture of the game
// arrives as bytes (disk or embedded store), so decoding never touches a file itself.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/platform/store.h"
#include "engine/platform/video.h"

namespace plat {
namespace {

// Pictures larger than this are refused before anything is allocated for them.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > r->size - r->pos) png_error(png, "read past the end of the data");
  std::memcpy(out, r->data + r->pos, length);
  r->pos += length;
}

// libpng reports errors by longjmp; these keep it quiet and out of stderr.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Expands every colour type and bit depth to 8-bit RGBA.
void RequestRgba8(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// The libpng part of the decode. Only plain locals live between setjmp and a longjmp; the
// containers it fills belong to the caller.
bool DecodeInto(png_structp png, png_infop info, MemoryReader* reader, Pixmap& out,
                std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, ReadFromMemory);
#ifdef PNG_IGNORE_ADLER32
  // Every chunk's CRC is still checked, the compressed data's included: the second checksum
  // over the same bytes only costs time (a tenth of a level's loading).
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || static_cast<uint64_t>(w) * h > kMaxPixels)
    return false;
  const int colorType = png_get_color_type(png, info);
  out.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  RequestRgba8(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.At(0, static_cast<int>(y));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

bool EncodeInto(png_structp png, png_infop info, const Pixmap& pm, int level,
                std::vector<uint8_t>* bytes, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, bytes, WriteToVector, FlushNothing);
  png_set_compression_level(png, level);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pm.width), static_cast<png_uint_32>(pm.height),
               8, pm.hasAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Opaque pictures are written as RGB: libpng drops the fourth byte of every pixel.
  if (!pm.hasAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  rows.resize(static_cast<size_t>(pm.height));
  for (int y = 0; y < pm.height; ++y) rows[y] = const_cast<png_bytep>(pm.At(0, y));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Pixmap& out) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemoryReader reader{data, size, 0};
  std::vector<png_bytep> rows;
  Pixmap decoded;
  const bool ok = DecodeInto(png, info, &reader, decoded, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) out = std::move(decoded);
  return ok;
}

bool LoadPixmap(const std::string& path, Pixmap& out) {
  std::vector<uint8_t> bytes;
  if (!ReadAll(path, bytes, readlimit::kPicture)) return false;
  return DecodePng(bytes.data(), bytes.size(), out);
}

bool SavePng(const Pixmap& pm, const std::string& path, int level) {
  if (pm.width <= 0 || pm.height <= 0 ||
      pm.rgba.size() != static_cast<size_t>(pm.width) * pm.height * 4)
    return false;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<uint8_t> bytes;
  std::vector<png_bytep> rows;
  const int clamped = level < 0 ? 0 : (level > 9 ? 9 : level);
  const bool ok = EncodeInto(png, info, pm, clamped, &bytes, rows);
  png_destroy_write_struct(&png, &info);
  return ok && WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace plat
