// Parallax layers: strips of mountains, hills, foliage and clouds that tile side by side in
// any order, and rows of distant silhouettes (ships, rocks, islands, a saucer) for the space
// levels. Every picture stands on its bottom edge (the game's handle is its bottom-left
// corner) and is transparent above.
//
// Seamless joins: every image of a prefix has the same width, and its left and right edge
// zones are drawn from the prefix's shared shapes (periodic over that width); only the middle
// of each image has its own variation. Any image therefore follows any other.
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "registry.h"

namespace gen {

namespace {

using draw::Color;
using draw::Hex;

// One world's colours. The shading code mostly runs from dark through mid to light as a face turns
// to the light. The haze is what Hazed fades distant strips towards, and it also tints shadows and
// the mist low on the rock and snow strips.
struct Palette {
  Color haze;  // the sky just behind: far layers fade into it
  Color dark, mid, light, accent;
};

// Layers point at these palettes and some painters compare the pointers: RockColor adds snow caps,
// and PaintIsland picks its rock, cap and trees, by asking whether the palette is kSnow or kWild
// itself. A copy with equal colours would not match, so a new snowy palette needs those tests
// extended.
const Palette kClay = {Hex(0x8a4a72), Hex(0x4a2016), Hex(0x8c4a2a), Hex(0xe0a060), Hex(0xc07040)};
const Palette kWild = {Hex(0x5a9a98), Hex(0x0f2a1c), Hex(0x1f5a3a), Hex(0x78b040), Hex(0xff7aa0)};
const Palette kSnow = {Hex(0x8aa8e0), Hex(0x2a3a7a), Hex(0x6a8ab8), Hex(0xe8f0ff), Hex(0x60f0ff)};
const Palette kOdd = {Hex(0xe070c0), Hex(0x6a2a7a), Hex(0xf0a0d0), Hex(0xfff0a0), Hex(0x40d0c0)};
const Palette kRedCloud = {Hex(0x7a3b6e), Hex(0x3a1f5c), Hex(0x7a3b6e), Hex(0xf0b070),
                           Hex(0xc07040)};
const Palette kYellowCloud = {Hex(0xe070c0), Hex(0xa05090), Hex(0xf0a0d0), Hex(0xfff4c0),
                              Hex(0xfff0a0)};
const Palette kWhiteCloud = {Hex(0x8aa8e0), Hex(0x4a5a9a), Hex(0x9ab8e8), Hex(0xffffff),
                             Hex(0xe8f0ff)};
// The haze here does extra duty: Distant blends it over the vector silhouettes whatever palette
// their own layer names, so changing it shifts islands and minefields as well as ships.
const Palette kSpace = {Hex(0x0a1030), Hex(0x141428), Hex(0x34344e), Hex(0x7a7a98), Hex(0xff6040)};

// Each kind has to be reachable from PaintLayer, either through a case in its switch or through a
// row in kVectorPainters. The ridge kinds also pick a profile in Shape and a colour function in
// RidgeColor, and both have defaults that a new kind falls into silently.
enum class Kind {
  kMesa,
  kPeaks,
  kSnowHills,
  kCandy,
  kCanopy,
  kCloud,
  kTrees,
  kShip,
  kBeam,
  kLaunch,
  kMeteor,
  kIsland,
  kSpaceman,
  kUfo,
  kMine,
};

// One prefix of the game's layer pictures. Its pieces share the size, palette, distance and seed,
// and differ only through the image number handed to the painters.
struct LayerSpec {
  Pic pic;  // its pieces are the manifest's pictures 1 ... count
  // Size in pixels. For the strips w is also the period of the noise and of the wrapped drawing.
  // Several painters divide it into cells of 8 or 16 pixels, so strip widths should stay multiples
  // of 16: 640 and 512 both are.
  int w, h;
  Kind kind;
  const Palette* pal;
  double far;  // 0 nearest ... 1 farthest: hazier, lower contrast
  // Read according to kind: the design in Ship, the rocket's starting height in PaintLaunch, the
  // number of buoys in PaintMines.
  int variant;
  // Start of the prefix's random streams and noise. Painters add small offsets to it (+1, +2, +3
  // and so on) to get unrelated patterns from one number; changing it redraws every piece of the
  // prefix.
  uint32_t seed;
};

// In the game's prefix order. Numbered ranges run from near (1) to far (4).
const LayerSpec kLayers[] = {
    {Pic::kLayerEnemy1, 200, 96, Kind::kShip, &kSpace, 0.5, 0, 101},
    {Pic::kLayerEnemy2, 200, 96, Kind::kShip, &kSpace, 0.5, 1, 102},
    {Pic::kLayerEnemy3, 240, 120, Kind::kShip, &kSpace, 0.5, 2, 103},
    {Pic::kLayerEnemy4, 200, 96, Kind::kShip, &kSpace, 0.5, 3, 104},
    {Pic::kLayerEnemy5, 200, 110, Kind::kShip, &kSpace, 0.5, 4, 105},
    {Pic::kLayerBeam1, 160, 480, Kind::kBeam, &kSpace, 0.4, 0, 106},
    {Pic::kLayerLaunch1, 200, 360, Kind::kLaunch, &kSpace, 0.4, 0, 107},
    {Pic::kLayerLaunch2, 240, 300, Kind::kLaunch, &kSpace, 0.5, 1, 108},
    {Pic::kLayerMeteor1, 320, 200, Kind::kMeteor, &kSpace, 0.1, 0, 109},
    {Pic::kLayerMeteor2, 288, 160, Kind::kMeteor, &kSpace, 0.35, 1, 110},
    {Pic::kLayerMeteor3, 256, 128, Kind::kMeteor, &kSpace, 0.6, 2, 111},
    {Pic::kLayerMeteor4, 224, 96, Kind::kMeteor, &kSpace, 0.85, 3, 112},
    {Pic::kLayerIsland1, 280, 200, Kind::kIsland, &kWild, 0.2, 0, 113},
    {Pic::kLayerIsland2, 240, 170, Kind::kIsland, &kClay, 0.4, 1, 114},
    {Pic::kLayerIsland3, 200, 140, Kind::kIsland, &kSnow, 0.6, 2, 115},
    {Pic::kLayerCloud1, 640, 170, Kind::kCloud, &kWhiteCloud, 0.0, 0, 116},
    {Pic::kLayerCloud2, 640, 150, Kind::kCloud, &kWhiteCloud, 0.3, 0, 117},
    {Pic::kLayerCloud3, 512, 130, Kind::kCloud, &kWhiteCloud, 0.6, 0, 118},
    {Pic::kLayerCloud4, 512, 110, Kind::kCloud, &kWhiteCloud, 0.9, 0, 119},
    {Pic::kLayerCloudRed1, 640, 170, Kind::kCloud, &kRedCloud, 0.0, 0, 120},
    {Pic::kLayerCloudRed2, 640, 150, Kind::kCloud, &kRedCloud, 0.3, 0, 121},
    {Pic::kLayerCloudRed3, 512, 130, Kind::kCloud, &kRedCloud, 0.6, 0, 122},
    {Pic::kLayerCloudRed4, 512, 110, Kind::kCloud, &kRedCloud, 0.9, 0, 123},
    {Pic::kLayerMars1, 640, 260, Kind::kMesa, &kClay, 0.0, 0, 124},
    {Pic::kLayerMars2, 640, 220, Kind::kMesa, &kClay, 0.3, 0, 125},
    {Pic::kLayerMars3, 512, 180, Kind::kMesa, &kClay, 0.6, 0, 126},
    {Pic::kLayerMars4, 512, 150, Kind::kMesa, &kClay, 0.9, 0, 127},
    {Pic::kLayerJungle1, 640, 240, Kind::kCanopy, &kWild, 0.0, 0, 128},
    {Pic::kLayerJungle2, 640, 210, Kind::kCanopy, &kWild, 0.3, 0, 129},
    {Pic::kLayerJungle3, 512, 180, Kind::kCanopy, &kWild, 0.6, 0, 130},
    {Pic::kLayerJungle4, 512, 150, Kind::kCanopy, &kWild, 0.9, 0, 131},
    {Pic::kLayerSpaceman1, 200, 140, Kind::kSpaceman, &kSpace, 0.3, 0, 132},
    {Pic::kLayerUfo1, 96, 40, Kind::kUfo, &kSpace, 0.0, 0, 133},
    {Pic::kLayerTrees1, 640, 300, Kind::kTrees, &kWild, 0.0, 0, 134},
    {Pic::kLayerMine1, 220, 120, Kind::kMine, &kSnow, 0.3, 0, 135},
    {Pic::kLayerMine2, 200, 100, Kind::kMine, &kSnow, 0.6, 1, 136},
    {Pic::kLayerSnow1, 640, 220, Kind::kSnowHills, &kSnow, 0.0, 0, 137},
    {Pic::kLayerSnow2, 640, 200, Kind::kSnowHills, &kSnow, 0.3, 0, 138},
    {Pic::kLayerSnow3, 512, 190, Kind::kPeaks, &kSnow, 0.6, 0, 139},
    {Pic::kLayerSnow4, 512, 160, Kind::kPeaks, &kSnow, 0.9, 0, 140},
    {Pic::kLayerTrees2, 640, 260, Kind::kTrees, &kWild, 0.35, 1, 141},
    {Pic::kLayerEnemy6, 320, 128, Kind::kShip, &kSpace, 0.5, 5, 142},
    {Pic::kLayerCloudYellow1, 640, 170, Kind::kCloud, &kYellowCloud, 0.0, 0, 143},
    {Pic::kLayerCloudYellow2, 640, 150, Kind::kCloud, &kYellowCloud, 0.3, 0, 144},
    {Pic::kLayerCloudYellow3, 512, 130, Kind::kCloud, &kYellowCloud, 0.6, 0, 145},
    {Pic::kLayerCloudYellow4, 512, 110, Kind::kCloud, &kYellowCloud, 0.9, 0, 146},
    {Pic::kLayerOdd1, 640, 230, Kind::kCandy, &kOdd, 0.0, 0, 147},
    {Pic::kLayerOdd2, 640, 200, Kind::kCandy, &kOdd, 0.3, 0, 148},
    {Pic::kLayerOdd3, 512, 170, Kind::kCandy, &kOdd, 0.6, 0, 149},
    {Pic::kLayerOdd4, 512, 150, Kind::kCandy, &kOdd, 0.9, 0, 150},
    {Pic::kLayerTrees3, 512, 220, Kind::kTrees, &kWild, 0.65, 2, 151},
};

// Colour pulled towards the sky behind by the layer's distance.
Color Hazed(const LayerSpec& s, Color c) {
  // At far 0 the colour is unchanged; at 0.9 it goes 0.62 * 0.9 = 56% of the way to the haze. The
  // alpha is put back from the input so that hazing never alters a shape's edge.
  const Color h = draw::Mix(c, s.pal->haze, 0.62 * s.far);
  return {h.r, h.g, h.b, c.a};
}

// Where an image may differ from the prefix's shared shape: 1 in the middle, 0 over the
// outer eighth at each edge, so anything that looks a little way across a join (lighting,
// the cloud shading) sees the same shared shape on both sides.
constexpr double kEdgeZone = 0.12;
// For a width of 640 this is 0 up to x = 77, climbs to 1 at 192, stays there until 448 and is back
// to 0 from 563 on. The second factor gives its limits in descending order, which makes it fall
// instead of rise.
double Window(double x, double w) {
  return draw::Smooth(kEdgeZone * w, 0.3 * w, x) * draw::Smooth((1 - kEdgeZone) * w, 0.7 * w, x);
}

// ---- ridge strips: one profile per column, shaded per pixel ----

struct Ridge {
  // Measured downwards from the top of the picture, so a smaller value is a higher summit. One
  // entry per column, s.w in all; TopAt relies on the vector not being empty.
  std::vector<double> top;    // y of the surface in each column
  // Kept beside the scaled height because the snow caps in RockColor depend on how high a column
  // is relative to its strip, not on its pixel row.
  std::vector<double> shape;  // its height 0..1 before scaling
};

// Turns a noise value f into a height from 0 to 1 in the style of the kind. Layered noise crowds
// around 0.5, so the range 0.28 to 0.72 is first stretched to 0..1 and clamped; f = 0.5 gives n =
// 0.5. Only the canopy looks at x and w.
double Shape(Kind k, double f, double x, double w) {
  const double n = std::clamp((f - 0.28) / 0.44, 0.0, 1.0);
  switch (k) {
    // Height is cut into three terraces: within each third it stays level for 55% of the way, then
    // climbs steeply to the next by 85%. With n = 0.5, t is 1.5, the fraction 0.5 is still on the
    // flat, steps is 1/3 and the result is 0.2 + 0.2 = 0.4. The plain 0.4 * n keeps the flats from
    // being dead level.
    case Kind::kMesa: {  // flat-topped buttes over gentler slopes
      const double t = n * 3;
      const double steps = (std::floor(t) + draw::Smooth(0.55, 0.85, t - std::floor(t))) / 3;
      return 0.4 * n + 0.6 * steps;
    }
    case Kind::kPeaks: {
      // Folding the noise about 0.5 makes a sharp crest wherever it crosses that value, and
      // nothing once it is more than 0.31 away. At f = 0.5 the height is 0.6 + 0.4 * 0.5 = 0.8;
      // the plain n term keeps one side of a crest higher than the other.
      const double ridged = std::clamp(1 - std::fabs(f - 0.5) * 3.2, 0.0, 1.0);
      return 0.6 * std::pow(ridged, 1.2) + 0.4 * n;
    }
    case Kind::kCanopy: {  // rounded crowns along a rolling mass
      // Twenty equal humps across the width, 32 pixels each on a 640 strip. The sine is zero at
      // both x = 0 and x = w, so a notch between crowns falls exactly on the join. The power 0.5
      // rounds the humps and narrows the notches.
      const double crowns = std::pow(std::fabs(std::sin(draw::kPi * x / (w / 20.0))), 0.5);
      return 0.8 * n + 0.2 * crowns;
    }
    default:
      return draw::Smooth(0.0, 1.0, n);
  }
}

// Builds the skyline of one image from two rows of the same wrapping noise: one that every image
// of the prefix reads, and one picked by the image number. Window blends between them, so the edge
// zones are identical in all images while the middle differs.
Ridge MakeRidge(const LayerSpec& s, int image) {
  // Number of noise cells across the strip: more cells, narrower mountains. It has to be a whole
  // number and the same one given to FbmWrap, or column 0 would no longer continue the last
  // column.
  const int period = s.kind == Kind::kPeaks ? 6 : s.kind == Kind::kMesa ? 4 : 3;
  // Three octaves leave the candy and snow hills smooth; five give rock and foliage their small
  // roughness.
  const int octaves = s.kind == Kind::kCandy || s.kind == Kind::kSnowHills ? 3 : 5;
  // Fraction of the picture's height that is filled even at the deepest valley. The canopy stands
  // higher so that no gap opens down to the ground.
  const double lowest = s.kind == Kind::kCanopy ? 0.35 : 0.18;
  Ridge r;
  for (int i = 0; i < s.w; ++i) {
    const double x = i + 0.5, u = x / s.w * period;
    const double shared = draw::FbmWrap(u, 0.5, octaves, period, s.seed);
    // The second coordinate selects a separate row of the noise: 9.5 for image 0, 13.5 for image
    // 1, far from the shared row at 0.5.
    const double own = draw::FbmWrap(u, 9.5 + 4 * image, octaves, period, s.seed);
    const double f = shared + (own - shared) * Window(x, s.w);
    const double sh = Shape(s.kind, f, x, s.w);
    r.shape.push_back(sh);
    // Maps height 0 to the valley floor and height 1 to 5% below the top edge. For a mesa strip
    // 260 tall that is y = 213.2 down in a valley and y = 13 on the highest butte, so a summit is
    // never cut off by the picture.
    r.top.push_back(s.h * (1 - lowest - (0.95 - lowest) * sh));
  }
  return r;
}

// Reads the skyline as if the strip were repeated. The remainder of a negative number is negative
// in C++, hence the second step: with 640 columns, i = -1 gives -1, then 639.
double TopAt(const Ridge& r, int i) {
  const int n = static_cast<int>(r.top.size());
  return r.top[((i % n) + n) % n];
}

// How much the face at column i and depth d below the ridge faces the top-left light,
// 0..1: the slope of the ridge over a span that widens with depth, so deep down only the
// big faces of the mountains show.
double FaceLight(const Ridge& r, int i, double d) {
  // Longest look to either side, 76 columns on a 640 strip. Keeping it inside the edge zone means
  // a column at a join compares itself only with shared columns: from column 0 the furthest is
  // 564, just within the right-hand zone. A longer reach would light the two sides of a join
  // differently.
  const int most = static_cast<int>(kEdgeZone * r.top.size());
  double slope = 0;
  for (int k = 1; k <= 3; ++k) {  // averaged over three spans, so the faces blend softly
    // At depth 20 the three spans are 8, 15 and 22 columns. Just above the skyline d can be
    // slightly negative, and the lower clamp keeps the span at 1 so that the division below stays
    // valid.
    const int span = std::clamp(static_cast<int>(1 + d * 0.35 * k), 1, most);
    slope += (TopAt(r, i + span) - TopAt(r, i - span)) / (2.0 * span) / 3;
  }
  // Since y grows downwards, a positive slope is ground falling to the right, away from the light.
  // Flat ground gives 0.5; a slope of +0.5 gives about 0.1 and -0.5 about 0.9. The tanh keeps
  // cliffs within 0..1.
  return 0.5 - 0.5 * std::tanh(slope * 2.2);
}

// The house outline along the top of near strips: a dark line one step darker, then a lit
// edge where the slope faces the light.
Color Rim(const LayerSpec& s, Color c, double d, double lit, Color light) {
  // The lit edge goes on first and reaches 3.5 pixels down; the dark line then covers its upper
  // 1.6 pixels, leaving a bright band just beneath the outline. In the other order the light would
  // wash the outline out. The outline fades with distance: at far 0.9 a tenth of it is left.
  c = draw::Mix(c, light, 0.75 * draw::Smooth(3.5, 1.2, d) * lit);
  return draw::Mix(c, draw::Darker(c, 0.55), (1 - s.far) * draw::Smooth(1.6, 0.6, d));
}

// Colours one pixel of a mesa or mountain strip. The order of the layers matters: base light and
// shadow, then strata or snow, then the lit skyline, and mist last so that it veils everything
// below it.
Color RockColor(const LayerSpec& s, const Ridge& r, double x, double y) {
  const Palette& p = *s.pal;
  const int i = std::clamp(static_cast<int>(x), 0, s.w - 1);
  const double d = y - r.top[i];
  // Noise centred on zero, wrapping 40 cells across the width. The same value roughens the light,
  // bends the strata and frays the snow line, which makes those details follow the same gullies.
  const double gully = draw::FbmWrap(x / s.w * 40, y / 30, 3, 40, s.seed + 9) - 0.5;
  double lit = std::clamp(FaceLight(r, i, d) + gully * 0.5, 0.0, 1.0);
  // Shadows lean towards the sky's colour, lit faces towards the accent.
  Color c = draw::Mix(draw::Mix(p.dark, p.haze, 0.3), p.mid, draw::Smooth(0.2, 0.6, lit));
  c = draw::Mix(c, p.accent, 0.7 * draw::Smooth(0.55, 0.95, lit));
  if (s.kind == Kind::kMesa) {  // strata
    // Bands are counted from the bottom edge and repeat about every 35 pixels (2 pi * 5.5), with
    // the gullies bending them. Crests are lightened and troughs darkened by at most a tenth.
    const double band = std::sin((s.h - y) / 5.5 + gully * 5);
    c = draw::Mix(c, p.light, 0.1 * draw::Smooth(0.5, 1, band));
    c = draw::Darker(c, 1 - 0.1 * draw::Smooth(0.6, 1, -band));
  }
  // The depth of snow grows with the square of the column's height: with no gully, a full summit
  // carries 50 pixels, one at half height 16, and a valley 5. The edge of the snow is softened
  // over 6 pixels.
  if (s.kind == Kind::kPeaks && s.pal == &kSnow) {  // snow caps on the high ground
    const double cap = 5 + 45 * r.shape[i] * r.shape[i] + gully * 20;
    const Color snow = draw::Mix(Hex(0x8aa0d0), Hex(0xffffff), draw::Smooth(0.2, 0.8, lit));
    c = draw::Mix(c, snow, draw::Smooth(cap + 3, cap - 3, d));
  }
  // Lit edges catch the light; valleys fill with mist.
  c = draw::Mix(c, p.light, 0.8 * draw::Smooth(2.5, 0, d) * lit);
  // Mist starts 55% of the way down the picture and reaches 35% haze at its bottom edge.
  c = draw::Mix(c, p.haze, 0.35 * draw::Smooth(0.55, 1.0, y / s.h));
  return c;
}

// Colours one pixel of a snow hill with fixed blues and whites; from the palette it takes only the
// haze, for the mist at the foot.
Color SnowHillColor(const LayerSpec& s, const Ridge& r, double x, double y) {
  const int i = std::clamp(static_cast<int>(x), 0, s.w - 1);
  const double d = y - r.top[i];
  // The contrast of the light shrinks to half by 90 pixels below the skyline: a face lit 0.9 at
  // the top counts as 0.7 down there. This keeps the lower slopes calm.
  const double lit = 0.5 + (FaceLight(r, i, d) - 0.5) * (1 - 0.5 * draw::Smooth(0, 90, d));
  const double drift = draw::FbmWrap(x / s.w * 24, y / 14, 4, 24, s.seed + 5);
  Color c = draw::Mix(Hex(0x8aa0d8), Hex(0xf4f8ff), draw::Smooth(0.15, 0.85, lit));
  c = draw::Mix(c, Hex(0xb8d0f0), 0.4 * draw::Smooth(0.45, 0.7, drift));
  // Uses the same noise as the blue drifts, which are complete at 0.70. Rocks begin at 0.72, so
  // they appear only in the heart of a drift and never straight on bright snow.
  c = draw::Mix(c, Hex(0x404858), 0.5 * draw::Smooth(0.72, 0.8, drift));  // rocks poking out
  c = Rim(s, c, d, lit, Hex(0xffffff));
  return draw::Mix(c, s.pal->haze, 0.3 * draw::Smooth(0.6, 1.0, y / s.h));
}

// Colours one pixel of a candy hill: stripes first, then light and shade over them, then a wash of
// accent towards the foot, and the outline last so that nothing tints it.
Color CandyColor(const LayerSpec& s, const Ridge& r, double x, double y) {
  const Palette& p = *s.pal;
  const int i = std::clamp(static_cast<int>(x), 0, s.w - 1);
  const double d = y - r.top[i];
  const double lit = 0.5 + (FaceLight(r, i, d) - 0.5) * (1 - 0.5 * draw::Smooth(0, 90, d));
  // Bends the stripes by a few radians. It wraps across the width like the stripes themselves, so
  // the bend also matches at a join.
  const double wob = draw::FbmWrap(x / s.w * 8, y / 40, 3, 8, s.seed + 2) * 4;
  // Diagonal candy stripes, a whole number of them across the width so they wrap.
  const double stripes = std::round(s.w / 28.0);
  // The stripe count is rounded, 640 / 28 giving 23 and 512 / 28 giving 18, so the phase advances
  // by whole turns from one edge to the other. The y term slants them, one stripe every 40 pixels
  // down.
  const double band = std::sin((x / s.w * stripes + y / 40.0) * 2 * draw::kPi + wob);
  Color c = draw::Mix(p.mid, p.light, draw::Smooth(-0.2, 0.2, band) * 0.7);
  c = draw::Mix(draw::Darker(c, 0.7), c, draw::Smooth(0.1, 0.8, lit));
  c = draw::Mix(c, p.accent, 0.35 * draw::Smooth(0, 6, d) * draw::Smooth(0.6, 1.0, y / s.h));
  return Rim(s, c, d, lit, Hex(0xffffff));
}

Color CanopyColor(const LayerSpec& s, const Ridge& r, double x, double y) {
  const Palette& p = *s.pal;
  const int i = std::clamp(static_cast<int>(x), 0, s.w - 1);
  const double d = y - r.top[i];
  // Cells of 8 pixels: 80 on a 640 strip, 64 on a 512 one. The division must come out even, or the
  // leaves would be slightly stretched.
  const int period = s.w / 8;
  const double u = x / s.w * period, v = y / 8;
  // Embossed leaf clusters: the noise minus itself one step towards the light.
  const double a = draw::FbmWrap(u, v, 3, period, s.seed + 3);
  // The second sample lies up and to the left. Reading the noise as leaf height, a greater than b
  // means the surface rises away from the light, so it faces it and is bright. The difference is
  // small, hence the factor 6.
  const double b = draw::FbmWrap(u - 0.18, v - 0.18, 3, period, s.seed + 3);
  // The leaves dominate; the shape of the ridge shifts the light by at most 0.3 either way.
  const double lit = std::clamp(0.5 + (a - b) * 6 + (FaceLight(r, i, d) - 0.5) * 0.6, 0.0, 1.0);
  Color c = draw::Mix(p.dark, p.mid, draw::Smooth(0.1, 0.6, lit));
  // Sunlit leaves show only in the top 60 pixels. With the darkening on the next line, which
  // reaches 45% at a depth of 90, the crowns stand out from the mass below.
  c = draw::Mix(c, p.light, 0.6 * draw::Smooth(0.6, 1.0, lit) * draw::Smooth(60, 0, d));
  c = draw::Darker(c, 1 - 0.45 * draw::Smooth(10, 90, d));  // shade under the crowns
  const double flower = draw::Noise(u * 3, v * 2, s.seed + 8);
  // Blossoms are kept to the nearest canopy, whose far is 0.0; the next one, at 0.3, is already
  // too distant for them.
  if (s.far < 0.2)
    c = draw::Mix(c, p.accent, draw::Smooth(0.93, 0.96, flower) * draw::Smooth(40, 5, d));
  return c;
}

using RidgeColorFn = Color (*)(const LayerSpec&, const Ridge&, double, double);

// Chooses the pixel colouring for a ridge kind; mesas and peaks share RockColor as the default.
// PaintRidge asks once per picture and then calls the result for each visible pixel.
RidgeColorFn RidgeColor(Kind k) {
  switch (k) {
    case Kind::kSnowHills:
      return SnowHillColor;
    case Kind::kCandy:
      return CandyColor;
    case Kind::kCanopy:
      return CanopyColor;
    default:
      return RockColor;
  }
}

// Fills everything below the skyline. The skyline itself is softened over one pixel, and the area
// above stays fully transparent. The caller owns the returned surface.
cairo_surface_t* PaintRidge(const LayerSpec& s, const Ridge& r) {
  const RidgeColorFn colour = RidgeColor(s.kind);
  return draw::PaintPixels(s.w, s.h, [&](double x, double y) {
    const int i = std::clamp(static_cast<int>(x), 0, s.w - 1);
    const double slope = (TopAt(r, i + 1) - TopAt(r, i - 1)) / 2;
    // Turns the vertical distance into roughly the distance at right angles to the slope, so steep
    // cliffs get as soft an edge as flat ground. One pixel below a slope of 3 is 1 / 3.16 = 0.32
    // away, which gives a cover of 0.82 instead of a jagged 1.
    const double dist = (y - r.top[i]) / std::sqrt(1 + slope * slope);
    const double cover = std::clamp(dist + 0.5, 0.0, 1.0);
    // Pixels in the sky leave before any noise is computed.
    if (cover <= 0) return Color{0, 0, 0, 0};
    Color c = Hazed(s, colour(s, r, x, y));
    // Set after hazing, because Hazed passes through the alpha of the colour function and not the
    // cover.
    c.a = cover;
    return c;
  });
}

// ---- things standing on the strips: drawn at x and one width either side ----

// Places decorations: those within 0.1 width of an edge come from the prefix's shared seed
// (so every image has them), the others from the image's own.
struct Pt2 {
  double x, y;
};

struct Spot {
  // Position in pixels, and the height. The position of a shared spot may be negative, meaning it
  // stands left of the join; DrawWrapped brings it into view at the right edge.
  double x, size;
  int variant;
  uint32_t seed;  // for the shape's own details
};

// The image number enters only the own stream. The shared spots therefore come out the same for
// every image, lying within 8% of the width around the join, where the skyline is shared too. Own
// spots keep to the middle, from 20% to 80%.
std::vector<Spot> Spots(const LayerSpec& s, int image, int perImage, int atEdge, double minSize,
                        double maxSize) {
  std::vector<Spot> v;
  draw::Rng shared(s.seed * 31 + 5), own(s.seed * 31 + 97 + image * 13);
  // A braced list is evaluated from left to right, so the random numbers go to x, size, variant
  // and seed in that order. Reordering the fields or the calls would change every picture that
  // uses spots.
  for (int i = 0; i < atEdge; ++i)
    v.push_back({shared.Uniform(-0.08, 0.08) * s.w, shared.Uniform(minSize, maxSize),
                 shared.Int(0, 7), shared.Next()});
  for (int i = 0; i < perImage; ++i)
    v.push_back(
        {own.Uniform(0.2, 0.8) * s.w, own.Uniform(minSize, maxSize), own.Int(0, 7), own.Next()});
  return v;
}

template <typename Fn>
void DrawWrapped(cairo_t* cr, double w, double x, Fn&& fn) {
  // The callback draws about x = 0 and runs three times, a strip width apart; parts outside the
  // picture are clipped. For x = -20 and a width of 640 the copies stand at -660, -20 and 620, so
  // the two halves of a tree on the join meet. The callback must draw the same thing each time, so
  // any randomness has to restart from a fixed seed.
  for (int k = -1; k <= 1; ++k) {
    cairo_save(cr);
    cairo_translate(cr, x + k * w, 0);
    fn();
    cairo_restore(cr);
  }
}

// A pine for the snow hills.
void Pine(cairo_t* cr, double ground, double size, Color c) {
  // Like the other standing things, it is drawn about x = 0 with its size as height above the
  // ground line. The trunk runs 2% of the size below that line so that its foot does not hover.
  cairo_rectangle(cr, -size * 0.06, ground - size * 0.2, size * 0.12, size * 0.22);
  draw::ShadedFill(cr, Hex(0x3a2614), -size * 0.06, ground - size * 0.2, size * 0.06, ground, 0);
  for (int t = 0; t < 3; ++t) {
    const double top = ground - size * (1 - 0.22 * t), base = ground - size * (0.15 + 0.25 * t);
    const double half = size * (0.18 + 0.1 * t);
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, half, base);
    cairo_line_to(cr, -half, base);
    cairo_close_path(cr);
  }
  draw::ShadedFill(cr, c, -size * 0.4, ground - size, size * 0.4, ground, 1.0);
  cairo_move_to(cr, 0, ground - size);
  cairo_line_to(cr, size * 0.12, ground - size * 0.7);
  cairo_line_to(cr, -size * 0.12, ground - size * 0.7);
  cairo_close_path(cr);
  draw::Set(cr, Hex(0xf4f8ff, 0.9));
  cairo_fill(cr);
}

// Odd-world whimsy: lollipops, spotted mushrooms and the odd teapot.
void Lollipop(cairo_t* cr, double ground, double size, const Palette& p) {
  cairo_rectangle(cr, -size * 0.04, ground - size * 0.7, size * 0.08, size * 0.72);
  draw::ShadedFill(cr, Hex(0xfff0f8), -size * 0.04, ground - size, size * 0.04, ground, 0.8);
  // The head's centre at 0.78 plus its radius of 0.22 puts its top exactly at the full size.
  cairo_arc(cr, 0, ground - size * 0.78, size * 0.22, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, p.accent, -size * 0.22, ground - size, size * 0.22, ground - size * 0.56,
                   1.2);
  cairo_arc(cr, 0, ground - size * 0.78, size * 0.12, 0, 1.5 * draw::kPi);
  cairo_set_line_width(cr, size * 0.05);
  draw::Set(cr, Hex(0xfff0a0));
  cairo_stroke(cr);
}

void Mushroom(cairo_t* cr, double ground, double size, const Palette& p) {
  cairo_rectangle(cr, -size * 0.1, ground - size * 0.55, size * 0.2, size * 0.57);
  draw::ShadedFill(cr, Hex(0xfff0e0), -size * 0.1, ground - size * 0.55, size * 0.1, ground, 1);
  // Only the outline is built in the squashed space. Cairo keeps the current path across a
  // restore, so the fill afterwards happens in normal coordinates. The arc from pi to 2 pi is the
  // upper half, because y points down.
  cairo_save(cr);
  cairo_translate(cr, 0, ground - size * 0.55);
  cairo_scale(cr, 1, 0.6);
  cairo_arc(cr, 0, 0, size * 0.4, draw::kPi, 2 * draw::kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
  draw::ShadedFill(cr, Hex(0x9060e0), -size * 0.4, ground - size * 0.8, size * 0.4,
                   ground - size * 0.55, 1.2);
  for (int k = -1; k <= 1; ++k) {
    // The middle spot sits a little higher than its neighbours, 0.70 against 0.66 of the size,
    // following the curve of the cap.
    cairo_arc(cr, k * size * 0.18, ground - size * (0.66 + 0.04 * (k == 0)), size * 0.05, 0,
              2 * draw::kPi);
    draw::Set(cr, p.light);
    cairo_fill(cr);
  }
}

void Teapot(cairo_t* cr, double ground, double size, const Palette& p) {
  // The pot is designed on a grid where size 40 means one pixel per unit. Spout and handle come
  // before the body, which then covers the place where the spout joins.
  const double s = size / 40;
  cairo_save(cr);
  cairo_translate(cr, 0, ground - 16 * s);
  cairo_scale(cr, s, s);
  const Color china = draw::Mix(Hex(0xfff0f8), p.mid, 0.2);
  cairo_move_to(cr, 12, 2);
  cairo_curve_to(cr, 20, 0, 22, -8, 28, -12);
  cairo_line_to(cr, 30, -9);
  cairo_curve_to(cr, 25, -4, 22, 8, 12, 10);
  cairo_close_path(cr);
  draw::ShadedFill(cr, china, 12, -12, 30, 10, 1.2);
  cairo_arc(cr, -16, 2, 8, 0.5 * draw::kPi, 1.5 * draw::kPi);
  cairo_set_line_width(cr, 4);
  draw::Set(cr, draw::Darker(china, 0.7));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_scale(cr, 1, 0.8);
  cairo_arc(cr, 0, 2, 16, 0, 2 * draw::kPi);
  cairo_restore(cr);
  draw::ShadedFill(cr, china, -16, -12, 16, 16, 1.4);
  cairo_arc(cr, 0, -13, 4, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, p.accent, -4, -17, 4, -9, 1);
  cairo_restore(cr);
}

// Jungle trees: a trunk with a round crown, or a palm.
void BroadTree(cairo_t* cr, double ground, double size, const Palette& p, uint32_t seed) {
  cairo_move_to(cr, -size * 0.05, ground);
  cairo_curve_to(cr, -size * 0.04, ground - size * 0.4, -size * 0.02, ground - size * 0.6, 0,
                 ground - size * 0.7);
  cairo_line_to(cr, size * 0.04, ground - size * 0.7);
  cairo_curve_to(cr, size * 0.03, ground - size * 0.4, size * 0.06, ground - size * 0.2,
                 size * 0.08, ground);
  cairo_close_path(cr);
  draw::ShadedFill(cr, Hex(0x6a4424), -size * 0.05, ground - size * 0.7, size * 0.08, ground, 1);
  // The crown: leaf clumps from the shaded back to the sunlit front, darker low and right.
  draw::Rng rng(seed);
  const double ccx = 0, ccy = ground - size * 0.8;
  for (int i = 0; i < 16; ++i) {
    // The square root spreads the clumps evenly over the crown's area; a plain uniform distance
    // would crowd them in the centre.
    const double a = rng.Uniform(0, 2 * draw::kPi), t = std::sqrt(rng.Uniform(0, 1));
    const double cx = ccx + std::cos(a) * t * size * 0.26, cy = ccy + std::sin(a) * t * size * 0.15;
    // Clumps shrink towards the rim, from 1.2 times the drawn radius at the centre to 0.8 at the
    // edge, which keeps the outline leafy.
    const double r = size * rng.Uniform(0.07, 0.12) * (1.2 - 0.4 * t);
    // Brightness rises for clumps left of and above the centre, height counting one and a half
    // times as much, and for later clumps, which lie in front. A first clump at the centre gets
    // 0.55; a last one a tenth of the size up and left gets 1.1, clamped to 1.
    const double sun =
        std::clamp(0.55 - (cx - ccx) / size - (cy - ccy) / size * 1.5 + 0.3 * (i / 15.0), 0.0, 1.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * draw::kPi);
    draw::ShadedFill(cr, draw::Mix(draw::Mix(p.dark, p.mid, 0.6), p.light, sun * 0.7), cx - r,
                     cy - r, cx + r, cy + r, 0.7);
  }
}

void Palm(cairo_t* cr, double ground, double size, const Palette& p, double lean) {
  // The lean is -1 or 1 and moves the top of the trunk a quarter of the size to that side; the
  // fronds all start from that point.
  const double tx = lean * size * 0.25, ty = ground - size * 0.8;
  cairo_move_to(cr, -size * 0.03, ground);
  cairo_curve_to(cr, 0, ground - size * 0.4, tx * 0.5, ty + size * 0.2, tx - size * 0.02, ty);
  cairo_line_to(cr, tx + size * 0.02, ty);
  cairo_curve_to(cr, tx * 0.5 + size * 0.04, ty + size * 0.2, size * 0.04, ground - size * 0.4,
                 size * 0.04, ground);
  cairo_close_path(cr);
  draw::ShadedFill(cr, Hex(0x8a6034), -size * 0.03, ty, size * 0.05, ground, 1);
  for (int i = 0; i < 7; ++i) {
    // Seven fronds fan from the left (i = 0) to the right (i = 6). The sine lifts the middle tips
    // and lets the outer ones droop: the middle tip ends 0.02 of the size above the trunk's top,
    // the outer ones about 0.07 below it.
    const double a = draw::kPi * (0.08 + 0.84 * i / 6.0);
    const double ex = tx - std::cos(a) * size * 0.36,
                 ey = ty - std::sin(a) * size * 0.12 + size * 0.1;
    // Out along the upper edge to the tip, then back along a slightly lower curve, which leaves a
    // thin blade between the two.
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, (tx + ex) / 2, ty - size * 0.12, ex, ey - size * 0.05, ex, ey);
    cairo_curve_to(cr, ex, ey - size * 0.02, (tx + ex) / 2, ty - size * 0.05, tx, ty + size * 0.02);
    cairo_close_path(cr);
    draw::ShadedFill(cr, draw::Mix(p.mid, p.light, 0.2 + 0.05 * i), tx - size * 0.36,
                     ty - size * 0.14, tx + size * 0.36, ty + size * 0.12, 1);
  }
}

// Paints the ridge, then what stands on it, into one picture.
cairo_surface_t* PaintStrip(const LayerSpec& s, int image) {
  const Ridge r = MakeRidge(s, image);
  cairo_surface_t* ridge = PaintRidge(s, r);
  // Rock and canopy strips, and anything further than 0.5, are finished at this point. The ridge
  // surface passes to the caller on both ways out.
  if (s.far > 0.5 || (s.kind != Kind::kSnowHills && s.kind != Kind::kCandy)) return ridge;
  draw::Canvas canvas(s.w, s.h, 2);
  cairo_t* cr = canvas.cr();
  const bool candy = s.kind == Kind::kCandy;
  // Sizes run from 26 to 60 pixels on the nearest strip and from about 17 to 39 on the next.
  const double big = s.far < 0.2 ? 1.0 : 0.65;
  // Seven pines or four sweets of the image's own, plus one shared spot across the join.
  for (const Spot& sp : Spots(s, image, candy ? 4 : 7, 1, 26 * big, 60 * big)) {
    // A spot left of the join takes its ground from the far end of the strip: x = -20 reads column
    // 620 of 640. That column lies in the shared zone, so all images give the same height there.
    const int col = std::clamp(static_cast<int>(sp.x < 0 ? sp.x + s.w : sp.x), 0, s.w - 1);
    // Four pixels into the hill, so that the foot does not float where the ground slopes away.
    const double ground = r.top[col] + 4;
    const double size = std::min(sp.size, ground - 8);  // stays inside the picture
    DrawWrapped(cr, s.w, sp.x, [&] {
      // Of the variants 0 to 7, 0 and 4 become teapots, 2 and 6 lollipops and the odd ones
      // mushrooms. The test for 4 has to come before the test for 2, or no teapot would ever be
      // drawn.
      if (!candy) {
        Pine(cr, ground, size, Hazed(s, Hex(0x1f4a4a)));
      } else if (sp.variant % 4 == 0) {
        Teapot(cr, ground, size, *s.pal);
      } else if (sp.variant % 2 == 0) {
        Lollipop(cr, ground, size, *s.pal);
      } else {
        Mushroom(cr, ground, size, *s.pal);
      }
    });
  }
  cairo_surface_t* things = canvas.Finish();
  cairo_t* over = cairo_create(ridge);
  cairo_set_source_surface(over, things, 0, 0);
  // The decorations fade as one finished picture, at 85% opacity for far 0.3. Fading them one by
  // one would let overlapping ones show through each other.
  cairo_paint_with_alpha(over, 1 - 0.5 * s.far);
  cairo_destroy(over);
  cairo_surface_destroy(things);
  return ridge;
}

// A line of jungle trees on a dark undergrowth band.
cairo_surface_t* PaintTrees(const LayerSpec& s, int image) {
  draw::Canvas canvas(s.w, s.h, 2);
  cairo_t* cr = canvas.cr();
  Palette p = *s.pal;
  // Palm and BroadTree know nothing of distance, so they are given a palette that has already been
  // hazed. The undergrowth below reads the same copy.
  p.mid = Hazed(s, p.mid), p.light = Hazed(s, p.light), p.dark = Hazed(s, p.dark);
  const double ground = s.h - 26;
  // Sizes depend on the picture's height, from 55% to 95% of it. Broad trees are drawn at 80% of
  // that, since their crown spreads beyond its centre.
  for (const Spot& sp : Spots(s, image, 6, 1, s.h * 0.55, s.h * 0.95)) {
    DrawWrapped(cr, s.w, sp.x, [&] {
      // Variants 0, 3 and 6 are palms: 3 leans right, 0 and 6 lean left.
      if (sp.variant % 3 == 0)
        Palm(cr, ground + 6, sp.size, p, sp.variant % 2 ? 1 : -1);
      else
        BroadTree(cr, ground + 6, sp.size * 0.8, p, sp.seed);
    });
  }
  cairo_surface_t* trees = canvas.Finish();
  // The undergrowth: a periodic bumpy band along the bottom, over the trunks.
  cairo_surface_t* bush = draw::PaintPixels(s.w, s.h, [&](double x, double y) {
    const double u = x / s.w * 16;
    const double shared = draw::FbmWrap(u, 0.5, 4, 16, s.seed + 1);
    const double own = draw::FbmWrap(u, 5.5 + image * 3, 4, 16, s.seed + 1);
    // The same blend of shared and own noise as in MakeRidge, so the band also meets its
    // neighbours at the join.
    const double f = shared + (own - shared) * Window(x, s.w);
    const double fern = std::pow(std::fabs(std::sin(draw::kPi * x / (s.w / 40.0))), 0.6);
    // The band's top lies between 6 and 48 pixels above the ground line as f and fern go from 0 to
    // 1. The trees stand 6 pixels below that line, so their feet are always hidden.
    const double top = ground - 6 - 34 * f - 8 * fern;
    const double cover = std::clamp(y - top + 0.5, 0.0, 1.0);
    const double leaf = draw::FbmWrap(x / s.w * 80, y / 6, 2, 80, s.seed + 2);
    const double high = draw::Smooth(24, 0, y - top);
    Color c = draw::Mix(p.dark, p.mid, draw::Smooth(0.3, 0.7, leaf) * (0.4 + 0.6 * high));
    c = draw::Mix(c, p.light, 0.45 * high * draw::Smooth(0.55, 0.8, leaf));
    c.a = cover;
    return c;
  });
  // Paints the undergrowth onto the tree picture itself, which is why only the bush surface is
  // released and the trees are returned.
  cairo_t* cr2 = cairo_create(trees);
  cairo_set_source_surface(cr2, bush, 0, 0);
  cairo_paint(cr2);
  cairo_destroy(cr2);
  cairo_surface_destroy(bush);
  return trees;
}

// ---- clouds ----

// A cloud is a row of round puffs on a flat base: one straddles the join (shared by every
// image, drawn wrapped), two or three are the image's own.
struct Puff {
  // Centre, radius and the y of the flat bottom shared by all puffs of one cloud; CloudHeights
  // cuts the puff off beneath it.
  double x, y, r, base;
};

std::vector<Puff> CloudPuffs(const LayerSpec& s, int image) {
  std::vector<Puff> v;
  // Puff sizes are written for a picture 170 tall; a layer 110 tall scales them by 0.65.
  const double k = s.h / 170.0;
  auto cloud = [&](draw::Rng& rng, double cx, double half) {
    const double base = s.h - (14 + rng.Uniform(0, 22)) * k;
    // Roughly one puff per 13 scaled pixels of half-width, but at least four. In a picture 110
    // tall, a half-width of 48 gives 48 / 8.4 = 5.
    const int n = std::max(4, static_cast<int>(half / (13 * k)));
    for (int i = 0; i < n; ++i) {
      // One puff per slot, jittered within it, with t from -1 at the left end to 1 at the right.
      // The dome value is a half circle over t, so puffs in the middle are larger and sit higher.
      const double t = (i + rng.Uniform(0.3, 0.7)) / n * 2 - 1;
      const double dome = std::sqrt(std::max(0.0, 1 - t * t));
      const double r = (12 + 38 * dome * rng.Uniform(0.6, 1.0)) * k;
      v.push_back(
          {cx + t * half, base - r * 0.45 - dome * 30 * k * rng.Uniform(0.3, 1.0), r, base});
    }
  };
  // Two streams, as in Spots: the cloud on the join takes all its numbers from the shared one, so
  // nothing about the image can disturb it.
  draw::Rng shared(s.seed * 17 + 3), own(s.seed * 17 + 50 + image * 7);
  cloud(shared, 0, shared.Uniform(0.06, 0.08) * s.w);
  const int n = 2 + own.Int(0, 1);
  for (int i = 0; i < n; ++i) {
    // The middle half of the width is divided into n slots, one cloud in each. With two clouds the
    // centres fall within 0.31 to 0.44 and 0.56 to 0.69 of the width, well away from the join.
    const double cx = s.w * (0.25 + 0.5 * (i + own.Uniform(0.25, 0.75)) / n);
    cloud(own, cx, own.Uniform(0.06, 0.1) * s.w);
  }
  return v;
}

// Height of the cloud surface above the picture plane at each pixel: the highest puff,
// cut off below its cloud's base.
std::vector<double> CloudHeights(const LayerSpec& s, const std::vector<Puff>& puffs) {
  // -1 marks a pixel without cloud; PaintClouds takes any negative height as empty.
  std::vector<double> hgt(static_cast<size_t>(s.w) * s.h, -1);
  for (const Puff& p : puffs)
    for (int wrap = -1; wrap <= 1; ++wrap) {
      const double cx = p.x + wrap * s.w;
      // The puff's bounding box, clipped to the picture. For a wrapped copy that lies wholly
      // outside, the range comes out empty and the loops do nothing.
      const int x0 = std::max(0, static_cast<int>(cx - p.r)),
                x1 = std::min(s.w - 1, static_cast<int>(cx + p.r) + 1);
      const int y0 = std::max(0, static_cast<int>(p.y - p.r)),
                y1 = std::min(s.h - 1, static_cast<int>(p.y + p.r) + 1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const double dx = x + 0.5 - cx, dy = y + 0.5 - p.y;
          const double q = p.r * p.r - dx * dx - dy * dy;
          if (q <= 0) continue;
          // The height of a sphere over the picture plane, less 3 for each pixel below the base. A
          // puff 30 high at its base is gone 10 pixels lower, which makes the bottom nearly flat
          // without a hard cut.
          const double h = std::sqrt(q) - std::max(0.0, y + 0.5 - p.base) * 3;
          double& cell = hgt[static_cast<size_t>(y) * s.w + x];
          // Keeping the highest surface leaves creases where puffs meet, and the shading in
          // PaintClouds picks those up.
          cell = std::max(cell, h);
        }
    }
  return hgt;
}

cairo_surface_t* PaintClouds(const LayerSpec& s, int image) {
  const Palette& p = *s.pal;
  const std::vector<double> hgt = CloudHeights(s, CloudPuffs(s, image));
  const double k = s.h / 170.0;
  const int period = s.w / 16;
  // Height at a pixel, wrapping sideways so that slopes match across the join, and clamped
  // vertically. Empty pixels return before the fraying noise is added; otherwise the noise could
  // raise specks of cloud out of clear sky.
  auto at = [&](int x, int y) {
    x = ((x % s.w) + s.w) % s.w;
    y = std::clamp(y, 0, s.h - 1);
    const double h = hgt[static_cast<size_t>(y) * s.w + x];
    if (h < 0) return h;
    // Fray the edges a little; the inside stays whole.
    return h + (draw::FbmWrap(x * period / double(s.w), y / 12.0, 3, period, s.seed) - 0.5) * 8 * k;
  };
  return draw::PaintPixels(s.w, s.h, [&](double fx, double fy) {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const double h = at(x, y);
    // The height doubles as coverage: the thin outer 4 units fade from clear to solid.
    const double a = draw::Smooth(0, 4, h);
    if (a <= 0) return Color{0, 0, 0, 0};
    // Slopes over a span of four pixels. The height field's normal is (-gx, -gy, 1) scaled to
    // length 1, and HouseLight turns it into brightness.
    const double gx = (at(x + 2, y) - at(x - 2, y)) / 4, gy = (at(x, y + 2) - at(x, y - 2)) / 4;
    const double len = std::sqrt(gx * gx + gy * gy + 1);
    const double lit = draw::HouseLight(-gx / len, -gy / len, 1 / len, 0.0);
    Color c = draw::Mix(p.dark, p.mid, draw::Smooth(0.1, 0.55, lit));
    c = draw::Mix(c, p.light, draw::Smooth(0.5, 0.95, lit));
    c = draw::Mix(c, p.accent, 0.3 * draw::Smooth(0.5, 1.0, fy / s.h));
    c = Hazed(s, c);
    // Distant clouds are also thinner: 95% opaque at far 0 and 68% at 0.9.
    c.a = a * (0.95 - 0.3 * s.far);
    return c;
  });
}

// ---- distant silhouettes ----

// Hull colours for distant machines: dark metal with a cool rim light.
void Hull(cairo_t* cr, const LayerSpec& s, double x0, double y0, double x1, double y1) {
  // Fills whatever path the caller has just built; the four numbers are that shape's bounding box,
  // which the shading is laid across.
  draw::ShadedFill(cr, s.pal->mid, x0, y0, x1, y1, 1.2);
}

void Lights(cairo_t* cr, const double (*pts)[2], int n, Color c) {
  for (int i = 0; i < n; ++i) draw::Glow(cr, pts[i][0], pts[i][1], 3, c, draw::Darker(c, 0.7));
}

// Six distant ship designs, nose up, centred on (cx, cy), about `size` tall.
void Ship(cairo_t* cr, const LayerSpec& s, double cx, double cy, double size) {
  // The designs are written on a grid about 64 units tall, so line widths and lights scale with
  // the ship. In a picture 96 tall the size is 67 and one unit is 1.05 pixels.
  const double u = size / 64;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, u, u);
  const Color engine = Hex(0xff9040, 0.9);
  switch (s.variant) {
    case 0: {  // arrow fighter
      const double p[][2] = {{0, -32}, {8, -6},  {26, 18},  {8, 14}, {4, 26},
                             {-4, 26}, {-8, 14}, {-26, 18}, {-8, -6}};
      // With no current point, Cairo treats the first line as a move, so the outline needs no
      // separate start. This depends on the path being empty on entry.
      for (const auto& q : p) cairo_line_to(cr, q[0], q[1]);
      cairo_close_path(cr);
      Hull(cr, s, -26, -32, 26, 26);
      const double l[][2] = {{0, 30}};
      Lights(cr, l, 1, engine);
      break;
    }
    case 1: {  // swept-wing interceptor with twin engines
      cairo_move_to(cr, 0, -30);
      cairo_curve_to(cr, 10, -10, 30, 4, 32, 20);
      cairo_line_to(cr, 10, 12);
      cairo_line_to(cr, 0, 22);
      cairo_line_to(cr, -10, 12);
      cairo_line_to(cr, -32, 20);
      cairo_curve_to(cr, -30, 4, -10, -10, 0, -30);
      Hull(cr, s, -32, -30, 32, 22);
      const double l[][2] = {{-10, 18}, {10, 18}};
      Lights(cr, l, 2, engine);
      break;
    }
    case 2: {  // long cruiser with a bridge tower
      cairo_rectangle(cr, -9, -30, 18, 56);
      Hull(cr, s, -9, -30, 9, 26);
      cairo_rectangle(cr, -22, -2, 44, 14);
      Hull(cr, s, -22, -2, 22, 12);
      cairo_rectangle(cr, -5, -14, 10, 10);
      Hull(cr, s, -5, -14, 5, -4);
      const double l[][2] = {{-5, 28}, {5, 28}, {-18, 14}, {18, 14}};
      Lights(cr, l, 4, engine);
      break;
    }
    case 3: {  // twin-hull carrier
      for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, side * 14 - 6, -26, 12, 50);
        Hull(cr, s, side * 14 - 6, -26, side * 14 + 6, 24);
      }
      cairo_rectangle(cr, -14, -6, 28, 10);
      Hull(cr, s, -14, -6, 14, 4);
      const double l[][2] = {{-14, 26}, {14, 26}};
      Lights(cr, l, 2, engine);
      break;
    }
    case 4: {  // ring ship
      cairo_arc(cr, 0, 0, 24, 0, 2 * draw::kPi);
      // Drawn backwards so that the inner circle winds against the outer one; under Cairo's
      // default winding rule this leaves the middle open. The core is then a separate shape inside
      // the hole.
      cairo_arc_negative(cr, 0, 0, 14, 2 * draw::kPi, 0);
      Hull(cr, s, -24, -24, 24, 24);
      cairo_arc(cr, 0, 0, 7, 0, 2 * draw::kPi);
      Hull(cr, s, -7, -7, 7, 7);
      const double l[][2] = {{0, 0}, {0, -19}, {0, 19}, {-19, 0}, {19, 0}};
      Lights(cr, l, 5, Hex(0xff5050, 0.8));
      break;
    }
    // Variant 5, and any number without a case of its own. It is 120 units wide, nearly twice its
    // nominal height, so its layer needs a wide picture: 168 pixels of the 320 at a height of 128.
    default: {  // great mothership, wide
      cairo_move_to(cr, 0, -30);
      cairo_curve_to(cr, 30, -26, 56, -4, 60, 14);
      cairo_line_to(cr, 36, 22);
      cairo_line_to(cr, -36, 22);
      cairo_line_to(cr, -60, 14);
      cairo_curve_to(cr, -56, -4, -30, -26, 0, -30);
      Hull(cr, s, -60, -30, 60, 22);
      cairo_rectangle(cr, -12, -20, 24, 12);
      Hull(cr, s, -12, -20, 12, -8);
      const double l[][2] = {{-30, 20}, {-10, 22}, {10, 22}, {30, 20}};
      Lights(cr, l, 4, engine);
      for (int i = -3; i <= 3; ++i) {
        cairo_rectangle(cr, i * 12 - 2, 2, 3, 3);
        draw::Set(cr, Hex(0xffe0a0, 0.7));
        cairo_fill(cr);
      }
      break;
    }
  }
  cairo_restore(cr);
}

// The image number is ignored, so all pieces of one ship layer look alike. The parameter is there
// to fit VectorFn.
void PaintShip(cairo_t* cr, const LayerSpec& s, int) {
  Ship(cr, s, s.w / 2.0, s.h / 2.0 + 4, s.h * 0.7);
}

// A distant tower with a light beam standing into the sky.
void PaintBeam(cairo_t* cr, const LayerSpec& s, int) {
  const double cx = s.w / 2.0;
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - 30, 0, cx + 30, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.4, 0.9, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.8, 1, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.9, 1, 0);
  // The beam widens from 12 pixels at the lamp to 52 at the top edge, while the gradient across it
  // is 60 wide and clear at both sides, so its borders stay faint.
  cairo_move_to(cr, cx - 6, s.h - 60);
  cairo_line_to(cr, cx - 26, 0);
  cairo_line_to(cr, cx + 26, 0);
  cairo_line_to(cr, cx + 6, s.h - 60);
  cairo_close_path(cr);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, s.h);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.6, 0, 0, 0, 0);
  // This operator removes what is already painted, by the alpha of the source: everything at the
  // top edge, nothing from 60% of the height down. The beam therefore dissolves upwards whatever
  // stands behind the layer.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  // Has to be restored before the tower is drawn, or the tower would cut a hole instead of
  // appearing.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(fade);
  cairo_move_to(cr, cx - 22, s.h);
  cairo_line_to(cr, cx - 8, s.h - 58);
  cairo_line_to(cr, cx + 8, s.h - 58);
  cairo_line_to(cr, cx + 22, s.h);
  cairo_close_path(cr);
  Hull(cr, s, cx - 22, s.h - 58, cx + 22, s.h);
  draw::Glow(cr, cx, s.h - 60, 14, Hex(0xffffff, 0.95), Hex(0x60f0ff, 0.5));
}

// A rocket climbing on a trail of smoke and flame.
void PaintLaunch(cairo_t* cr, const LayerSpec& s, int) {
  const double cx = s.w / 2.0, top = s.variant == 0 ? 40 : 70;
  // Length of the trail from the tail of the rocket, which is 40 pixels long, to the bottom edge:
  // 280 in a picture 360 tall with the nose at 40.
  const double len = s.h - top - 40;
  draw::Rng rng(s.seed);
  for (int i = 0; i < 40; ++i) {  // the trail: puffs widening downwards
    const double t = i / 39.0;
    // Puffs grow from radius 6 to 32 and sit only a few pixels apart, so their low opacities add
    // up to dense smoke. The sideways scatter grows with t, keeping the trail narrow at the
    // nozzle.
    const double y = top + 40 + t * len, r = 6 + 26 * t;
    cairo_arc(cr, cx + rng.Uniform(-6, 6) * t, y, r, 0, 2 * draw::kPi);
    const Color smoke = draw::Mix(Hex(0xa0a0b8), Hex(0x50506a), t);
    draw::Set(cr, {smoke.r, smoke.g, smoke.b, 0.16 + 0.1 * (1 - t)});
    cairo_fill(cr);
  }
  draw::Glow(cr, cx, top + 38, 14, Hex(0xffffe0, 1), Hex(0xff9030, 0.7));
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + 7, top + 8, cx + 7, top + 20, cx + 7, top + 34);
  cairo_line_to(cr, cx + 12, top + 40);
  cairo_line_to(cr, cx - 12, top + 40);
  cairo_line_to(cr, cx - 7, top + 34);
  cairo_curve_to(cr, cx - 7, top + 20, cx - 7, top + 8, cx, top);
  draw::ShadedFill(cr, Hex(0xb0b0c0), cx - 12, top, cx + 12, top + 40, 1.2);
}

// Irregular rocks, lit from the top-left.
void Rock(cairo_t* cr, double cx, double cy, double r, uint32_t seed) {
  draw::Rng rng(seed);
  const int n = 11;
  for (int i = 0; i < n; ++i) {
    // Eleven corners at even angles with radii between 72% and 100% of r. Because the angles
    // always advance, the outline cannot cross itself.
    const double a = 2 * draw::kPi * i / n, rr = r * rng.Uniform(0.72, 1.0);
    cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.85);
  }
  cairo_close_path(cr);
  draw::ShadedFill(cr, Hex(0x5a4a50), cx - r, cy - r, cx + r, cy + r, 1.3);
  for (int i = 0; i < 3; ++i) {
    const double px = cx + rng.Uniform(-0.5, 0.4) * r, py = cy + rng.Uniform(-0.4, 0.4) * r;
    const double pr = r * rng.Uniform(0.1, 0.2);
    cairo_arc(cr, px, py, pr, 0, 2 * draw::kPi);
    draw::Set(cr, Hex(0x2a2228, 0.7));
    cairo_fill(cr);
  }
}

void PaintMeteors(cairo_t* cr, const LayerSpec& s, int image) {
  // Every image gets its own scatter. No wrapping is needed, as the positions below keep each rock
  // at least 4 pixels inside the picture.
  draw::Rng rng(s.seed * 7 + image);
  // Two rocks in the first image and one more in each that follows.
  const int n = 2 + image;
  for (int i = 0; i < n; ++i) {
    const double r = s.h * rng.Uniform(0.12, 0.3);
    const double x = rng.Uniform(r + 4, s.w - r - 4), y = rng.Uniform(r + 4, s.h - r - 4);
    Rock(cr, x, y, r, rng.Next());
  }
}

// A floating island: a grassy (or snowy) cap over a jagged rock underside with roots.
void PaintIsland(cairo_t* cr, const LayerSpec& s, int) {
  const Palette& p = *s.pal;
  const bool snow = s.pal == &kSnow;
  const Color rock = snow              ? Hex(0x6a7488)
                     : s.pal == &kWild ? Hex(0x6a4424)
                                       : draw::Mix(p.dark, p.mid, 0.6);
  const Color cap = snow ? Hex(0xe8f0ff) : s.pal == &kWild ? Hex(0x4a9a38) : p.accent;
  const double cx = s.w / 2.0, topY = s.h * 0.45, half = s.w * 0.42, deep = s.h - 4 - topY;
  draw::Rng rng(s.seed);
  // The underside, jagged, deepest a little right of the middle.
  std::vector<Pt2> under;
  for (int i = 0; i <= 12; ++i) {
    const double t = i / 12.0;
    // The power 0.8 pulls the peak of the sine to t = 0.42, which is 16% of the half-width to the
    // right of the centre.
    const double fall = std::pow(std::sin(draw::kPi * std::pow(t, 0.8)), 0.9);
    under.push_back({cx + half - 2 * half * t + rng.Uniform(-4, 4),
                     topY + 4 + fall * deep * rng.Uniform(0.75, 1.0)});
  }
  for (int r = 0; r < 5; ++r) {  // roots hanging from the rock
    // Every second point from 2 to 10. The roots start 4 pixels above the edge and are stroked
    // before the rock, which then hides where they begin.
    const Pt2& a = under[2 + r * 2];
    cairo_move_to(cr, a.x, a.y - 4);
    const double endX = a.x + rng.Uniform(-3, 3), endY = a.y + rng.Uniform(14, 26);
    cairo_curve_to(cr, a.x + 4, a.y + 8, a.x - 5, a.y + 14, endX, endY);
  }
  cairo_set_line_width(cr, 1.6);
  draw::Set(cr, draw::Darker(rock, 0.5));
  cairo_stroke(cr);
  cairo_move_to(cr, cx - half, topY);
  cairo_line_to(cr, cx + half, topY);
  for (const Pt2& q : under) cairo_line_to(cr, q.x, q.y);
  cairo_close_path(cr);
  draw::ShadedFill(cr, rock, cx - half, topY, cx + half, s.h, 1.4);
  for (int f = 0; f < 4; ++f) {  // darker facets on the shaded right
    // Points 1, 3, 5 and 7; since the list starts at the right-hand end, these lie mostly on the
    // shaded side.
    const Pt2& a = under[1 + f * 2];
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, a.x - 10, topY + 8);
    cairo_line_to(cr, a.x - 18, a.y - 6);
    cairo_close_path(cr);
    draw::Set(cr, draw::Darker(rock, 0.7));
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - half - 3, topY + 3);
  cairo_curve_to(cr, cx - half * 0.5, topY - 9, cx + half * 0.5, topY - 9, cx + half + 3, topY + 3);
  cairo_curve_to(cr, cx + half * 0.4, topY + 9, cx - half * 0.4, topY + 9, cx - half - 3, topY + 3);
  draw::ShadedFill(cr, cap, cx - half, topY - 9, cx + half, topY + 9, 1.2);
  Palette trees = p;
  for (int i = 0; i < 3; ++i) {
    // At most 40% of the picture's height, which fits the space above the cap: in a picture 200
    // tall there are 86 pixels and the tallest tree is 80.
    const double x = cx + rng.Uniform(-0.6, 0.6) * half, size = s.h * rng.Uniform(0.3, 0.4);
    cairo_save(cr);
    cairo_translate(cr, x, 0);
    if (snow)
      Pine(cr, topY - 4, size, Hex(0x1f4a4a));
    else
      BroadTree(cr, topY - 4, size, trees, rng.Next());
    cairo_restore(cr);
  }
}

// An astronaut drifting, tumbling slightly.
void PaintSpaceman(cairo_t* cr, const LayerSpec& s, int) {
  cairo_save(cr);
  cairo_translate(cr, s.w / 2.0, s.h / 2.0);
  cairo_rotate(cr, -0.5);
  const Color suit = Hex(0xe8e8f0);
  cairo_rectangle(cr, -20, -10, 10, 26);  // backpack
  draw::ShadedFill(cr, Hex(0x9090a0), -20, -10, -10, 16, 1);
  // Both sides go into one path. Mirroring the y of the hands as well puts one arm up and the
  // other down, which gives the tumbling pose.
  for (int side = -1; side <= 1; side += 2) {  // arms and legs
    cairo_move_to(cr, side * 8, -4);
    cairo_line_to(cr, side * 22, side * 6 - 4);
    cairo_move_to(cr, side * 4, 16);
    cairo_line_to(cr, side * 9, 36);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 8);
  draw::Set(cr, draw::Darker(suit, 0.45));
  // The same path is stroked twice, 8 wide in the dark colour and then 6 wide in the suit colour,
  // leaving an outline one pixel wide. The preserving call keeps the path for the second stroke.
  // The body comes later and covers the joints.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 6);
  draw::Set(cr, suit);
  cairo_stroke(cr);
  cairo_rectangle(cr, -10, -10, 20, 28);
  draw::ShadedFill(cr, suit, -10, -10, 10, 18, 1.2);
  cairo_arc(cr, 0, -18, 11, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, suit, -11, -29, 11, -7, 1.2);
  cairo_arc(cr, 2, -18, 7, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, Hex(0x2a5a90), -5, -25, 9, -11, 0.8);
  cairo_restore(cr);
}

// The flying saucer; also the one that crosses the level-select map, so it fills its picture.
void PaintUfo(cairo_t* cr, const LayerSpec& s, int) {
  const double cx = s.w / 2.0;
  draw::Glow(cr, cx, 33, 20, Hex(0xc0ffd0, 0.6), Hex(0x70ff90, 0.2));
  cairo_save(cr);
  cairo_translate(cr, cx, 14);
  cairo_scale(cr, 1, 0.85);
  cairo_arc(cr, 0, 0, 14, draw::kPi, 2 * draw::kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
  draw::ShadedFill(cr, Hex(0x90e0f0), cx - 14, 2, cx + 14, 14, 1.2);
  cairo_save(cr);
  cairo_translate(cr, cx, 20);
  cairo_scale(cr, 1, 0.24);
  cairo_arc(cr, 0, 0, 44, 0, 2 * draw::kPi);
  cairo_restore(cr);
  draw::ShadedFill(cr, Hex(0xa0a0b0), cx - 44, 9, cx + 44, 31, 1.4);
  for (int i = -3; i <= 3; ++i) {
    cairo_arc(cr, cx + i * 11, 21 + std::fabs(i) * -0.4, 2, 0, 2 * draw::kPi);
    // For negative odd i the remainder is -1, which still counts as true, so the colours alternate
    // evenly on both sides of the centre.
    draw::Set(cr, i % 2 ? Hex(0xffd040) : Hex(0xff5050));
    cairo_fill(cr);
  }
}

// A far spiked buoy of a minefield: small, cool grey with a dim cyan light, so that no player
// takes it for the red and yellow mines that fly at the ship.
void Mine(cairo_t* cr, double cx, double cy, double r) {
  // Eight spikes from 0.9 to 1.3 times the radius. Their roots lie inside the ball, which is drawn
  // afterwards and hides them.
  for (int i = 0; i < 8; ++i) {
    const double a = i * draw::kPi / 4 + 0.2;
    cairo_move_to(cr, cx + std::cos(a - 0.18) * r * 0.9, cy + std::sin(a - 0.18) * r * 0.9);
    cairo_line_to(cr, cx + std::cos(a) * r * 1.3, cy + std::sin(a) * r * 1.3);
    cairo_line_to(cr, cx + std::cos(a + 0.18) * r * 0.9, cy + std::sin(a + 0.18) * r * 0.9);
    cairo_close_path(cr);
  }
  draw::ShadedFill(cr, Hex(0x3a4658), cx - r * 1.3, cy - r * 1.3, cx + r * 1.3, cy + r * 1.3, 1);
  cairo_arc(cr, cx, cy, r, 0, 2 * draw::kPi);
  draw::ShadedFill(cr, Hex(0x566478), cx - r, cy - r, cx + r, cy + r, 1.3);
  draw::Glow(cr, cx, cy, r * 0.35, Hex(0x90e0f0, 0.7), Hex(0x3090b0, 0.3));
}

// Far minefields: fewer and smaller buoys than a near one would hold, pushed further back.
void PaintMines(cairo_t* cr, const LayerSpec& s, int image) {
  draw::Rng rng(s.seed * 3 + image);
  const int n = s.variant == 0 ? 2 : 1;
  for (int i = 0; i < n; ++i) {
    const double r = s.h * rng.Uniform(0.08, 0.12);
    // Each buoy stays near the middle of its own slot: with two in 220 pixels, around 55 and 165,
    // at most 16.5 to either side, so they cannot collide.
    const double x = (i + 0.5) * s.w / n + rng.Uniform(-0.15, 0.15) * s.w / n;
    // The margin of 1.5 r plus 2 is more than the spikes' reach of 1.3 r, so none is cut off at
    // the top or bottom.
    Mine(cr, x, rng.Uniform(r * 1.5 + 2, s.h - r * 1.5 - 2), r);
  }
}

// Pushes a silhouette back into the distance: its colours move towards the sky behind and
// lose contrast, its shape stays.
void Distant(cairo_surface_t* img, const LayerSpec& s) {
  // Strength of the veil: 40% for the nearest, 62.5% at far 0.5 and 78% at 0.85.
  const double k = 0.4 + 0.45 * s.far;
  const Color space = kSpace.haze;  // silhouettes float in the space levels
  cairo_t* cr = cairo_create(img);
  // Paints only where the picture already has something and leaves its alpha alone, so the space
  // around the silhouette stays clear and soft edges stay soft.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  draw::Set(cr, {space.r, space.g, space.b, k});
  cairo_paint(cr);
  cairo_destroy(cr);
}

using VectorFn = void (*)(cairo_t*, const LayerSpec&, int);

struct Painter {
  Kind kind;
  VectorFn vector;  // silhouettes drawn with vector shapes; null for the strip painters
};

// Looked up by kind in PaintLayer. A kind that its switch does not handle needs a row here, or its
// pictures come out with nothing painted on them.
const Painter kVectorPainters[] = {
    {Kind::kShip, PaintShip},      {Kind::kBeam, PaintBeam},     {Kind::kLaunch, PaintLaunch},
    {Kind::kMeteor, PaintMeteors}, {Kind::kIsland, PaintIsland}, {Kind::kSpaceman, PaintSpaceman},
    {Kind::kUfo, PaintUfo},        {Kind::kMine, PaintMines},
};

// Makes one piece of a layer; image counts from 0. The caller owns the returned surface on every
// path.
cairo_surface_t* PaintLayer(const LayerSpec& s, int image) {
  switch (s.kind) {
    case Kind::kCloud:
      return PaintClouds(s, image);
    case Kind::kTrees:
      return PaintTrees(s, image);
    case Kind::kMesa:
    case Kind::kPeaks:
    case Kind::kSnowHills:
    case Kind::kCandy:
    case Kind::kCanopy:
      return PaintStrip(s, image);
    default:
      break;
  }
  for (const Painter& p : kVectorPainters)
    if (p.kind == s.kind) {
      draw::Canvas canvas(s.w, s.h, 2);
      p.vector(canvas.cr(), s, image);
      cairo_surface_t* img = canvas.Finish();
      // The saucer keeps its full colours; the other vector silhouettes are veiled after drawing,
      // so their painters need not deal with distance.
      if (s.kind != Kind::kUfo) Distant(img, s);
      return img;
    }
  return draw::NewSurface(s.w, s.h);
}

}  // namespace

void GenLayers(Out& out) {
  for (const LayerSpec& s : kLayers)
    for (int k = 0; k < Picture(s.pic).count1; ++k) {
      cairo_surface_t* img = PaintLayer(s, k);
      out.Png(s.pic, k + 1, img);
      cairo_surface_destroy(img);
    }
}

QEX_FAMILY("layers", GenLayers);

}  // namespace gen
