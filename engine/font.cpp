/*
 * Draws and measures text with glyphs cut from a strip of equal cells. A new font has no character
 * mapped, so nothing shows until SetGlyphMap has run, and each code advances by the cell width
 * until an advance is set. Drawing and measuring share the same case folding and advances, which
 * keeps centred text in line with its measured width.
 */
#include "engine/font.h"

#include "engine/image.h"

LIBFont* LIBFont::Create(const std::string& path, int caseSensitive, int cellWidth, int cellHeight,
                         int firstCell, int cellCount, plat::ImageFlags flags) {
  std::unique_ptr<LIBAtlasImage> glyphs(
      LIBAtlasImage::Load(path, cellWidth, cellHeight, firstCell, cellCount, flags));
  if (!glyphs) return nullptr;
  auto* font = new LIBFont;
  font->frameCount_ = glyphs->frames;
  font->glyphs_ = std::move(glyphs);
  font->caseSensitive = caseSensitive;
  font->defaultAdvance = cellWidth;
  font->height = cellHeight;
  for (int c = 0; c < 256; ++c) font->glyphMap[c] = -1, font->advances[c] = cellWidth;
  return font;
}

void LIBFont::Release(LIBFont* font) { delete font; }

void LIBFont::SetGlyphMap(const std::u16string& characters) {
  for (int& f : glyphMap) f = -1;
  // Characters above 255 are skipped but still use up their frame number, and for a repeated
  // character the last position wins.
  for (size_t i = 0; i < characters.size(); ++i)
    if (characters[i] <= 255) glyphMap[characters[i]] = static_cast<int>(i);
}

void LIBFont::SetAllAdvances(int n) {
  for (int& a : advances) a = n;
}

void LIBFont::SetAdvance(char16_t character, int n) {
  if (character <= 255) advances[character] = n;
}

std::u16string LIBFont::Cased(const std::u16string& text) const {
  if (caseSensitive) return text;
  std::u16string out = text;
  // Only A to Z fold, so the glyph map of a case-insensitive font needs the small letters.
  for (char16_t& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c - 'A' + 'a');
  return out;
}

int LIBFont::TextWidth(const std::u16string& text) const {
  int w = 0;
  for (char16_t c : Cased(text)) w += Advance(c);
  return w;
}

void LIBFont::DrawText(const std::u16string& text, float x, float y, int centreX,
                       int centreY) const {
  const std::u16string s = Cased(text);
  if (centreX) x -= TextWidth(s) / 2;
  if (centreY) y -= height / 2;
  for (char16_t c : s) {
    if (c <= 255) {
      const int f = glyphMap[c];
      // The map may name more frames than the strip has; such a character, like an unmapped one,
      // leaves a gap of its advance.
      if (f >= 0 && f < frameCount_) glyphs_->Draw(x, y, f);
    }
    x += Advance(c);
  }
}

std::u16string LIBFont::FilterText(const std::u16string& text) const {
  std::u16string out;
  for (char16_t c : text)
    if (c == 32 || (c <= 255 && glyphMap[c] >= 0)) out.push_back(c);
  return out;
}

std::u16string Latin1ToU16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  // Without the unsigned step a negative char would be sign-extended: byte 0xE9 would become
  // 0xFFE9.
  for (char c : s) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::string U16ToLatin1(const std::u16string& s) {
  std::string out;
  out.reserve(s.size());
  for (char16_t c : s) out.push_back(c <= 255 ? static_cast<char>(c) : '?');
  return out;
}
