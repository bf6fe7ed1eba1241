// A proportional bitmap font: one strip of equal glyph cells, a map from character codes
// 0-255 to glyph frames and an advance per code. Text is drawn from its top-left corner.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/image_flags.h"

class LIBAtlasImage;

class LIBFont {
 public:
  // Loads the glyph strip as an atlas image (outside the image cache). Null when the strip
  // cannot be decoded.
  static LIBFont* Create(const std::string& path, int caseSensitive, int cellWidth, int cellHeight,
                         int firstCell, int cellCount, plat::ImageFlags flags);
  static void Release(LIBFont* font);

  // Maps the i-th character of `characters` (Latin-1 codes) to glyph frame i.
  void SetGlyphMap(const std::u16string& characters);
  void SetAllAdvances(int n);
  void SetAdvance(char16_t character, int n);
  void DrawText(const std::u16string& text, float x, float y, int centreX, int centreY) const;
  int TextWidth(const std::u16string& text) const;
  std::u16string FilterText(const std::u16string& text) const;

  int defaultAdvance = 0;
  int height = 0;
  int glyphMap[256];
  int advances[256];
  int caseSensitive = 0;

 private:
  std::u16string Cased(const std::u16string& text) const;
  int Advance(char16_t c) const { return c > 255 ? defaultAdvance : advances[c]; }
  std::unique_ptr<LIBAtlasImage> glyphs_;
  int frameCount_ = 0;
};

// Latin-1 bytes to 16-bit character codes and back (codes above 255 become '?').
std::u16string Latin1ToU16(const std::string& s);
std::string U16ToLatin1(const std::u16string& s);
