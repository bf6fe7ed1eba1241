/*
 * Checks text measuring, filtering, the numbered text lines and drawing against the font loaded
 * once for the whole suite. Drawing is judged by pixels: a string is drawn white on a cleared
 * black screen, the back buffer is grabbed, and the leftmost lit column tells where the text
 * began. The death test at the end stands outside the fixture, because it needs the font's first
 * load to meet a broken picture.
 */
#include "services/gfont.h"

#include <gtest/gtest.h>

#include "engine/font.h"
#include "engine/platform/video.h"
#include "services/text_table.h"
#include "support/headless.h"
#include "support/temp_dir.h"

namespace {

class GFontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qextest::OpenHeadlessDisplay();
    GFont::Init();
  }
  static void TearDownTestSuite() { GFont::Free(); }

  // The leftmost column with a lit pixel in the view, or -1.
  static int LeftmostLit(const plat::Pixmap& pm) {
    // Columns are the outer loop, so the first hit is the leftmost one. Testing red alone is
    // enough for white text on black.
    for (int x = 0; x < pm.width; ++x)
      for (int y = 0; y < pm.height; ++y)
        if (pm.At(x, y)[0] > 128) return x;
    return -1;
  }
  static int LeftEdgeOf(const std::string& text, float x, int centre) {
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::ResetDrawState();
    GFont::Draw(text, x, 100, centre, 0, 255, 255, 255);
    return LeftmostLit(plat::GrabBackBuffer(0, 0, 640, 480));
  }
};

// Strings hold one byte per character, so \xE6 is a single glyph with a single advance.
TEST_F(GFontTest, MeasuresWithTheAdvanceTable) {
  EXPECT_EQ(GFont::Width("il"), 20);
  EXPECT_EQ(GFont::Width("MM"), 42);
  EXPECT_EQ(GFont::Width(""), 0);
  EXPECT_EQ(GFont::Width(" "), 20);
  EXPECT_EQ(GFont::Width("\xE6"), 24);           // æ
  EXPECT_EQ(GFont::Width("\xED\xEF"), 11 + 12);  // í ï
  // A code above 255 advances by the cell width and has no glyph.
  EXPECT_EQ(GFont::font->TextWidth(u"a\u0394b"), 15 + 23 + 16);
}

TEST_F(GFontTest, FilterKeepsDrawableCharactersInOrder) {
  // The # and ~ are dropped, while the space and the accented letter stay.
  EXPECT_EQ(GFont::Filter("A#b 9~\xE9|"), "Ab 9\xE9|");
  EXPECT_EQ(GFont::font->FilterText(u"x\u0394y"), u"xy");
}

// Lines count from 1 to 200, and a number on either side of that gives an empty string.
TEST_F(GFontTest, TextTableLinesByNumber) {
  EXPECT_EQ(GFont::Line(1), "QEX");
  EXPECT_EQ(GFont::Line(31), "Loading...");
  EXPECT_EQ(GFont::Line(0), "");
  EXPECT_EQ(GFont::Line(201), "");
  EXPECT_EQ(GFont::table->LineCount(), 200);
}

// Half of 17 is 8.5, cut to 8, so the centred text starts 8 columns further left.
TEST_F(GFontTest, CentringAnOddWidthShiftsByItsTruncatedHalf) {
  ASSERT_EQ(GFont::Width("B"), 17);
  const int plain = LeftEdgeOf("B", 200, 0);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(LeftEdgeOf("B", 200, 1), plain - 8);
}

TEST_F(GFontTest, ColourArgumentsAreRestoredAfterDrawing) {
  plat::SetColor(10, 20, 30);
  GFont::DrawLine(1, 0, 0, 0, 0, 255, 255, 64);
  int r, g, b;
  plat::GetColor(&r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
  GFont::DrawLine(1, 0, 0, 0, 0);
  plat::GetColor(&r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
}

}  // namespace

namespace {

// A font strip on disk that does not decode is the fatal report, not a game without text.
TEST(GFontDeathTest, AnUndecodableFontStripIsFatal) {
  qextest::OpenHeadlessDisplay();
  TempWorkDir dir;
  const std::string path = manifest::PathOf(GFont::kFontPicture);
  TempWorkDir::Write(path, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  // The exit happens in a child process, so the test program itself lives on. The message is
  // matched as a regular expression, hence the escaped brackets.
  EXPECT_EXIT(GFont::Init(), ::testing::ExitedWithCode(1),
              "Failed to decode file:\n" + path + "\nGFont.Init\\(\\)");
}

}  // namespace
