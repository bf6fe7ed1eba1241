// The asset generator's output side: every family writes its files through an Out, which puts
// them under the build tree, quantises 16-bit variants and remembers every picture for the
// contact sheet. Output is deterministic: same generator, same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "manifest/pictures.h"

namespace gen {

// A straight-alpha RGBA picture as the PNG files hold it.
struct Rgba {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> px;  // w * h * 4 bytes, R G B A
};

// Converts a cairo ARGB32 (premultiplied) surface to straight-alpha RGBA.
Rgba FromSurface(cairo_surface_t* s);

// Quantises to RGB565 with a 4x4 ordered dither, alpha untouched.
Rgba To565(const Rgba& img);

// Encodes as PNG (RGBA, or RGB when every alpha is 255) with fixed zlib settings.
std::vector<uint8_t> EncodePng(const Rgba& img);

class Out {
 public:
  // storeRoot receives the embedded tree (data/..., localised/...); musicRoot the .ogg tracks;
  // iconRoot the desktop's application icons, one folder per size (not embedded).
  Out(std::string storeRoot, std::string musicRoot, std::string iconRoot = "");

  // Writes a picture into the embedded tree, e.g. Png("data/gfx/bullet.png", surface).
  void Png(const std::string& rel, cairo_surface_t* s);
  void Png(const std::string& rel, const Rgba& img);
  // Writes rel + "-16.png" (RGB565 dithered) and rel + "-32.png".
  void Png1632(const std::string& relBase, cairo_surface_t* s);
  // Writes picture n (1-based; an unnumbered handle has only 1) of a manifest handle where the
  // manifest says, both variants of one with 16- and 32-bit variants; throws when the picture
  // is not the manifest's row of cells.
  void Png(Pic pic, int n, const Rgba& img);
  void Png(Pic pic, int n, cairo_surface_t* s) { Png(pic, n, FromSurface(s)); }
  void Png(Pic pic, const Rgba& img) { Png(pic, 1, img); }
  void Png(Pic pic, cairo_surface_t* s) { Png(pic, 1, FromSurface(s)); }
  // Any other file of the embedded tree (WAV, text).
  void Bytes(const std::string& rel, const std::vector<uint8_t>& data);
  // A music track: musicRoot/name.ogg.
  void Music(const std::string& name, const std::vector<uint8_t>& data);
  // An application icon for the desktop: iconRoot/SIZExSIZE/qex.png (skipped without an iconRoot).
  void DesktopIcon(int size, cairo_surface_t* s);

  // Pictures written so far, for the contact sheet (sorted by path).
  struct Sheet {
    std::string rel;
    Rgba img;
  };
  std::vector<Sheet> Pictures();

  const std::string& StoreRoot() const { return storeRoot_; }

 private:
  void WriteFile(const std::string& path, const std::vector<uint8_t>& data);

  std::string storeRoot_;
  std::string musicRoot_;
  std::string iconRoot_;
  std::mutex mutex_;
  std::vector<Sheet> pictures_;
};

}  // namespace gen
