// The guards of the lander levels and the hazards of the shooter levels:
// - the copter (60x50 cells): a cabin seen from the front on skids, with rocket pods on stub
//   wings; frames 0-4 tilt it from leaning into a flight to the left, through level (2), to
//   leaning right; its rotor (96x24 cells, hub at the middle of the bottom edge, which sits
//   16 px above the cabin's middle) turns a third of a blade pitch per frame;
// - the wall pods (83x85 cells): 1 hangs on a wall to its right and faces left, 2 is its
//   mirror; frames 0-4 open the armoured lids round the barrel, whose muzzle lies 24 px to the
//   side of the middle and 6 px above it, where the slug starts; the slug (38x30 cells) flies
//   left in frame 0 and right in frame 1, its glow trailing;
// - seven ice chunks, faceted: 1-3 large, 4-5 medium, 6-7 small; painted at half their
//   brightness, since the game draws them twice, the second time with light blending;
// - the rail gun (70x108, handle (35, 28) on the rail): a carriage hung from the rail with its
//   barrel pointing down, the muzzle 76 px below the rail;
// - the spiked mine and its fragment (the fragment's handle at the middle of its left edge,
//   its point to the right).
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;
using kit::Pt;

const Color kMetal = Hex(0xa0a0b0);
const Color kMetalDark = Hex(0x6a6a78);
const Color kGunmetal = Hex(0x45414f);
const Color kRust = Hex(0x8c3020);
const Color kAccent = Hex(0xffcf40);
const Color kGlass = Hex(0xd04028);
const Color kHot = Hex(0xff6a20);

void Bolt(cairo_t* cr, double x, double y, double r = 1.4) {
  kit::Ellipse(cr, x, y, r, r);
  kit::Shade(cr, kMetal, 0.6);
}

// ---------------------------------------------------------------------------------------------
// Copter.

// The cabin turns about the cell's middle.
void CopterFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double cabX = cell.MidX(), cabY = cell.MidY();
  cairo_translate(cr, cabX, cabY);
  cairo_rotate(cr, (frame - 2) * 8 * draw::kPi / 180);
  cairo_translate(cr, -cabX, -cabY);
  // Skids on struts.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cabX + side * 8, cabY + 10);
    cairo_line_to(cr, cabX + side * 13, cabY + 19);
  }
  kit::Line(cr, kGunmetal, 2.4);
  kit::RoundRect(cr, cabX - 20, cabY + 18, 40, 3.4, 1.7);
  kit::Shade(cr, kMetalDark, 1.0);
  // Stub wings with a rocket pod under each end.
  kit::RoundRect(cr, cabX - 25, cabY + 1, 50, 5, 2);
  kit::Shade(cr, kMetalDark, 1.2);
  for (double side : {-1.0, 1.0}) {
    kit::Ellipse(cr, cabX + side * 23, cabY + 7, 4.2, 5.5);
    kit::Shade(cr, kRust, 1.1);
    kit::Ellipse(cr, cabX + side * 23, cabY + 10.5, 2, 1.4);
    kit::Flat(cr, Hex(0x1a1418));
  }
  // The mast the rotor turns on.
  kit::RoundRect(cr, cabX - 2.5, cabY - 17, 5, 6, 1.5);
  kit::Shade(cr, kGunmetal, 1.0);
  // The cabin: a round hull with a rust band, the wide windscreen and a lamp under it.
  kit::Ellipse(cr, cabX, cabY - 1, 14, 13);
  kit::Shade(cr, kMetal, 1.5, true);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, cabX - 15, cabY + 5, 30, 3);
  kit::Flat(cr, kRust);
  cairo_restore(cr);
  kit::Ellipse(cr, cabX, cabY - 4, 9.5, 7);
  kit::Shade(cr, kGlass, 1.2);
  kit::Gloss(cr, cabX - 3.5, cabY - 7, 4, 2.2, 0.7);
  kit::Ellipse(cr, cabX, cabY + 9, 2, 1.6);
  kit::Flat(cr, kAccent);
}

constexpr double kHubY = 20;

// Three blades seen from a little above: each foreshortened by its turn; 40 degrees a frame.
void BladeFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double hubX = cell.MidX();
  // The blur of the turning disc (too faint to be solid).
  kit::Ellipse(cr, hubX, kHubY - 1, 46, 3.5);
  kit::Flat(cr, Color{0.75, 0.75, 0.8, 0.22});
  for (int b = 0; b < 3; ++b) {
    const double a = (frame * 40 + b * 120) * draw::kPi / 180;
    const double tx = hubX + 45 * std::cos(a), ty = kHubY - 1 - 3 * std::sin(a);
    const double w = 2.6 + 1.2 * std::fabs(std::sin(a));  // a blade seen flat is wider
    kit::Poly(
        cr,
        {{hubX, kHubY - w * 0.6}, {tx, ty - w * 0.4}, {tx, ty + w * 0.4}, {hubX, kHubY + w * 0.6}});
    kit::Shade(cr, kMetalDark, 0.9);
    kit::Ellipse(cr, tx, ty, 1.6, 1.2);
    kit::Flat(cr, kRust);
  }
  kit::RoundRect(cr, hubX - 2.5, kHubY, 5, cell.h - kHubY, 1);
  kit::Shade(cr, kGunmetal, 0.8);
  kit::Ellipse(cr, hubX, kHubY, 4.5, 3);
  kit::Shade(cr, kMetal, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Wall pods, drawn facing left (the wall on their right).

// The pod hangs about the cell's middle from a plate along its right edge.
void WallPlate(cairo_t* cr, const art::Cell& cell) {
  const double podX = cell.MidX(), podY = cell.MidY();
  kit::RoundRect(cr, cell.w - 22, 6, 20, cell.h - 12, 4);
  kit::Shade(cr, kGunmetal, 1.5);
  for (int i = 0; i < 4; ++i) Bolt(cr, cell.w - 12, 14 + i * 19);
  for (double y : {podY - 20, podY + 16}) {  // the arms the pod hangs on
    kit::RoundRect(cr, podX + 8, y, 26, 6, 2);
    kit::Shade(cr, kRust, 1.1);
  }
}

void PodFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  const double podX = cell.MidX(), podY = cell.MidY();
  const Pt muzzle{podX - 24, podY - 6};
  const double open = frame / 4.0;
  WallPlate(cr, cell);
  // The housing.
  kit::Ellipse(cr, podX + 4, podY, 25, 30);
  kit::Shade(cr, kMetal, 1.6, true);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, podX + 10, podY - 31, 4, 62);
  kit::Flat(cr, kRust);
  cairo_restore(cr);
  for (double dy : {-20.0, 20.0}) Bolt(cr, podX + 14, podY + dy);
  // Inside the lids: the dark bay, the barrel and its glow once the pod is open.
  const Pt bay{muzzle.x + 9, muzzle.y};
  kit::Ellipse(cr, bay.x, bay.y, 14, 14);
  kit::Flat(cr, Hex(0x1a1418));
  kit::RoundRect(cr, muzzle.x - 1, muzzle.y - 4.5, 20, 9, 2);
  kit::Shade(cr, kGunmetal, 1.2);
  kit::Ellipse(cr, muzzle.x, muzzle.y, 2.6, 4.2);
  kit::Flat(cr, draw::Mix(Hex(0x301010), kHot, open));
  if (open > 0) kit::Halo(cr, muzzle.x, muzzle.y, 4 + 8 * open, Hex(0xffb040), 0.5 * open);
  // The lids: the front of an armoured ball, parting like an eyelid above and below the barrel.
  const double gap = open * 8.5;
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_rectangle(cr, bay.x - 20, side < 0 ? bay.y - 20 : bay.y + gap, 40, 20 - gap);
    cairo_clip(cr);
    kit::Ellipse(cr, bay.x, bay.y, 15, 15);
    kit::Shade(cr, side < 0 ? kMetalDark : draw::Darker(kMetalDark, 0.85), 1.3);
    cairo_restore(cr);
    const double lip = bay.y + side * gap, half = std::sqrt(std::max(0.0, 225 - gap * gap));
    cairo_move_to(cr, bay.x - half + 0.5, lip);
    cairo_line_to(cr, bay.x + half - 0.5, lip);
    kit::Line(cr, kRust, 1.8);
  }
  // A warning lamp on top: lit as the pod opens.
  kit::Ellipse(cr, podX + 4, podY - 29, 3.2, 2.4);
  kit::Flat(cr, draw::Mix(Hex(0x5a2a22), Hex(0xff4030), open));
}

void Mirrored(cairo_t* cr, const art::Cell& cell, int frame) {
  kit::MirrorX(cr, cell.w);
  PodFrame(cr, cell, frame);
}

// The slug: a white-hot head with its glow trailing behind (frame 0 flies left).
void SlugFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  if (frame == 1) kit::MirrorX(cr, cell.w);
  cairo_pattern_t* g = cairo_pattern_create_linear(8, 0, 37, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.55, 0.15, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.1, 0.05, 0);
  cairo_move_to(cr, 10, 9);
  cairo_curve_to(cr, 22, 10, 30, 13, 37, 15);
  cairo_curve_to(cr, 30, 17, 22, 20, 10, 21);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  kit::Halo(cr, 11, 15, 11, Hex(0xffb040), 0.55);
  kit::Ellipse(cr, 11, 15, 7.5, 5.5);
  kit::Shade(cr, Hex(0xffd040), 1.2);
  kit::Ellipse(cr, 11, 15, 6.7, 4.7);  // a dark rim round the hot slug, inside its outline
  kit::Line(cr, Hex(0x2a1004), 1.6);
  kit::Ellipse(cr, 9.5, 14, 3.5, 2.5);
  kit::Flat(cr, Hex(0xfffbe0));
}

// ---------------------------------------------------------------------------------------------
// Ice.

constexpr int kIceSize[7] = {88, 80, 72, 52, 46, 30, 24};

gen::Rgba Ice(int n) {
  const int size = kIceSize[n - 1];
  return kit::Paint(size, size, [size, n](cairo_t* cr) {
    draw::Rng rng(400 + n);
    const double c = size / 2.0, r = c - 2.5;
    const int corners = 7 + n % 3;
    std::vector<Pt> rim;
    for (int i = 0; i < corners; ++i) {
      const double a = (i + rng.Uniform(-0.25, 0.25)) * 2 * draw::kPi / corners;
      const double reach = r * rng.Uniform(0.72, 1.0);
      rim.push_back({c + reach * std::cos(a), c + reach * std::sin(a)});
    }
    // An inner ring of corners (the flat top of the chunk) joined to the rim by facets, each
    // lit by the way it faces.
    const Pt top{c - r * 0.12, c - r * 0.14};
    std::vector<Pt> inner;
    for (int i = 0; i < corners; ++i) {
      const Pt a = rim[i], b = rim[(i + 1) % corners];
      const double k = rng.Uniform(0.42, 0.58);
      inner.push_back(
          {top.x + ((a.x + b.x) / 2 - top.x) * k, top.y + ((a.y + b.y) / 2 - top.y) * k});
    }
    const Color dark = Hex(0x1c2a54), mid = Hex(0x3a5a8a), light = Hex(0x78a0d0);
    auto facet = [&](const std::vector<Pt>& pts) {
      double fx = 0, fy = 0;
      for (const Pt& p : pts)
        fx += p.x / pts.size() - top.x / pts.size(), fy += p.y / pts.size() - top.y / pts.size();
      const double lit = -(fx + fy) / std::max(1e-6, std::hypot(fx, fy)) / std::sqrt(2.0);
      kit::Poly(cr, pts);
      kit::Flat(cr, lit > 0 ? draw::Mix(mid, light, lit) : draw::Mix(mid, dark, -lit));
    };
    for (int i = 0; i < corners; ++i) {
      const int j = (i + 1) % corners, h = (i + corners - 1) % corners;
      facet({inner[h], rim[i], inner[i]});
      facet({inner[i], rim[i], rim[j]});
    }
    kit::Poly(cr, inner);
    kit::Flat(cr, draw::Mix(mid, light, 0.55));
    kit::Poly(cr, inner);
    kit::Line(cr, Hex(0xb0d0f0, 0.4), 0.8);
    for (int i = 0; i < corners; ++i) {  // the ridges catch the light
      cairo_move_to(cr, inner[i].x, inner[i].y);
      cairo_line_to(cr, rim[i].x, rim[i].y);
      cairo_move_to(cr, inner[i].x, inner[i].y);
      cairo_line_to(cr, rim[(i + 1) % corners].x, rim[(i + 1) % corners].y);
    }
    kit::Line(cr, Hex(0xb0d0f0, 0.3), 0.7);
    kit::Poly(cr, rim);
    kit::Line(cr, Hex(0x101830), size > 40 ? 1.6 : 1.1);
    kit::Gloss(cr, top.x - r * 0.1, top.y - r * 0.12, r * 0.2, r * 0.1, 0.3);
  });
}

// ---------------------------------------------------------------------------------------------
// Rail gun: the rail runs through (35, 28).

constexpr double kRailX = 35, kRailY = 28;

gen::Rgba RailGun(int) {
  return kit::Paint(70, 108, [](cairo_t* cr) {
    // The yoke round the rail, with a wheel either side.
    kit::Poly(cr, {{kRailX - 22, kRailY - 12},
                   {kRailX + 22, kRailY - 12},
                   {kRailX + 15, kRailY + 16},
                   {kRailX - 15, kRailY + 16}});
    kit::Shade(cr, kGunmetal, 1.5);
    for (double side : {-1.0, 1.0}) {
      kit::Ellipse(cr, kRailX + side * 13, kRailY - 4, 6, 6);
      kit::Shade(cr, kMetalDark, 1.2);
      Bolt(cr, kRailX + side * 13, kRailY - 4, 1.8);
    }
    // The gun body: an armoured box with a rust band and two amber lamps.
    kit::RoundRect(cr, kRailX - 21, kRailY + 12, 42, 36, 8);
    kit::Shade(cr, kMetal, 1.6, true);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, kRailX - 22, kRailY + 30, 44, 5);
    kit::Flat(cr, kRust);
    cairo_restore(cr);
    for (double side : {-1.0, 1.0}) {
      kit::Ellipse(cr, kRailX + side * 12, kRailY + 22, 3, 3);
      kit::Flat(cr, kAccent);
      kit::Halo(cr, kRailX + side * 12, kRailY + 22, 5, kAccent, 0.4);
    }
    // The barrel down to the muzzle, 76 px below the rail.
    kit::RoundRect(cr, kRailX - 6, kRailY + 46, 12, 24, 2);
    kit::Shade(cr, kMetalDark, 1.3);
    kit::RoundRect(cr, kRailX - 8.5, kRailY + 66, 17, 10, 3);
    kit::Shade(cr, kGunmetal, 1.3);
    kit::Ellipse(cr, kRailX, kRailY + 76, 5, 2.2);
    kit::Flat(cr, kHot);
    kit::Halo(cr, kRailX, kRailY + 76, 6, Hex(0xffb040), 0.5);
  });
}

// ---------------------------------------------------------------------------------------------
// Mine and fragment.

// The mine is painted in warning colours (a red shell with a yellow band, pale steel spikes
// and a hot core) so it stands out from every night sky it floats in; the fragment is hot
// metal with a dark rim, read as a shot. Both keep the solid shapes of their first pictures.

void MineSpikes(cairo_t* cr, Color steel) {
  const double c = 23;
  for (int i = 0; i < 8; ++i) {  // spikes all round
    const double a = i * draw::kPi / 4 + 0.2;
    const Pt d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    kit::Poly(cr, {{c + d.x * 11 + n.x * 3.5, c + d.y * 11 + n.y * 3.5},
                   {c + d.x * 21.5, c + d.y * 21.5},
                   {c + d.x * 11 - n.x * 3.5, c + d.y * 11 - n.y * 3.5}});
    kit::Shade(cr, steel, 1.1);
  }
}

gen::Rgba MineShape() {
  return kit::Paint(46, 46, [](cairo_t* cr) {
    MineSpikes(cr, kMetalDark);
    kit::Ellipse(cr, 23, 23, 14, 14);
    kit::Shade(cr, kGunmetal, 1.5);
  });
}

gen::Rgba Mine(int) {
  gen::Rgba img = kit::Paint(46, 46, [](cairo_t* cr) {
    const double c = 23;
    MineSpikes(cr, Hex(0xc8d0e0));
    kit::Ellipse(cr, c, c, 14, 14);
    kit::Shade(cr, Hex(0xc83424), 1.5, true);
    cairo_save(cr);
    cairo_clip(cr);
    kit::Ellipse(cr, c, c, 14, 4);
    kit::Line(cr, Hex(0xffcf40), 2.6);
    cairo_restore(cr);
    kit::Halo(cr, c, c, 9, Hex(0xffe060), 0.6);
    kit::Ellipse(cr, c, c, 3.6, 3.6);
    kit::Flat(cr, Hex(0xfff4c0));
    kit::Gloss(cr, c - 5, c - 6, 4, 2.5, 0.5);
  });
  kit::KeepSolid(img, MineShape());
  return img;
}

void FragmentPath(cairo_t* cr) {
  kit::Poly(cr, {{0.5, 2}, {9, 0.8}, {23.5, 5}, {10, 9.2}, {0.5, 8}});
}

gen::Rgba Fragment(int) {
  gen::Rgba shape = kit::Paint(24, 10, [](cairo_t* cr) {
    FragmentPath(cr);
    kit::Shade(cr, kMetalDark, 1.0);
  });
  gen::Rgba img = kit::Paint(24, 10, [](cairo_t* cr) {
    FragmentPath(cr);
    kit::Flat(cr, Hex(0x140604));  // the dark rim
    kit::Poly(cr, {{2.2, 3.2}, {9, 2.4}, {20.5, 5}, {9.6, 7.6}, {2.2, 6.8}});
    kit::Flat(cr, Hex(0xffa030));  // glowing hot
    kit::Poly(cr, {{4, 4.2}, {9.5, 3.8}, {16, 5}, {9.5, 6.2}, {4, 5.8}});
    kit::Flat(cr, Hex(0xfff0b0));
  });
  kit::KeepSolid(img, shape);
  return img;
}

void GenLanderHazards(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kCopter, CopterFrame),
                      art::Strip(Pic::kCopterblade, BladeFrame),
                      art::Strip(Pic::kGunpodbullet, SlugFrame),
                      art::Singles(Pic::kIce, Ice),
                      art::Singles(Pic::kRailgun, RailGun),
                      art::Singles(Pic::kMine, Mine),
                      art::Singles(Pic::kMinefrag, Fragment),
                  });
  // The two pods are numbered strips: one facing left, its mirror facing right.
  const GPicture& pods = Picture(Pic::kGunpod);
  const std::vector<std::string> paths = manifest::Paths(pods);
  const art::Cell cell{pods.cellW, pods.cellH};
  void (*const facing[2])(cairo_t*, const art::Cell&, int) = {PodFrame, Mirrored};
  for (size_t i = 0; i < paths.size() && i < 2; ++i)
    out.Png(paths[i], kit::Strip(pods.cellW, pods.cellH, pods.frames,
                                 [&](cairo_t* cr, int frame) { facing[i](cr, cell, frame); }));
}

}  // namespace

QEX_FAMILY("enemy_hazards", GenLanderHazards);

}  // namespace gen
