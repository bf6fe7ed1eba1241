// Checks the generated pictures against the picture manifest, one case per entry: every path it
// stands for was written and decodes, a strip is exactly one row of its cells, every cell (or
// single picture) has solid pixels for the collision test to find (a soft effect's cells at
// least show), and the 16- and 32-bit variants of a picture have one size.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/platform/video.h"
#include "manifest/pictures.h"

// Failures name the entry by its pattern.
void PrintTo(const GPicture& p, std::ostream* os) { *os << p.pattern; }

namespace {

const std::string kStore = QEX_GEN_DIR "/store/";

// The soft effects, drawn see-through and never tested for collision: their fading cells need
// only show something.
const Pic kSoft[] = {Pic::kExplosionSmall, Pic::kSmokeRocket, Pic::kSmokeDust};

bool Soft(const GPicture& e) {
  for (Pic pic : kSoft)
    if (std::string(Picture(pic).pattern) == e.pattern) return true;
  return false;
}

// Pixels of at least `alpha` in a column range: solid ones (one half or more, as the collision
// test counts them), or any that show.
int OpaqueIn(const plat::Pixmap& pm, int x0, int w, int alpha) {
  int n = 0;
  for (int y = 0; y < pm.height; ++y)
    for (int x = x0; x < x0 + w; ++x) n += pm.At(x, y)[3] >= alpha ? 1 : 0;
  return n;
}

class ManifestAssets : public testing::TestWithParam<GPicture> {};

TEST_P(ManifestAssets, EveryPathIsWrittenInItsCells) {
  const GPicture& e = GetParam();
  for (const std::string& path : manifest::Paths(e)) {
    SCOPED_TRACE(path);
    plat::Pixmap pm;
    ASSERT_TRUE(plat::LoadPixmap(kStore + path, pm)) << "missing or undecodable";
    ASSERT_GT(pm.width, 0);
    ASSERT_GT(pm.height, 0);
    if (e.cellW > 0) {
      EXPECT_EQ(pm.width, e.cellW * e.frames);
      EXPECT_EQ(pm.height, e.cellH);
    }
    const int cells = e.cellW > 0 ? e.frames : 1, cellW = e.cellW > 0 ? e.cellW : pm.width;
    const int alpha = Soft(e) ? 1 : 128;
    for (int f = 0; f < cells && (f + 1) * cellW <= pm.width; ++f)
      EXPECT_GT(OpaqueIn(pm, f * cellW, cellW, alpha), 0) << "nothing to see in cell " << f;
    const size_t variant = path.rfind("-16.png");
    if (variant != std::string::npos && variant + 7 == path.size()) {
      plat::Pixmap full;
      ASSERT_TRUE(plat::LoadPixmap(kStore + path.substr(0, variant) + "-32.png", full));
      EXPECT_EQ(full.width, pm.width);
      EXPECT_EQ(full.height, pm.height);
    }
  }
}

// "data/enemies/meteor{n}.png" runs as "enemies_meteor_n", so a filter can pick a folder.
std::string CaseName(const testing::TestParamInfo<GPicture>& info) {
  std::string s = info.param.pattern;
  if (s.rfind("data/", 0) == 0) s = s.substr(5);
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.resize(s.size() - 4);
  std::string out;
  for (char c : s) {
    const bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (word)
      out += c;
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ManifestAssets, testing::ValuesIn(kPictureManifest), CaseName);

}  // namespace
