// Walkable terrain: floors (16- and 32-bit variants), bridges, big bridges and the girder.
//
// Numbering, by world:
//   floor      1-2 CLAY-ROCK, 3-4 WILD-CLAY, 5-6 SNOW-CLAY, 7-8 ODD-CLAY
//              (odd numbers 256x96 rolling ground, even numbers 128x96 with buried stones)
//   bridge     style 1 CLAY-ROCK planks on iron, 2 CLAY-ROCK iron truss, 3 WILD-CLAY rope and
//              planks, 4 WILD-CLAY log, 5 SNOW-CLAY frozen planks, 6 ODD-CLAY wafer;
//              piece 1 the left end, 2 the middle (repeat it), 3 the right end; 64x72 each
//   bigbridge  1 CLAY-ROCK stone viaduct, 2 CLAY-ROCK iron truss, 3 WILD-CLAY timber trestle,
//              4 SNOW-CLAY ice arch, 5 ODD-CLAY candy arch; 384x160
//   girder     1 a painted steel lattice girder, 256x24 (any world)
//
// How the pieces join. Floors stand on their bottom-left handle and are 96 px tall; their
// surface meets both side edges 24 px below the top (72 px above the handle), and their
// textures repeat every 128 px, so floors of one world placed edge to edge at the same y form
// one seamless ground. Bridge pieces stand on their bottom-centre handle with the deck's top
// 67 px above it; the game tests bridges 5 px higher, so a bridge placed at a floor's y walks
// at the floor's height (pieces 64 px apart). Nothing of a bridge rises above its deck, so the
// walker never catches on it. A big bridge's deck top is 156 px above its bottom-centre handle:
// placed 84 px below the floors' handle line it runs level with them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../registry.h"
#include "scenery_kit.h"

namespace scen {
namespace {

// Where a piece may differ from its neighbours: 0 within `zone` px of either side edge, 1 in
// the middle.
double Window(double x, double w, double zone) {
  return draw::Smooth(zone, zone * 2.2, x) * draw::Smooth(w - zone, w - zone * 2.2, x);
}

// ---- floors ----

struct FloorDef {
  World world;
  int w;
  bool stones;
};
const FloorDef kFloors[8] = {{kClay, 256, false}, {kClay, 128, true},  {kWild, 256, false},
                             {kWild, 128, true},  {kSnow, 256, false}, {kSnow, 128, true},
                             {kOdd, 256, false},  {kOdd, 128, true}};
constexpr int kFloorH = 96;

StoneLook FloorStone(World w) {
  StoneLook k = TerrainStone(w);
  k.cover = 0;
  k.strataTilt = 0;
  k.wrap.x = kJoinPeriod;
  return k;
}

void Floor(gen::Out& out, const GPicture& e, int n) {
  const FloorDef& f = kFloors[n - 1];
  const uint32_t own = 300 + n;
  // The smooth surface line: level at the edges, rolling or rising a little in between.
  auto line = [&](double x) {
    const double roll = (draw::Fbm(x / 60, 0.5, 2, own) - 0.5) * (f.stones ? 10 : 22);
    return kSurfaceTop + roll * Window(x, f.w, 14);
  };
  auto top = [&](double x) { return line(x) - SurfaceDetail(f.world, x); };
  auto path = [&](cairo_t* cr) {
    cairo_move_to(cr, 0, kFloorH);
    for (double x = 0; x <= f.w; x += 0.5) cairo_line_to(cr, x, top(x));
    cairo_line_to(cr, f.w, kFloorH);
    cairo_close_path(cr);
  };
  Relief rel;
  rel.bevel = 4, rel.bump = 1.0, rel.grain = 6, rel.seed = 90 + f.world;
  rel.open = kOpenLeft | kOpenRight | kOpenBottom;
  rel.wrap.x = kJoinPeriod;
  const StoneLook look = FloorStone(f.world);
  Pic pic(f.w, kFloorH);
  pic.Layer(path, rel, [&](const Sample& s) { return GroundAt(look, s, s.y - line(s.x)); });
  if (f.stones) {  // stones buried in the ground, away from the joins
    draw::Rng rng(own);
    for (int i = 0; i < 3; ++i) {
      const double cx = 30 + i * 34 + rng.Uniform(-6, 6), cy = rng.Uniform(52, 78);
      const double rx = rng.Uniform(7, 12), ry = rx * rng.Uniform(0.6, 0.8);
      const auto pts = BlobPoints(cx, cy, rx, ry, 9, 0.15, rng.Next(), 0.3);
      Relief r2;
      r2.bevel = rx * 0.6, r2.seed = rng.Next();
      StoneLook k = TerrainStone(f.world);
      k.cover = 0, k.lift = -0.12, k.seed = r2.seed;
      pic.Layer([&](cairo_t* cr) { ClosedPath(cr, pts, f.world != kClay); }, r2, Stone(k), 1.1);
    }
  }
  Write(out, e, n, 1, pic.Finish());
}

// ---- bridges ----

constexpr int kPieceW = 64, kPieceH = 72;
constexpr double kDeckTop = 5;  // 67 px above the handle

enum class Piece { kLeft, kMiddle, kRight };

// One piece being drawn: the end pieces are drawn as left ends, mirrored for the right.
struct Bridge {
  Pic& pic;
  Piece piece;
  int open() const {
    switch (piece) {
      case Piece::kLeft:
        return kOpenRight;
      case Piece::kRight:
        return kOpenLeft;
      default:
        return kOpenLeft | kOpenRight;
    }
  }
  bool end() const { return piece != Piece::kMiddle; }
  // x of a left-end feature in the picture (mirrored for the right end).
  double X(double x) const { return piece == Piece::kRight ? kPieceW - x : x; }
  // A path in left-end coordinates, mirrored for the right end.
  PathFn Mirrored(const PathFn& path) const {
    return [this, path](cairo_t* cr) {
      cairo_save(cr);
      if (piece == Piece::kRight) kit::MirrorX(cr, kPieceW);
      path(cr);
      cairo_restore(cr);
    };
  }
  // The deck band from y0 to y1 across the piece; at an end it stops `inset` px short of the
  // outer edge.
  void Deck(double y0, double y1, const Material& m, double inset = 2, double bevel = 3) {
    const double x0 = piece == Piece::kLeft ? inset : -2;
    const double x1 = piece == Piece::kRight ? kPieceW - inset : kPieceW + 2;
    Relief r;
    r.bevel = bevel, r.open = open(), r.bump = 0.5, r.grain = 5;
    r.wrap.x = kPieceW;
    pic.Layer([=](cairo_t* cr) { cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0); }, r, m);
  }
  void Part(const PathFn& path, const Material& m, double bevel = 2.5, double outline = 1.3) {
    Relief r;
    r.bevel = bevel;
    pic.Layer(Mirrored(path), r, m, outline);
  }
};

// Seams between planks every 8 px (so they line up across pieces).
void Seams(cairo_t* cr, double y0, double y1, Color c) {
  for (int x = 0; x <= kPieceW; x += 8) {
    cairo_move_to(cr, x, y0 + 0.8);
    cairo_line_to(cr, x, y1 - 0.8);
  }
  kit::Line(cr, c, 0.8);
}

void Post(Bridge& b, double x, double w, const Material& m, double top = kDeckTop) {
  b.Part([=](cairo_t* cr) { kit::RoundRect(cr, x, top, w, kPieceH - top, 1.5); }, m);
}

const Color kRust = Hex(0x8c3a22), kSteel = Hex(0x6a6a78);

WoodLook Planks(Color dark, Color mid, Color light) {
  WoodLook k;
  k.dark = dark, k.mid = mid, k.light = light, k.wrap.x = kPieceW;
  return k;
}

// 1: weathered planks on a riveted iron beam, iron posts at the ends.
void PlanksOnIron(Bridge& b) {
  if (b.end()) {
    Post(b, 5, 9, Metal(kRust, 3));
    b.Part(
        [](cairo_t* cr) {
          kit::Poly(cr, {{13, 52}, {16, 56}, {48, 17}, {42, 17}});
        },
        Metal(kRust, 4), 1.5);
  }
  b.Deck(kDeckTop + 7, kDeckTop + 13, Metal(kRust, 5), 3);
  b.Deck(kDeckTop, kDeckTop + 7, Wood(Planks(Hex(0x5a3a24), Hex(0x9a7048), Hex(0xc8a070))));
  Seams(b.pic.cr(), kDeckTop, kDeckTop + 7, Hex(0x3a2414, 0.8));
  for (int x = 4; x < kPieceW; x += 16) {  // rivets along the beam
    kit::Ellipse(b.pic.cr(), x, kDeckTop + 10, 1.1, 1.1);
    kit::Flat(b.pic.cr(), Hex(0xd08050));
  }
}

// 2: a steel deck on a Warren truss; the ends stand on a pier.
void Truss(Bridge& b) {
  const double y0 = kDeckTop + 6, y1 = 40;
  const double start = b.end() ? 6 : 0;  // the end post stands in from the outer edge
  Relief r;
  r.bevel = 1.5, r.open = b.open();
  b.pic.Layer(b.Mirrored([=](cairo_t* cr) {
    Beams(cr,
          {{{start, y1}, {kPieceW + 4, y1}},
           {{start, y1}, {32, y0}},
           {{32, y0}, {64, y1}},
           {{start, y0}, {start, y1}},
           {{32, y0}, {32, y1}},
           {{64, y0}, {64, y1}}},
          4);
  }),
              r, Metal(kRust, 7), 1.0);
  if (b.end()) Post(b, 2, 12, Stone(TerrainStone(kClay)), y1 - 4);
  b.Deck(kDeckTop, y0, Metal(kSteel, 8), 2);
  cairo_t* cr = b.pic.cr();
  for (int x = 4; x < kPieceW; x += 8) {
    kit::Ellipse(cr, x, kDeckTop + 3, 0.9, 0.9);
    kit::Flat(cr, Hex(0xb0b0c0));
  }
}

// 3: planks lashed with rope, rope swags hanging under them, stakes at the ends.
void RopeBridge(Bridge& b) {
  cairo_t* cr = b.pic.cr();
  const Color rope = Hex(0xb89458);
  if (b.end()) {
    Post(b, 6, 8, Wood([] {
           WoodLook k = Planks(Hex(0x3a2614), Hex(0x6a4424), Hex(0x9a6a3a));
           k.vertical = true;
           return k;
         }()));
  }
  // The swag: one sag per piece, meeting at the joins.
  const double x0 = b.piece == Piece::kLeft ? 14 : 0, x1 = b.piece == Piece::kRight ? 50 : 64;
  cairo_move_to(cr, x0, kDeckTop + 8);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, kDeckTop + 20, x0 + (x1 - x0) * 0.7, kDeckTop + 20, x1,
                 kDeckTop + 8);
  kit::Line(cr, draw::Darker(rope, 0.45), 2.6);
  cairo_move_to(cr, x0, kDeckTop + 8);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, kDeckTop + 20, x0 + (x1 - x0) * 0.7, kDeckTop + 20, x1,
                 kDeckTop + 8);
  kit::Line(cr, rope, 1.4);
  b.Deck(kDeckTop, kDeckTop + 7, Wood(Planks(Hex(0x4a3018), Hex(0x8a5a30), Hex(0xb8844c))));
  Seams(cr, kDeckTop, kDeckTop + 7, Hex(0x2a1a0c, 0.9));
  for (int x = 4; x < kPieceW; x += 16) {  // lashings
    cairo_move_to(cr, x, kDeckTop + 1), cairo_line_to(cr, x + 1, kDeckTop + 6.5);
    kit::Line(cr, rope, 1.3);
  }
}

// 4: one great log, moss on top, the cut end showing its rings at each end of the bridge.
void LogBridge(Bridge& b) {
  const double y0 = kDeckTop, y1 = kDeckTop + 16;
  WoodLook bark = Planks(Hex(0x2a1a0e), Hex(0x5a3a20), Hex(0x8a6038));
  bark.grainPx = 2.4;
  Relief r;
  r.bevel = 7, r.open = b.open(), r.bump = 1.2, r.grain = 3, r.wrap.x = kPieceW;
  const double inset = b.end() ? 8 : -2;
  b.pic.Layer(
      b.Mirrored(
          [=](cairo_t* cr) { cairo_rectangle(cr, inset, y0, kPieceW + 4 - inset, y1 - y0); }),
      r, [&](const Sample& s) {
        Color c = WoodAt(bark, s);
        // Moss along the top of the log.
        const double moss = draw::Smooth(y0 + 4 + 2 * draw::Noise(s.x / 5, 1, 3), y0 + 1.5, s.y);
        return draw::Mix(c, Ramp({Hex(0x1f4a22), Hex(0x4a8a30), Hex(0x7ab848)}, s.light), moss);
      });
  if (b.end()) {
    b.Part([=](cairo_t* cr) { kit::Ellipse(cr, inset + 1, (y0 + y1) / 2, 5, (y1 - y0) / 2); },
           [](const Sample& s) {
             const double ring = std::sin(std::hypot((s.x - 9) * 1.6, s.y - 13) * 2.2);
             return Ramp({Hex(0x8a6038), Hex(0xc89860), Hex(0xe8c088)}, s.light * 0.8 + ring * 0.1);
           },
           2);
    Post(b, 10, 10, Wood(bark), y1 - 2);
  }
}

// 5: planks under snow, icicles under them, posts with snow caps.
void FrozenBridge(Bridge& b) {
  cairo_t* cr = b.pic.cr();
  if (b.end()) Post(b, 6, 9, Wood(Planks(Hex(0x3a3850), Hex(0x6a6478), Hex(0x9a94a8))));
  // Icicles at fixed places so they line up with the pieces' joins.
  const double xs[5] = {6, 17, 30, 41, 55};
  for (int i = 0; i < 5; ++i) {
    const double x = xs[i], len = 7 + (i * 7) % 11;
    const double outer = b.piece == Piece::kRight ? kPieceW - x : x;
    if (b.end() && outer < 16) continue;  // the post stands there
    Relief r;
    r.bevel = 1.5;
    b.pic.Layer(
        [=](cairo_t* c) {
          kit::Poly(
              c, {{x - 2.6, kDeckTop + 8}, {x + 2.6, kDeckTop + 8}, {x + 0.3, kDeckTop + 8 + len}});
        },
        r, Ice(5 + i), 0.9);
  }
  b.Deck(kDeckTop + 2, kDeckTop + 9, Wood(Planks(Hex(0x3a3850), Hex(0x6a6478), Hex(0x9a94a8))));
  Seams(cr, kDeckTop + 2, kDeckTop + 9, Hex(0x20203a, 0.8));
  b.Deck(
      kDeckTop, kDeckTop + 3.2,
      [](const Sample& s) {  // the snow on the deck
        return Ramp({Hex(0x98b0e0), Hex(0xdce8fa), Hex(0xffffff)}, s.light);
      },
      1, 1.5);
}

// 6: a wafer deck with pink icing, candy-cane posts at the ends.
void WaferBridge(Bridge& b) {
  cairo_t* cr = b.pic.cr();
  if (b.end()) {
    b.Part([](cairo_t* c) { kit::RoundRect(c, 5, kDeckTop, 9, kPieceH - kDeckTop, 4.5); },
           [](const Sample& s) {
             const bool red = std::fmod(s.y * 0.7 + s.x * 0.7 + 100, 8) < 4;
             return Ramp({Hex(0x802040), red ? Hex(0xe03060) : Hex(0xfff0f0), Hex(0xffffff)},
                         s.light * 0.9);
           },
           4);
  }
  b.Deck(kDeckTop + 2, kDeckTop + 12, [](const Sample& s) {
    Color c = Ramp({Hex(0x8a5020), Hex(0xd89850), Hex(0xf0c878), Hex(0xfff0c0)}, s.light);
    const double gx = std::fabs(std::fmod(s.x + 64, 6) - 3),
                 gy = std::fabs(std::fmod(s.y, 5) - 2.5);
    return draw::Mix(c, draw::Darker(c, 0.7), draw::Smooth(1.0, 0.3, std::min(gx, gy)));
  });
  // Icing along the top with drips that meet at the joins.
  const bool leftEnd = b.piece == Piece::kLeft, rightEnd = b.piece == Piece::kRight;
  Relief r;
  r.bevel = 2, r.open = b.open();
  b.pic.Layer(
      [=](cairo_t* c) {
        const double x0 = leftEnd ? 1 : -2, x1 = rightEnd ? kPieceW - 1 : kPieceW + 2;
        cairo_move_to(c, x0, kDeckTop);
        cairo_line_to(c, x1, kDeckTop);
        for (double x = x1; x >= x0; x -= 1) {
          const double drip = std::pow(std::max(0.0, std::sin(2 * draw::kPi * x / 16)), 8);
          cairo_line_to(c, x, kDeckTop + 3 + 6 * drip);
        }
        cairo_close_path(c);
      },
      r, Lit(Hex(0xf080b0)), 1.2);
  (void)cr;
}

using BridgeFn = void (*)(Bridge&);
const BridgeFn kBridges[6] = {PlanksOnIron, Truss,        RopeBridge,
                              LogBridge,    FrozenBridge, WaferBridge};

// ---- big bridges ----

constexpr int kBigW = 384, kBigH = 160;
constexpr double kBigDeck = 4;

void StoneViaduct(Pic& pic) {
  StoneLook k = TerrainStone(kClay);
  k.strata = 0.3;
  Relief r;
  r.bevel = 5, r.bump = 0.8;
  pic.Layer(
      [](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 2, kBigDeck, kBigW - 4, kBigH - kBigDeck);
        for (int i = 0; i < 3; ++i) {  // three arches over the gap
          const double x0 = 34 + i * 112, x1 = x0 + 92;
          cairo_move_to(cr, x0, kBigH + 1);
          cairo_line_to(cr, x0, 80);
          cairo_curve_to(cr, x0, 30, x1, 30, x1, 80);
          cairo_line_to(cr, x1, kBigH + 1);
          cairo_close_path(cr);
        }
      },
      r, Masonry(k, 24, 12));
  Relief cap;
  cap.bevel = 3;
  StoneLook top = k;
  top.lift = 0.08;
  pic.Layer([](cairo_t* cr) { cairo_rectangle(cr, 1, kBigDeck, kBigW - 2, 10); }, cap,
            Masonry(top, 32, 10));
}

void BigTruss(Pic& pic) {
  Relief r;
  r.bevel = 1.6;
  const double y0 = kBigDeck + 13, y1 = 92;
  pic.Layer(
      [=](cairo_t* cr) {
        // A Pratt truss: chords, posts, and diagonals leaning in towards the middle.
        const double x0 = 28, x1 = kBigW - 28, panel = (x1 - x0) / 8;
        std::vector<Seg> m = {{{x0, y1}, {x1, y1}}, {{x0, y0}, {x1, y0}}};
        for (int i = 0; i <= 8; ++i) {
          const double x = x0 + i * panel;
          m.push_back({{x, y0}, {x, y1}});
          if (i < 4) m.push_back({{x, y0}, {x + panel, y1}});
          if (i >= 4 && i < 8) m.push_back({{x, y1}, {x + panel, y0}});
        }
        Beams(cr, m, 5);
      },
      r, Metal(kRust, 11), 1.1);
  StoneLook k = TerrainStone(kClay);
  Relief p;
  p.bevel = 6, p.bump = 1;
  for (double x : {8.0, kBigW - 48.0})  // stone piers under the ends
    pic.Layer(
        [=](cairo_t* cr) {
          kit::Poly(cr, {{x, 90}, {x + 40, 90}, {x + 44, kBigH}, {x - 4, kBigH}});
        },
        p, Masonry(k, 20, 12));
  pic.Layer([](cairo_t* cr) { cairo_rectangle(cr, 2, kBigDeck, kBigW - 4, 11); }, Relief{},
            Metal(kSteel, 12));
}

void Trestle(Pic& pic) {
  WoodLook wood;
  wood.dark = Hex(0x3a2614), wood.mid = Hex(0x6a4424), wood.light = Hex(0x9a6a3a),
  wood.vertical = true;
  Relief r;
  r.bevel = 2;
  pic.Layer(
      [](cairo_t* cr) {
        std::vector<Seg> m;
        for (int i = 0; i < 6; ++i) {  // bents: two legs, with an X between bents
          const double x = 24 + i * 67;
          m.push_back({{x, kBigDeck + 8}, {x - 8, kBigH - 2.5}});
          m.push_back({{x, kBigDeck + 8}, {x + 8, kBigH - 2.5}});
          if (i < 5) {
            m.push_back({{x, 30}, {x + 67, 90}});
            m.push_back({{x + 67, 30}, {x, 90}});
            m.push_back({{x, 90}, {x + 67, 90}});
          }
        }
        Beams(cr, m, 5);
      },
      r, Wood(wood), 1.1);
  // Vines hanging from the deck.
  cairo_t* cr = pic.cr();
  for (int i = 0; i < 7; ++i) {
    const double x = 40 + i * 50, len = 30 + (i * 23) % 40;
    cairo_move_to(cr, x, kBigDeck + 12);
    cairo_curve_to(cr, x + 6, kBigDeck + 12 + len * 0.4, x - 5, kBigDeck + 12 + len * 0.7, x + 2,
                   kBigDeck + 12 + len);
    kit::Line(cr, Hex(0x1f4a22), 3);
    cairo_move_to(cr, x, kBigDeck + 12);
    cairo_curve_to(cr, x + 6, kBigDeck + 12 + len * 0.4, x - 5, kBigDeck + 12 + len * 0.7, x + 2,
                   kBigDeck + 12 + len);
    kit::Line(cr, Hex(0x5a9a38), 1.5);
  }
  WoodLook deck = wood;
  deck.vertical = false;
  Relief d;
  d.bevel = 3;
  pic.Layer([](cairo_t* cr) { cairo_rectangle(cr, 2, kBigDeck, kBigW - 4, 12); }, d, Wood(deck));
  cairo_set_source_rgba(cr, 0.1, 0.06, 0.03, 0.8);
  for (int x = 10; x < kBigW; x += 10)
    cairo_move_to(cr, x, kBigDeck + 1), cairo_line_to(cr, x, kBigDeck + 11);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// The y of a cubic curve (p0 .. p3, x rising or falling steadily) at x.
double CurveY(double x, const Pt (&p)[4]) {
  auto at = [](double t, double a, double b, double c, double d) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
  };
  const bool rising = p[3].x > p[0].x;
  double lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    ((at(mid, p[0].x, p[1].x, p[2].x, p[3].x) < x) == rising ? lo : hi) = mid;
  }
  return at(lo, p[0].y, p[1].y, p[2].y, p[3].y);
}

void CurveTo(cairo_t* cr, const Pt (&p)[4]) {
  cairo_curve_to(cr, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
}

const Pt kIceOpening[4] = {{kBigW - 60, kBigH}, {kBigW - 70, 40}, {70, 40}, {60, kBigH}};

void IceArch(Pic& pic) {
  Relief r;
  r.bevel = 10, r.bump = 1.5, r.grain = 10;
  pic.Layer(
      [](cairo_t* cr) {
        cairo_move_to(cr, 2, kBigDeck);
        cairo_line_to(cr, kBigW - 2, kBigDeck);
        cairo_line_to(cr, kBigW - 8, kBigH);
        cairo_line_to(cr, kBigW - 60, kBigH);
        CurveTo(cr, kIceOpening);
        cairo_line_to(cr, 8, kBigH);
        cairo_close_path(cr);
      },
      r, Ice(21));
  // Icicles under the arch and snow on the deck.
  for (int i = 0; i < 9; ++i) {
    const double x = 90 + i * 25, y = CurveY(x, kIceOpening) - 1, len = 10 + (i * 13) % 18;
    Relief ir;
    ir.bevel = 2;
    pic.Layer(
        [=](cairo_t* cr) {
          kit::Poly(cr, {{x - 4, y - 3}, {x + 4, y - 3}, {x, y + len}});
        },
        ir, Ice(30 + i), 1);
  }
  Relief s;
  s.bevel = 3;
  pic.Layer(
      [](cairo_t* cr) {
        cairo_move_to(cr, 1.5, kBigDeck + 1);
        for (double x = 1.5; x <= kBigW - 1.5; x += 4)
          cairo_line_to(cr, x, kBigDeck - 0.6 * std::fabs(std::sin(x / 19)));
        for (double x = kBigW - 1.5; x >= 1.5; x -= 4)
          cairo_line_to(cr, x, kBigDeck + 9 + 3 * std::sin(x / 13));
        cairo_close_path(cr);
      },
      s,
      [](const Sample& sm) {
        return Ramp({Hex(0x98b0e0), Hex(0xdce8fa), Hex(0xffffff)}, sm.light);
      });
}

const Pt kCandyOuter[4] = {{20, kBigH}, {20, -44}, {kBigW - 20, -44}, {kBigW - 20, kBigH}};

void CandyArch(Pic& pic) {
  Relief r;
  r.bevel = 9;
  pic.Layer(
      [](cairo_t* cr) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, 20, kBigH);
        CurveTo(cr, kCandyOuter);
        cairo_line_to(cr, kBigW - 48, kBigH);
        cairo_curve_to(cr, kBigW - 48, -6, 48, -6, 48, kBigH);
        cairo_close_path(cr);
      },
      r, [](const Sample& s) {  // candy-cane stripes around the arch
        const bool red = std::fmod(s.x * 0.5 - s.y * 0.6 + 400, 18) < 9;
        return Ramp({Hex(0x602050), red ? Hex(0x40d0c0) : Hex(0xfff0f8), Hex(0xffffff)},
                    s.light * 0.9);
      });
  // Lollipop sticks from the deck down to the arch near its ends.
  Relief st;
  st.bevel = 2;
  for (double x : {30.0, 58.0, 88.0, kBigW - 88.0, kBigW - 58.0, kBigW - 30.0}) {
    const double len = CurveY(x, kCandyOuter) + 6 - kBigDeck - 10;
    pic.Layer([=](cairo_t* cr) { kit::RoundRect(cr, x - 3, kBigDeck + 10, 6, len, 3); }, st,
              Lit(Hex(0xfff0f8), 0.55, 0.4));
  }
  Relief d;
  d.bevel = 4;
  pic.Layer([](cairo_t* cr) { kit::RoundRect(cr, 2, kBigDeck, kBigW - 4, 16, 5); }, d,
            [](const Sample& s) {
              Color c = Ramp({Hex(0x8a5020), Hex(0xd89850), Hex(0xf0c878), Hex(0xfff0c0)}, s.light);
              const double gx = std::fabs(std::fmod(s.x, 8) - 4),
                           gy = std::fabs(std::fmod(s.y, 6) - 3);
              return draw::Mix(c, draw::Darker(c, 0.7), draw::Smooth(1.0, 0.3, std::min(gx, gy)));
            });
  Relief ic;
  ic.bevel = 2;
  pic.Layer(
      [](cairo_t* cr) {
        cairo_move_to(cr, 3, kBigDeck);
        cairo_line_to(cr, kBigW - 3, kBigDeck);
        for (double x = kBigW - 3; x >= 3; x -= 1)
          cairo_line_to(cr, x, kBigDeck + 3 + 7 * std::pow(std::max(0.0, std::sin(x / 7.3)), 10));
        cairo_close_path(cr);
      },
      ic, Lit(Hex(0xf080b0)), 1.2);
}

using BigFn = void (*)(Pic&);
const BigFn kBigBridges[5] = {StoneViaduct, BigTruss, Trestle, IceArch, CandyArch};

// ---- girder ----

void Girder(Pic& pic) {
  const Color paint = Hex(0xb04a28);
  Relief r;
  r.bevel = 1.6;
  pic.Layer(
      [&](cairo_t* cr) {
        const double w = pic.w(), h = pic.h();
        std::vector<Seg> m = {{{3.5, 3.5}, {w - 3.5, 3.5}},
                              {{3.5, h - 3.5}, {w - 3.5, h - 3.5}},
                              {{3.5, 3.5}, {3.5, h - 3.5}},
                              {{w - 3.5, 3.5}, {w - 3.5, h - 3.5}}};
        for (double x = 3.5; x + 20 <= w; x += 20.8) {
          m.push_back({{x, 3.5}, {x + 10.4, h - 3.5}});
          m.push_back({{x + 10.4, h - 3.5}, {x + 20.8, 3.5}});
        }
        Beams(cr, m, 3.4);
        cairo_rectangle(cr, 1.5, 1, w - 3, 5);
        cairo_rectangle(cr, 1.5, h - 6, w - 3, 5);
      },
      r, Metal(paint, 13), 1.0);
  for (double x = 6; x < pic.w(); x += 10) {
    for (double y : {3.5, pic.h() - 3.5}) {
      kit::Ellipse(pic.cr(), x, y, 0.8, 0.8);
      kit::Flat(pic.cr(), Hex(0xf09070));
    }
  }
}

void GenTerrain(gen::Out& out) {
  const GPicture& floors = Picture(::Pic::kFloor);
  for (int n = 1; n <= CountN(floors); ++n) Floor(out, floors, n);

  const GPicture& bridges = Picture(::Pic::kBridge);
  for (int s = 1; s <= CountN(bridges); ++s)
    for (int p = 1; p <= CountM(bridges); ++p) {
      Pic pic(kPieceW, kPieceH);
      Bridge b{pic, p == 1 ? Piece::kLeft : p == 3 ? Piece::kRight : Piece::kMiddle};
      kBridges[std::min(s, 6) - 1](b);
      Write(out, bridges, s, p, pic.Finish());
    }

  const GPicture& big = Picture(::Pic::kBigbridge);
  for (int n = 1; n <= CountN(big); ++n) {
    Pic pic(kBigW, kBigH);
    kBigBridges[std::min(n, 5) - 1](pic);
    Write(out, big, n, 1, pic.Finish());
  }

  const GPicture& girder = Picture(::Pic::kGirder);
  for (int n = 1; n <= CountN(girder); ++n) {
    Pic pic(256, 24);
    Girder(pic);
    Write(out, girder, n, 1, pic.Finish());
  }
}

}  // namespace

QEX_FAMILY("terrain", GenTerrain);

}  // namespace scen
