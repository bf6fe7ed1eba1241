// Checks the generated front-end, font, text, sky and layer files: the paths and sizes the
// game loads, the font's fit to its advances, the text table's encoding, and that layer
// strips join seamlessly and stand on their bottom edge.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "manifest/pictures.h"
#include "world/level_tables.h"

namespace {

const std::string kStore = QEX_GEN_DIR "/store/";

bool Exists(const std::string& rel) {
  struct stat st;
  return stat((kStore + rel).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A decoded PNG with straight-alpha access.
class Picture {
 public:
  explicit Picture(const std::string& rel)
      : s_(cairo_image_surface_create_from_png((kStore + rel).c_str()), cairo_surface_destroy) {}
  bool Ok() const { return cairo_surface_status(s_.get()) == CAIRO_STATUS_SUCCESS; }
  int W() const { return cairo_image_surface_get_width(s_.get()); }
  int H() const { return cairo_image_surface_get_height(s_.get()); }
  uint32_t Raw(int x, int y) const {
    const unsigned char* d = cairo_image_surface_get_data(s_.get());
    const int stride = cairo_image_surface_get_stride(s_.get());
    return reinterpret_cast<const uint32_t*>(d + y * stride)[x];
  }
  int A(int x, int y) const { return Raw(x, y) >> 24; }
  // Channel 0 red, 1 green, 2 blue, un-premultiplied.
  int C(int x, int y, int ch) const {
    const uint32_t p = Raw(x, y);
    const int a = p >> 24, v = (p >> (16 - 8 * ch)) & 255;
    return a == 0 ? 0 : std::min(255, (v * 255 + a / 2) / a);
  }
  int Luma(int x, int y) const { return (C(x, y, 0) * 3 + C(x, y, 1) * 6 + C(x, y, 2)) / 10; }

 private:
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> s_;
};

// The store path of picture n of a manifest handle (1 for an unnumbered one).
std::string PathOf(::Pic handle, int n = 1) { return manifest::PathOf(handle, n); }

struct Sized {
  ::Pic handle;
  int n;             // the picture of a numbered handle
  int w, h;          // the whole file
  int cellW, cellH;  // the cells the game cuts it into
  int frames;
};

// Pictures whose size the game depends on: cells and frames it cuts, places it draws them.
const Sized kSized[] = {
    {::Pic::kFont, 1, 121 * 23, 23, 23, 23, 121}, {::Pic::kCursor, 1, 64, 32, 32, 32, 2},
    {::Pic::kLife, 1, 48, 32, 24, 32, 2},         {::Pic::kLevelMap, 1, 600, 400, 600, 400, 1},
    {::Pic::kFuelBox, 1, 258, 16, 258, 16, 1},    {::Pic::kFuelBar, 1, 256, 16, 256, 16, 1},
    {::Pic::kFuel, 1, 56, 32, 56, 32, 1},         {::Pic::kLevelGlow, 1, 128, 128, 128, 128, 1},
    {::Pic::kBar, 1, 400, 26, 400, 26, 1},        {::Pic::kHeart, 1, 24, 24, 24, 24, 1},
    {::Pic::kLevelLine, 1, 32, 8, 32, 8, 1},      {::Pic::kLogo, 1, 100, 84, 100, 84, 1},
    {::Pic::kLogo, 2, 100, 84, 100, 84, 1},       {::Pic::kPointer, 1, 32, 32, 32, 32, 1},
    {::Pic::kLevelSpot, 1, 48, 48, 48, 48, 1},    {::Pic::kTitle, 1, 440, 180, 440, 180, 1},
    {::Pic::kSnowflake, 1, 32, 32, 32, 32, 1},    {::Pic::kSplashLogo, 1, 240, 96, 240, 96, 1},
};

TEST(FrontendAssets, PicturesHaveTheirSizesAndEveryCellIsDrawn) {
  for (const Sized& s : kSized) {
    SCOPED_TRACE(PathOf(s.handle, s.n));
    Picture p(PathOf(s.handle, s.n));
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.W(), s.w);
    EXPECT_EQ(p.H(), s.h);
    const int perRow = s.w / s.cellW;
    for (int f = 0; f < s.frames; ++f) {
      const int x0 = (f % perRow) * s.cellW, y0 = (f / perRow) * s.cellH;
      int solid = 0;
      for (int y = y0; y < y0 + s.cellH; ++y)
        for (int x = x0; x < x0 + s.cellW; ++x) solid += p.A(x, y) >= 128;
      EXPECT_GT(solid, 0) << "cell " << f;
    }
  }
}

// ---- font ----

// Left-most and right-most inked column of a glyph cell, or {-1, -1}.
std::pair<int, int> InkSpan(const Picture& p, int frame) {
  int lo = -1, hi = -1;
  for (int x = 0; x < 23; ++x)
    for (int y = 0; y < 23; ++y)
      if (p.A(frame * 23 + x, y) >= 64) {
        if (lo < 0) lo = x;
        hi = x;
      }
  return {lo, hi};
}

TEST(FrontendAssets, GlyphsFitTheirAdvancesAndAreLightWithADarkOutline) {
  Picture font(PathOf(::Pic::kFont));
  ASSERT_TRUE(font.Ok());
  // Frames in strip order: A-Z 0-25, 0-9 26-35, punctuation 36-51, a-z 52-77.
  const struct {
    int frame, advance;
    const char* what;
  } kFits[] = {{52 + 8, 10, "i"}, {52 + 11, 10, "l"}, {52 + 12, 22, "m"}, {52 + 5, 14, "f"},
               {22, 19, "W"},     {12, 21, "M"},      {42, 16, "."},      {26, 18, "0"},
               {0, 19, "A"},      {116, 20, "|"}};
  for (const auto& g : kFits) {
    SCOPED_TRACE(g.what);
    const auto [lo, hi] = InkSpan(font, g.frame);
    ASSERT_GE(lo, 0);
    EXPECT_LE(hi - lo + 1, g.advance);
    EXPECT_LT(hi, std::min(g.advance, 23) + 1);
  }
  // Light face (tinting multiplies it) and a dark outline, in every glyph.
  for (int f = 0; f < 121; ++f) {
    int brightest = 0, darkestSolid = 255;
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 23; ++x)
        if (font.A(f * 23 + x, y) >= 250) {
          brightest = std::max(brightest, font.Luma(f * 23 + x, y));
          darkestSolid = std::min(darkestSolid, font.Luma(f * 23 + x, y));
        }
    EXPECT_GE(brightest, 235) << "frame " << f;
    EXPECT_LE(darkestSolid, 60) << "frame " << f;
  }
}

// ---- text table ----

std::vector<std::string> ReadLines(const std::string& bytes, bool* onlyCrLf) {
  std::vector<std::string> lines;
  std::string cur;
  *onlyCrLf = true;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') *onlyCrLf = false;
    } else if (c == '\n') {
      if (i == 0 || bytes[i - 1] != '\r') *onlyCrLf = false;
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) {
    *onlyCrLf = false;  // a last line without its terminator
    lines.push_back(cur);
  }
  return lines;
}

// The lines of a text table of the store, each ended by CR LF, 200 of them.
std::vector<std::string> TableLines(const std::string& rel) {
  std::ifstream f(kStore + rel, std::ios::binary);
  EXPECT_TRUE(f.good()) << rel;
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  bool crlf = false;
  const std::vector<std::string> lines = ReadLines(bytes, &crlf);
  EXPECT_EQ(lines.size(), 200u) << rel;
  EXPECT_TRUE(crlf) << rel;
  return lines;
}

// Every character a table shows has a glyph in the font (lines 110-113 of the English table
// list them); a word in braces stands for the player's controls and is never drawn as it is.
void ExpectEveryCharacterHasAGlyph(const std::string& rel, const std::set<unsigned char>& glyphs) {
  const std::vector<std::string> lines = TableLines(rel);
  for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
    if (n >= 110 && n <= 113) continue;
    const std::string shown = std::regex_replace(lines[n - 1], std::regex("\\{[A-Z]+\\}"), "");
    for (unsigned char c : shown) {
      EXPECT_TRUE(c == ' ' || glyphs.count(c)) << rel << " line " << n << " char " << int(c);
      EXPECT_FALSE(c == 0xC2 || c == 0xC3) << rel << " line " << n << " looks UTF-8 encoded";
    }
  }
}

TEST(FrontendAssets, TextTablesAreLatin1WithCrLfAndEveryCharacterHasAGlyph) {
  const std::vector<std::string> lines = TableLines("localised/English.txt");
  ASSERT_EQ(lines.size(), 200u);
  auto line = [&](int n) { return lines[n - 1]; };
  EXPECT_EQ(line(1), "QEX");
  EXPECT_EQ(line(2), "START GAME");
  EXPECT_EQ(line(8), "Mouse (2 Button)");
  EXPECT_EQ(line(25), "FINAL BATTLE");
  EXPECT_EQ(line(27), "G A M E   O V E R");
  EXPECT_EQ(line(50), "Land Softly on Pad");
  EXPECT_EQ(line(71), "WARNING - MINES!");
  EXPECT_EQ(line(96), "JUMP");
  EXPECT_EQ(line(98), "Cancel Changes");
  for (int n = 100; n <= 103; ++n) EXPECT_FALSE(line(n).empty()) << "credit line " << n;
  EXPECT_TRUE(line(104).empty());
  EXPECT_TRUE(line(121).empty());
  EXPECT_NE(line(111).find('\xA9'), std::string::npos);  // the copyright sign, one byte

  std::set<unsigned char> glyphs;
  for (int n = 110; n <= 113; ++n)
    for (unsigned char c : line(n)) glyphs.insert(c);
  EXPECT_EQ(glyphs.size(), 121u);
  for (const char* table : {"English", "German", "French", "Spanish", "Italian"}) {
    ExpectEveryCharacterHasAGlyph(std::string("localised/") + table + ".txt", glyphs);
    // A translation only replaces lines the English table has.
    const std::vector<std::string> translated =
        TableLines(std::string("localised/") + table + ".txt");
    for (size_t n = 0; n < translated.size() && n < lines.size(); ++n) {
      if (!translated[n].empty()) {
        EXPECT_FALSE(lines[n].empty()) << table << " line " << n + 1;
      }
    }
  }
}

// ---- sky ----

TEST(FrontendAssets, SkiesComeInBothDepthsTallerThanTheScreen) {
  for (int n = 1; n <= 7; ++n) {
    const GPicture& sky = ::Picture(::Pic::kSky);
    SCOPED_TRACE(n);
    Picture deep(manifest::PathOf(sky, n, 1, 32)), shallow(manifest::PathOf(sky, n, 1, 16));
    ASSERT_TRUE(deep.Ok());
    ASSERT_TRUE(shallow.Ok());
    EXPECT_EQ(deep.W(), 640);
    EXPECT_GT(deep.H(), 480);  // the sky needs room to scroll
    EXPECT_EQ(shallow.W(), deep.W());
    EXPECT_EQ(shallow.H(), deep.H());
    // The 16-bit picture only holds values that RGB565 can show; both are opaque.
    std::set<int> red5, green6;
    for (int q = 0; q < 32; ++q) red5.insert((q * 255 + 15) / 31);
    for (int q = 0; q < 64; ++q) green6.insert((q * 255 + 31) / 63);
    for (int y = 0; y < shallow.H(); y += 37)
      for (int x = 0; x < shallow.W(); x += 29) {
        ASSERT_EQ(shallow.A(x, y), 255);
        ASSERT_EQ(deep.A(x, y), 255);
        ASSERT_TRUE(red5.count(shallow.C(x, y, 0)) && red5.count(shallow.C(x, y, 2)));
        ASSERT_TRUE(green6.count(shallow.C(x, y, 1)));
      }
  }
}

TEST(FrontendAssets, PlanetsAreRoundPicturesOnTransparency) {
  for (int n = 1; n <= 18; ++n) {
    const std::string path = PathOf(::Pic::kPlanet, n);
    SCOPED_TRACE(path);
    Picture p(path);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.A(p.W() / 2, p.H() / 2), 255);
    EXPECT_EQ(p.A(0, 0), 0);
    EXPECT_EQ(p.A(p.W() - 1, p.H() - 1), 0);
  }
  EXPECT_FALSE(Exists(PathOf(::Pic::kPlanet, 19)));
}

// ---- layers ----

// The prefixes the game loads layers by: its own keyword table.
std::vector<std::string> Prefixes() {
  return {kLayerPrefixTable.words, kLayerPrefixTable.words + kLayerPrefixTable.count};
}

// Piece k of a prefix's layer, counted by the manifest or not.
std::string LayerPath(const std::string& prefix, int k) {
  return manifest::PathOf(::Picture(kLayerPictures[kLayerPrefixTable.Find(prefix)]), k, 1, 0);
}

int LayerCount(const std::string& prefix) {
  int n = 0;
  while (n < 10 && Exists(LayerPath(prefix, n + 1))) ++n;
  return n;
}

TEST(FrontendAssets, EveryLayerPrefixHasOneToThreeImagesStandingOnTheirBottomEdge) {
  int total = 0;
  for (const std::string& prefix : Prefixes()) {
    SCOPED_TRACE(prefix);
    const int n = LayerCount(prefix);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
    for (int k = n + 1; k <= 10; ++k) EXPECT_FALSE(Exists(LayerPath(prefix, k)));
    total += n;
    for (int k = 1; k <= n; ++k) {
      Picture p(LayerPath(prefix, k));
      ASSERT_TRUE(p.Ok());
      int topAlpha = 0;
      for (int x = 0; x < p.W(); ++x) topAlpha = std::max(topAlpha, p.A(x, 0));
      EXPECT_LT(topAlpha, 16) << "image " << k << " is not clear above";
    }
  }
  EXPECT_EQ(total, 118);
  Picture ufo(PathOf(::Pic::kLayerUfo1, 1));  // also the saucer of the level select
  ASSERT_TRUE(ufo.Ok());
  EXPECT_GE(ufo.W(), 64);
}

// Distant objects, drawn one per picture with space around them; every other prefix is a
// strip whose images tile.
bool IsSilhouette(const std::string& prefix) {
  for (const char* s : {"enemy", "beam", "launch", "meteor", "island", "spaceman", "ufo", "mine"})
    if (prefix.rfind(s, 0) == 0) return true;
  return false;
}

TEST(FrontendAssets, SilhouettesAreWhollyInsideTheirPictures) {
  for (const std::string& prefix : Prefixes()) {
    if (!IsSilhouette(prefix)) continue;
    for (int k = 1; k <= LayerCount(prefix); ++k) {
      SCOPED_TRACE(LayerPath(prefix, k));
      Picture p(LayerPath(prefix, k));
      ASSERT_TRUE(p.Ok());
      int edge = 0;
      for (int y = 0; y < p.H(); ++y) edge = std::max({edge, p.A(0, y), p.A(p.W() - 1, y)});
      EXPECT_LT(edge, 16);
    }
  }
}

// Any image of a strip may follow any other: the right edge of each continues into the
// left edge of every image of the same prefix about as smoothly as into its own last column.
TEST(FrontendAssets, StripImagesJoinSeamlesslyInAnyOrder) {
  for (const std::string& prefix : Prefixes()) {
    if (IsSilhouette(prefix)) continue;
    const int n = LayerCount(prefix);
    std::vector<std::unique_ptr<Picture>> imgs;
    for (int k = 1; k <= n; ++k) imgs.push_back(std::make_unique<Picture>(LayerPath(prefix, k)));
    auto columnGap = [](const Picture& a, int ax, const Picture& b, int bx) {
      double sum = 0;
      for (int y = 0; y < a.H(); ++y) {
        sum += std::abs(a.A(ax, y) - b.A(bx, y));
        for (int ch = 0; ch < 3; ++ch)
          sum += std::abs(a.C(ax, y, ch) * a.A(ax, y) - b.C(bx, y, ch) * b.A(bx, y)) / 255.0;
      }
      return sum / a.H();
    };
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        SCOPED_TRACE(std::string(prefix) + " " + std::to_string(i + 1) + " then " +
                     std::to_string(j + 1));
        const Picture& a = *imgs[i];
        const Picture& b = *imgs[j];
        ASSERT_EQ(a.W(), b.W());
        ASSERT_EQ(a.H(), b.H());
        const double across = columnGap(a, a.W() - 1, b, 0);
        const double within = columnGap(a, a.W() - 2, a, a.W() - 1);
        EXPECT_LE(across, within * 2.5 + 6);
      }
  }
}

// ---- a few shapes the game's drawing relies on ----

TEST(FrontendAssets, GlowsFadeToNothingAndTheFuelBoxShowsTheBarThrough) {
  Picture glow(PathOf(::Pic::kLevelGlow)), bar(PathOf(::Pic::kBar)), box(PathOf(::Pic::kFuelBox)),
      line(PathOf(::Pic::kLevelLine));
  ASSERT_TRUE(glow.Ok() && bar.Ok() && box.Ok() && line.Ok());
  EXPECT_EQ(glow.A(0, 0), 0);
  EXPECT_EQ(glow.A(0, 64), 0);
  EXPECT_GE(glow.A(64, 64), 200);
  EXPECT_EQ(bar.A(0, 13), 0);
  EXPECT_EQ(bar.A(399, 13), 0);
  EXPECT_GE(bar.A(200, 13), 150);
  EXPECT_EQ(line.A(0, 4), line.A(31, 4));  // stretched sideways: the same all along
  EXPECT_LT(line.A(16, 0), line.A(16, 4));
  EXPECT_LT(box.A(100, 11), 40);  // the bar shows through
  EXPECT_GE(box.A(0, 8), 200);    // the rim
}

TEST(FrontendAssets, CursorFramesPointLeftThenRight) {
  Picture p(PathOf(::Pic::kCursor));
  ASSERT_TRUE(p.Ok());
  for (int f = 0; f < 2; ++f) {
    int lo = 99, hi = -1;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (p.A(f * 32 + x, y) >= 128) lo = std::min(lo, x), hi = std::max(hi, x);
    const int reachLeft = 16 - lo, reachRight = hi - 15;
    if (f == 0)
      EXPECT_GT(reachLeft, reachRight);
    else
      EXPECT_GT(reachRight, reachLeft);
  }
}

}  // namespace
