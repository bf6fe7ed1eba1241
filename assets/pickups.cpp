// Things to collect and land on: the spinning bonus coin, the six weapon pods, the three power
// crystals with their HUD slot outline, and the landing and refuel pads with their lit tops.
// Each collision mask is filled from the outline its picture is drawn with.
#include <algorithm>
#include <cmath>
#include <vector>

#include "families.h"
#include "registry.h"
#include "sprite_kit.h"

namespace gen {
namespace {

using draw::Color;
using draw::Hex;
using kit::Pt;

// ---------------------------------------------------------------------------------------------
// Bonus coin: 24x25 cells, eight frames of half a turn (the coin looks the same from behind).

constexpr int kCoinW = Picture(Pic::kPickupBonus).cellW, kCoinH = Picture(Pic::kPickupBonus).cellH;
constexpr int kCoinFrames = Picture(Pic::kPickupBonus).frames;
constexpr double kCoinR = 10.3, kCoinCx = 12, kCoinCy = 12.5, kCoinEdge = 3.4;
const Color kGold = Hex(0xffd040);

void CoinFace(cairo_t* cr, double squeeze, double dx) {
  kit::Ellipse(cr, kCoinCx + dx, kCoinCy, std::max(1.2, kCoinR * squeeze), kCoinR);
}

void StarPath(cairo_t* cr, double cx, double cy, double r, double sx) {
  std::vector<Pt> pts;
  for (int i = 0; i < 10; ++i) {
    const double a = -draw::kPi / 2 + i * draw::kPi / 5, k = i % 2 == 0 ? r : r * 0.45;
    pts.push_back({cx + k * std::cos(a) * sx, cy + k * std::sin(a)});
  }
  kit::Poly(cr, pts);
}

void Coin(cairo_t* cr, int frame) {
  const double a = frame * draw::kPi / kCoinFrames;
  const double squeeze = std::fabs(std::cos(a)), edge = kCoinEdge * std::sin(a);
  // The rim: the face pushed sideways by the coin's thickness, in a darker gold.
  CoinFace(cr, squeeze, edge * 0.5);
  kit::Shade(cr, draw::Darker(kGold, 0.7), 1.2);
  CoinFace(cr, squeeze, -edge * 0.5);
  kit::Shade(cr, kGold, 1.2);
  if (squeeze > 0.2) {
    kit::Ellipse(cr, kCoinCx - edge * 0.5, kCoinCy, kCoinR * squeeze * 0.72, kCoinR * 0.72);
    kit::Line(cr, draw::Darker(kGold, 0.72), 1.0);
    StarPath(cr, kCoinCx - edge * 0.5, kCoinCy + 0.4, 5.6, squeeze);
    kit::Shade(cr, draw::Lighter(kGold, 0.35), 0.9);
  }
  kit::Gloss(cr, kCoinCx - edge * 0.5 - kCoinR * squeeze * 0.35, kCoinCy - 4.5,
             std::max(0.6, 2.6 * squeeze), 2.2, 0.75);
}

void CoinMask(cairo_t* cr, int) {
  CoinFace(cr, 1, 0);
  kit::Shade(cr, kGold, 1.2);
}

// ---------------------------------------------------------------------------------------------
// Weapon pods: 32x32 cells, frame k - 1 for pickup kind k. The man's weapons (kinds 1, 2, 5)
// have an orange ring and point sideways; the ship's (kinds 3, 4, 6) a blue ring and point up.

constexpr int kPod = Picture(Pic::kPickupWeapon).cellW;
constexpr double kPodR = 13.2;

enum Symbol { kSpread, kRay, kMissile };
struct PodKind {
  Symbol symbol;
  bool ship;
  Color core;
};
const PodKind kPods[6] = {{kSpread, false, Hex(0x30c060)},  {kRay, false, Hex(0x2090c0)},
                          {kSpread, true, Hex(0x30c060)},   {kRay, true, Hex(0x2090c0)},
                          {kMissile, false, Hex(0xc04830)}, {kMissile, true, Hex(0xc04830)}};

void PodOutline(cairo_t* cr) { kit::Ellipse(cr, kPod / 2.0, kPod / 2.0, kPodR, kPodR); }

// The symbol drawn pointing right around the pod's centre.
void PodSymbol(cairo_t* cr, Symbol s) {
  const Color white = Hex(0xffffff);
  switch (s) {
    case kSpread:
      for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, -8, 0);
        cairo_rotate(cr, i * 0.55);
        cairo_move_to(cr, 4.5, 0);
        cairo_line_to(cr, 11, 0);
        kit::Line(cr, white, 1.8);
        kit::Poly(cr, {{16, 0}, {10.5, -3}, {10.5, 3}});
        kit::Flat(cr, white);
        cairo_restore(cr);
      }
      break;
    case kRay:
      kit::RoundRect(cr, -9, -2.2, 18, 4.4, 2.2);
      kit::Shade(cr, white, 0.8);
      kit::Halo(cr, 0, 0, 9, Hex(0xc0f8ff), 0.6);
      break;
    case kMissile:
      kit::Capsule(cr, {-5, 0}, {4, 0}, 2.6);
      kit::Shade(cr, Hex(0xe8ecf4), 0.9);
      kit::Poly(cr, {{4, -2.6}, {9.5, 0}, {4, 2.6}});
      kit::Shade(cr, Hex(0xf08020), 0.9);
      kit::Poly(cr, {{-6, -2}, {-3, -2}, {-6, -6}, {-8, -6}});
      kit::Shade(cr, Hex(0x8890a4), 0.7);
      kit::Poly(cr, {{-6, 2}, {-3, 2}, {-6, 6}, {-8, 6}});
      kit::Shade(cr, Hex(0x8890a4), 0.7);
      break;
  }
}

void Pod(cairo_t* cr, int frame) {
  const PodKind& k = kPods[frame];
  const double c = kPod / 2.0;
  PodOutline(cr);
  kit::Shade(cr, k.ship ? Hex(0x60b0ff) : Hex(0xf08020), 1.4);
  kit::Ellipse(cr, c, c, kPodR - 3.2, kPodR - 3.2);
  kit::Shade(cr, k.core, 1.0);
  cairo_save(cr);
  cairo_translate(cr, c, c);
  if (k.ship) cairo_rotate(cr, -draw::kPi / 2);
  PodSymbol(cr, k.symbol);
  cairo_restore(cr);
  kit::Gloss(cr, c - 5, c - 6, 5, 3, 0.6);
}

void PodMask(cairo_t* cr, int) {
  PodOutline(cr);
  kit::Shade(cr, Hex(0xffffff), 1.4);
}

// ---------------------------------------------------------------------------------------------
// Crystals: 32x32 cells, ten frames per crystal (red, green, blue). The gem turns about its
// long axis: facet edges slide across a fixed outline, so one mask fits every frame; a glint
// flashes on the lit side once per turn.

constexpr int kGem = Picture(Pic::kCrystal).cellW, kGemFrames = 10;
const Color kGemColors[3] = {Hex(0xff3848), Hex(0x40f060), Hex(0x4880ff)};
constexpr double kGemCx = 16, kGemTop = 2, kGemBelt = 12.5, kGemBottom = 30, kGemR = 10.5;

void GemOutline(cairo_t* cr) {
  kit::Poly(cr, {{kGemCx, kGemTop},
                 {kGemCx + kGemR, kGemBelt - 2},
                 {kGemCx + kGemR, kGemBelt + 1},
                 {kGemCx, kGemBottom},
                 {kGemCx - kGemR, kGemBelt + 1},
                 {kGemCx - kGemR, kGemBelt - 2}});
}

// Facet edges of a six-sided gem turned by `turn` (one facet period is 60 degrees), as
// positions across the gem from -1 (left edge) to 1 (right edge), edges included.
std::vector<double> FacetEdges(double turn) {
  std::vector<double> xs = {-1.0, 1.0};
  for (int k = 0; k < 6; ++k) {
    const double a = turn + k * draw::kPi / 3;
    if (std::cos(a) > 0) xs.push_back(std::sin(a));
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

// The facets between the edges: upper and lower triangles, lit from the left.
void Facets(cairo_t* cr, Color base, const std::vector<double>& xs) {
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const double x0 = kGemCx + xs[i] * kGemR, x1 = kGemCx + xs[i + 1] * kGemR;
    const double lit = 0.5 - 0.25 * (xs[i] + xs[i + 1]);
    const Color c =
        lit > 0.5 ? draw::Lighter(base, (lit - 0.5) * 1.3) : draw::Darker(base, 0.4 + lit * 1.2);
    kit::Poly(cr, {{kGemCx, kGemTop}, {x0, kGemBelt - 1}, {x1, kGemBelt - 1}});
    kit::Flat(cr, draw::Lighter(c, 0.3));
    kit::Poly(cr, {{x0, kGemBelt - 1}, {x1, kGemBelt - 1}, {kGemCx, kGemBottom}});
    kit::Flat(cr, c);
    cairo_move_to(cr, x1, kGemBelt - 1);
    cairo_line_to(cr, kGemCx, kGemBottom);
    cairo_move_to(cr, x1, kGemBelt - 1);
    cairo_line_to(cr, kGemCx, kGemTop);
    kit::Line(cr, draw::Lighter(base, 0.55), 0.6);
  }
  cairo_move_to(cr, kGemCx - kGemR, kGemBelt - 1);
  cairo_line_to(cr, kGemCx + kGemR, kGemBelt - 1);
  kit::Line(cr, draw::Lighter(base, 0.6), 0.8);
}

// A small star on the upper left facet, g from 0 (none) to 1 (brightest).
void Glint(cairo_t* cr, double g) {
  if (g <= 0.05) return;
  const double s = 1.5 + 4.5 * g;
  std::vector<Pt> star;
  for (int i = 0; i < 8; ++i) {
    const double a = i * draw::kPi / 4, r = i % 2 == 0 ? s : s * 0.22;
    star.push_back({11.5 + r * std::cos(a), 9 + r * std::sin(a)});
  }
  kit::Poly(cr, star);
  kit::Flat(cr, Hex(0xffffff, 0.5 + 0.5 * g));
}

void Gem(cairo_t* cr, int frame) {
  const int n = frame / kGemFrames, step = frame % kGemFrames;
  const Color base = kGemColors[n];
  GemOutline(cr);
  kit::Shade(cr, base, 1.3, true);
  cairo_save(cr);
  cairo_clip(cr);
  Facets(cr, base, FacetEdges(step * (draw::kPi / 3) / kGemFrames));
  cairo_restore(cr);
  GemOutline(cr);
  kit::Line(cr, draw::Darker(base, 0.38), 1.3);
  Glint(cr, std::pow(0.5 + 0.5 * std::cos(2 * draw::kPi * step / kGemFrames), 3));
  kit::Gloss(cr, 12.5, 8.5, 2.2, 3, 0.55);
}

void GemMask(cairo_t* cr, int) {
  GemOutline(cr);
  kit::Shade(cr, Hex(0xffffff), 1.3);
}

// The empty HUD slot: the gem's outline, dark glass with a pale rim.
void GemSlot(cairo_t* cr) {
  GemOutline(cr);
  draw::Set(cr, Hex(0x101828, 0.45));
  cairo_fill_preserve(cr);
  draw::Set(cr, Hex(0xc8d0e0, 0.85));
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------------------------------------
// Pads: 160x52 cells with the deck's top surface 42.5 px above the bottom edge, where the top
// image (160x72, drawn 42.5 px higher) stands with its light towers. Pad frames chase the deck
// lights; top frame 0 has its lamps off, frames 1 and 2 light them in turn.

constexpr int kPadW = Picture(Pic::kLandingPad).cellW, kPadH = Picture(Pic::kLandingPad).cellH;
constexpr int kTopH = Picture(Pic::kLandingPadTop).cellH;
constexpr double kDeck = kPadH - 42.5;
const Color kSteel = Hex(0x7a8498);

void PadDeck(cairo_t* cr) {
  kit::Poly(cr, {{3, kDeck},
                 {157, kDeck},
                 {157, kDeck + 11},
                 {150, kDeck + 15},
                 {10, kDeck + 15},
                 {3, kDeck + 11}});
}
void PadBase(cairo_t* cr) {
  kit::Poly(cr, {{24, kDeck + 14},
                 {136, kDeck + 14},
                 {150, kPadH - 5},
                 {154, kPadH - 5},
                 {154, kPadH - 0.8},
                 {6, kPadH - 0.8},
                 {6, kPadH - 5},
                 {10, kPadH - 5}});
}

void Pad(cairo_t* cr, int frame) {
  PadBase(cr);
  kit::Shade(cr, draw::Darker(kSteel, 0.8), 1.5);
  cairo_save(cr);  // cross bracing of the support truss
  PadBase(cr);
  cairo_clip(cr);
  for (int i = 0; i < 7; ++i) {
    const double x = 22 + i * 20;
    cairo_move_to(cr, x, kDeck + 15);
    cairo_line_to(cr, x + 18, kPadH - 5);
    cairo_move_to(cr, x + 18, kDeck + 15);
    cairo_line_to(cr, x, kPadH - 5);
  }
  kit::Line(cr, Hex(0x3a4250), 1.6);
  cairo_restore(cr);
  PadDeck(cr);
  kit::Shade(cr, kSteel, 1.5, true);
  cairo_save(cr);  // hazard stripes along the deck's front
  cairo_clip(cr);
  for (int i = -2; i < 22; ++i) {
    const double x = i * 8;
    kit::Poly(cr, {{x, kDeck + 3}, {x + 4, kDeck + 3}, {x + 8, kDeck + 9}, {x + 4, kDeck + 9}});
    kit::Flat(cr, Hex(0xffc830));
  }
  cairo_rectangle(cr, 0, kDeck, kPadW, 2.2);
  kit::Flat(cr, Hex(0xd8dce8));
  cairo_restore(cr);
  // Chasing lights on the deck's lower edge.
  for (int i = 0; i < 9; ++i) {
    const double x = 16 + i * 16, y = kDeck + 12.5;
    const bool on = i % 3 == frame;
    if (on) kit::Halo(cr, x, y, 6, Hex(0x60ff80), 0.9);
    kit::Ellipse(cr, x, y, 1.8, 1.8);
    kit::Flat(cr, on ? Hex(0xe8ffe8) : Hex(0x2a5a38));
  }
}

void PadMask(cairo_t* cr, int) {
  PadBase(cr);
  kit::Shade(cr, kSteel, 1.5);
  PadDeck(cr);
  kit::Shade(cr, kSteel, 1.5);
}

// The refuel tops: two light towers with a fuel hose arm, standing on the deck.
void PadTop(cairo_t* cr, int frame) {
  const double g = kTopH;
  for (double side : {-1.0, 1.0}) {
    const double x = kPadW / 2.0 + side * 68;
    kit::Poly(cr, {{x - 5, g}, {x + 5, g}, {x + 3, 10}, {x - 3, 10}});
    kit::Shade(cr, kSteel, 1.3);
    // The fuel boom reaches over the deck; its hose hangs down beside a landed ship.
    cairo_move_to(cr, x, 27);
    cairo_line_to(cr, x - side * 30, 27);
    kit::Line(cr, Hex(0x4a5262), 3.2);
    cairo_move_to(cr, x - side * 28, 27);
    cairo_curve_to(cr, x - side * 30, 36, x - side * 32, 40, x - side * 33, 46);
    kit::Line(cr, Hex(0x202228), 2.2);
    kit::RoundRect(cr, x - side * 33 - 2.2, 45, 4.4, 5, 1);
    kit::Shade(cr, Hex(0xffc830), 0.8);
    kit::RoundRect(cr, x - 4, g - 22, 8, 10, 1.5);  // the fuel sign
    kit::Shade(cr, Hex(0xffc830), 1.0);
    const struct {
      double y;
      bool on;
    } lamps[2] = {{8, frame == 1}, {22, frame == 2}};
    for (const auto& l : lamps) {
      if (l.on) kit::Halo(cr, x, l.y, 9, Hex(0xffe060), 1);
      kit::Ellipse(cr, x, l.y, 3, 3);
      kit::Shade(cr, l.on ? Hex(0xfff2b0) : Hex(0x6a5020), 1.0);
    }
  }
}

void WritePickups(Out& out) {
  out.Png(Pic::kPickupBonus, kit::Strip(Pic::kPickupBonus, Coin));
  out.Png(Pic::kPickupBonusMask, kit::MaskStrip(kCoinW, kCoinH, 1, CoinMask));
  out.Png(Pic::kPickupWeapon, kit::Strip(Pic::kPickupWeapon, Pod));
  out.Png(Pic::kPickupWeaponMask, kit::MaskStrip(kPod, kPod, 1, PodMask));
  static_assert(Picture(Pic::kCrystal).frames % kGemFrames == 0, "whole turns of each crystal");
  out.Png(Pic::kCrystal, kit::Strip(Pic::kCrystal, Gem));
  out.Png(Pic::kCrystalMask, kit::MaskStrip(kGem, kGem, 1, GemMask));
  out.Png(Pic::kCrystalOutline, kit::Paint(kGem, kGem, GemSlot));
  out.Png(Pic::kLandingPad, kit::Strip(Pic::kLandingPad, Pad));
  out.Png(Pic::kLandingPadTop, kit::Strip(Pic::kLandingPadTop, PadTop));
  // Loaded with whatever mask colour is in force, so the background is also transparent.
  out.Png(Pic::kLandingPadMask, kit::MaskStrip(kPadW, kPadH, 1, PadMask, kit::kMaskColor, true));
}

}  // namespace

void GenPickups(Out& out) { WritePickups(out); }

QEX_FAMILY("pickups", GenPickups);

}  // namespace gen
