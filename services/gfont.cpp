/*
 * Keeps one font and one text table as shared static state and puts text on screen through them.
 * Init builds the font before it loads the table, and Free drops both. Table lines are fetched as
 * Latin-1 strings and converted to UTF-16 just before the font measures, filters or draws them.
 * With no font, drawing does nothing and widths are 0; with no table, a line is empty.
 */
#include "services/gfont.h"

#include "engine/error.h"
#include "engine/font.h"
#include "engine/platform/video.h"
#include "services/language.h"
#include "services/text_table.h"

LIBFont* GFont::font = nullptr;
LIBTextTable* GFont::table = nullptr;

namespace {

// The glyph strip's order: A-Z, 0-9, punctuation, a-z, then the accented letters.
const char16_t kGlyphOrder[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    u"0123456789"
    u"\u00A9!()+?.`'%$&-:=,"
    u"abcdefghijklmnopqrstuvwxyz"
    u"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC"
    u"\u00C4\u00C5\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00D6\u00DC\u00F8\u00E1"
    u"\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00B0\u00BF\u00A1\u00DF|"
    u"\u00D3\u00D9\u00C8\u00C1";

struct AdvanceGroup {
  // Horizontal step in unscaled pixels, given to each character in the string below.
  int advance;
  const char16_t* characters;
};

// Every code advances 20 unless listed here.
const AdvanceGroup kAdvances[] = {
    {10, u"il"},
    {11, u"\u00ED"},
    {12, u"\u00EF\u00EE\u00EC"},
    {14, u"fj"},
    {15, u"ars"},
    {16, u".,bcdtz"},
    {17, u"BFLPS:ehknopuvx\u00FC\u00FB\u00FA"},
    {18,
     u"CJNOU0123456789gwy\u00E1\u00E2\u00E4\u00E0\u00E5\u00E7\u00E9\u00EA\u00EB\u00E8\u00F1"
     u"\u00F8\u00F9\u00D3\u00D9"},
    {19, u"ADHIKRVWYq\u00F4\u00F6\u00F2\u00F3\u00C1"},
    {20, u"EGQTZ|"},
    {21, u"MX$&\u00DC"},
    {22, u"%m\u00C4\u00C5\u00D6\u00C6"},
    {24, u"\u00E6"},
};

}  // namespace

LIBFont* GFont::BuildFont() {
  const GPicture& glyphs = Picture(kFontPicture);
  LIBFont* f = LIBFont::Create(manifest::PathOf(kFontPicture), 1, glyphs.cellW, glyphs.cellH, 0,
                               glyphs.frames, 0);
  if (!f) return nullptr;
  f->SetGlyphMap(kGlyphOrder);
  // The default goes in first, since setting it after the groups would overwrite them: 'i' ends at
  // 10, while a character in no group stays at 20.
  f->SetAllAdvances(20);
  for (const AdvanceGroup& g : kAdvances)
    for (const char16_t* c = g.characters; *c; ++c) f->SetAdvance(*c, g.advance);
  return f;
}

void GFont::Init() {
  font = BuildFont();
  // Without its glyphs the game would show no text at all.
  if (!font)
    LIBError::Report("Failed to decode file:\n" + manifest::PathOf(kFontPicture), "GFont.Init()");
  ReloadTable();
}

void GFont::ReloadTable() {
  // The old table goes first, because the pointer is overwritten next. The font is left alone, so
  // a language change needs only this call.
  LIBTextTable::Release(table);
  table = LIBTextTable::Load(kTextPath);
  // The player's language over the English table; a missing translation leaves English.
  const int language = GLanguage::Current();
  if (language == GLanguage::kEnglish) return;
  if (LIBTextTable* translation =
          LIBTextTable::LoadIfPresent(GLanguage::kLanguages[language].table)) {
    // The overlay must be finished before the translation is released.
    table->Overlay(*translation);
    LIBTextTable::Release(translation);
  }
}

void GFont::Free() {
  LIBFont::Release(font);
  // Cleared so that later calls take their null paths instead of using a released object.
  font = nullptr;
  LIBTextTable::Release(table);
  table = nullptr;
}

std::string GFont::Line(int index) { return table ? table->Get(index) : ""; }

void GFont::Draw(const std::string& text, float x, float y, int centreX, int centreY, int r, int g,
                 int b) {
  if (!font) return;
  // Three values of -1 mean the current colour. One differing value sends all three on, so give
  // all or none.
  const bool coloured = r != -1 || g != -1 || b != -1;
  int oldR = 0, oldG = 0, oldB = 0;
  if (coloured) {
    plat::GetColor(&oldR, &oldG, &oldB);
    plat::SetColor(r, g, b);
  }
  font->DrawText(Latin1ToU16(text), x, y, centreX, centreY);
  if (coloured) plat::SetColor(oldR, oldG, oldB);
}

void GFont::DrawLine(int index, float x, float y, int centreX, int centreY, int r, int g, int b) {
  Draw(Line(index), x, y, centreX, centreY, r, g, b);
}

void GFont::DrawScaled(const std::string& text, float x, float y, float scale, int centreX) {
  if (!font) return;
  // Half the scaled width: a text 100 wide at scale 0.5 starts 25 left of x.
  if (centreX) x -= Width(text) * scale / 2;
  float oldX = 1, oldY = 1;
  plat::GetScale(&oldX, &oldY);
  plat::SetScale(scale, scale);
  // Glyph by glyph, so that the advances shrink with the glyphs.
  for (char c : text) {
    const std::string one(1, c);
    font->DrawText(Latin1ToU16(one), x, y, 0, 0);
    // The step is scaled here: an advance of 20 at scale 0.5 moves x by 10.
    x += Width(one) * scale;
  }
  plat::SetScale(oldX, oldY);
}

int GFont::Width(const std::string& text) { return font ? font->TextWidth(Latin1ToU16(text)) : 0; }

int GFont::LineWidth(int index) { return Width(Line(index)); }

std::string GFont::Filter(const std::string& text) {
  return font ? U16ToLatin1(font->FilterText(Latin1ToU16(text))) : text;
}
