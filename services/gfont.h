// The game's font service: the one bitmap font with the game's glyph map and advances, and
// the text table, drawn by text or by table line, optionally coloured and centred.
// Texts are Latin-1 strings, as the text table holds them.
#pragma once

#include <string>

#include "manifest/pictures.h"

class LIBFont;
class LIBTextTable;

class GFont {
 public:
  static constexpr Pic kFontPicture = Pic::kFont;  // one cell a glyph
  static constexpr const char* kTextPath = "localised/English.txt";

  static void Init();
  // Loads the text table again, in the language chosen now.
  static void ReloadTable();
  static void Free();
  static std::string Line(int index);
  static void DrawLine(int index, float x, float y, int centreX, int centreY, int r = -1,
                       int g = -1, int b = -1);
  static void Draw(const std::string& text, float x, float y, int centreX, int centreY, int r = -1,
                   int g = -1, int b = -1);
  static int LineWidth(int index);
  // Text drawn at `scale` times its size from its top-left corner (x centred when centreX),
  // in the current colour; for the screens that list many keys.
  static void DrawScaled(const std::string& text, float x, float y, float scale, int centreX);
  static int Height() { return 23; }
  static int Width(const std::string& text);
  static std::string Filter(const std::string& text);

  // Builds the font with the game's character map and advances (Init uses it; so do tests).
  static LIBFont* BuildFont();
  static LIBFont* font;
  static LIBTextTable* table;
};
