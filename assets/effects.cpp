// Explosions, shards and sparks, tumbling debris and smoke. The explosion frames are light on
// transparent black (they add up when blended additively, and read right with alpha too): a
// white flash, a fireball that cools from yellow to red, and a thinning ring of smoke.
#include <cmath>
#include <string>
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
// Explosion: twelve single images, one per tick of its life.

constexpr int kBlastSize = 96, kBlastFrames = Picture(Pic::kExplosionSmall).count1;

// Fire colours from cold smoke (0) to white heat (1).
Color Heat(double h) {
  static const Color stops[] = {Hex(0x4a4444), Hex(0x6a2a18), Hex(0xc83a10),
                                Hex(0xff8a20), Hex(0xffd860), Hex(0xffffff)};
  constexpr int n = static_cast<int>(std::size(stops));
  h = kit::Clamp01(h) * (n - 1);
  const int i = std::min(n - 2, static_cast<int>(h));
  return draw::Mix(stops[i], stops[i + 1], h - i);
}

// The fireball is a cluster of billowing lumps that swell, drift apart and cool; from the
// middle of its life the centre clears and the lumps thin into a ring of smoke.
struct Lump {
  double x, y, size, heat;
};

std::vector<Lump> Lumps() {
  draw::Rng rng(4242);
  std::vector<Lump> lumps = {{0, 0, 0.62, 1.0}};
  for (int i = 0; i < 11; ++i) {
    const double a = i * 2 * draw::kPi / 11 + rng.Uniform(-0.3, 0.3), r = rng.Uniform(0.25, 0.6);
    lumps.push_back(
        {std::cos(a) * r, std::sin(a) * r, rng.Uniform(0.3, 0.5), rng.Uniform(0.55, 0.9)});
  }
  return lumps;
}

gen::Rgba Blast(int n) {
  const double t = (n - 1) / double(kBlastFrames - 1);  // 0 flash ... 1 last wisp
  const double c = kBlastSize / 2.0;
  const double radius = 17 + 27 * (1 - std::pow(1 - t, 4));
  const double spread = 0.55 + 0.75 * t;
  const double heat = 1.35 - 1.4 * t;
  const double hollow = kit::Smooth(0.3, 0.85, t);
  const double fade = 1 - kit::Smooth(0.5, 1.08, t);
  const std::vector<Lump> lumps = Lumps();
  gen::Rgba img = kit::Blank(kBlastSize, kBlastSize);
  for (int y = 0; y < kBlastSize; ++y)
    for (int x = 0; x < kBlastSize; ++x) {
      const double px = (x + 0.5 - c) / radius, py = (y + 0.5 - c) / radius;
      const double turb = draw::Fbm(x * 0.11 + n * 0.4, y * 0.11 - n * 0.3, 4, 7711) - 0.5;
      // Lumps blend softly: their union gives the density, their weighted heat the colour.
      double clear = 1, wsum = 0, hsum = 0;
      for (const Lump& l : lumps) {
        const double dx = px - l.x * spread, dy = py - l.y * spread;
        const double d = std::sqrt(dx * dx + dy * dy) / (l.size * (0.8 + 0.35 * t));
        const double v = kit::Clamp01(1 - d + turb * 0.55);
        clear *= 1 - v;
        wsum += v * v, hsum += v * v * l.heat;
      }
      double dens = 1 - clear;
      const double warm = wsum > 0 ? (0.6 + 0.4 * hsum / wsum) * (0.25 + 0.75 * dens * dens) : 0;
      const double r = std::sqrt(px * px + py * py);
      dens *= 1 - hollow * std::exp(-std::pow(r / (0.35 + 0.45 * t), 2));
      double a = kit::Smooth(0.0, 0.3, dens) * fade;
      double h = heat * warm + turb * 0.35;
      if (n == 1) {  // the flash: a white star over the young fireball
        const double ang = std::atan2(py, px);
        const double rays = std::pow(0.5 + 0.5 * std::cos(6 * ang), 6) * kit::Clamp01(1.6 - r);
        const double core = kit::Clamp01(1.3 - r * 1.4);
        a = std::max(a, std::max(rays, core));
        h = std::max(h, 0.75 + 0.25 * std::max(rays, core));
      }
      if (a > 0.003) kit::Over(img, x, y, Heat(h), a);
    }
  return img;
}

// ---------------------------------------------------------------------------------------------
// Shards: 0-5 slivers of metal, 6-11 sparkles (6 and 7 are a sparkle's two stages), 12-13 the
// muzzle flash.

constexpr int kShard = Picture(Pic::kShards).cellW;

// A thin sliver of dull metal: long and angular and darker than anything that can hurt, so a
// shower of them never reads as a spray of bullets.
void Flake(cairo_t* cr, int frame) {
  draw::Rng rng(300 + frame);
  const int corners = 3 + frame % 2;
  std::vector<Pt> pts;
  const double spin = rng.Uniform(0, 2 * draw::kPi);
  for (int i = 0; i < corners; ++i) {
    const double a = spin + i * 2 * draw::kPi / corners + rng.Uniform(-0.3, 0.3);
    const double r = rng.Uniform(3.5, 7.5) * (i == 0 ? 1.3 : 1);
    const double along = std::cos(a - spin), across = std::sin(a - spin) * 0.35;
    pts.push_back({12 + r * (along * std::cos(spin) - across * std::sin(spin)),
                   12 + r * (along * std::sin(spin) + across * std::cos(spin))});
  }
  static const uint32_t tones[] = {0x6e7280, 0x5a5a66, 0x7a7060, 0x606878, 0x4c525e, 0x7e7872};
  kit::Poly(cr, pts);
  kit::Shade(cr, Hex(tones[frame]), 1.0);
  cairo_move_to(cr, pts[0].x, pts[0].y);  // a faint glint on the leading edge
  cairo_line_to(cr, (pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2);
  kit::Line(cr, Hex(0xd0d4e0, 0.45), 0.8);
}

// A four-pointed star with a soft centre; `size` in pixels from the centre to a point.
void Star(cairo_t* cr, double size, double thin, Color glow, double turn) {
  cairo_save(cr);
  cairo_translate(cr, 12, 12);
  cairo_rotate(cr, turn);
  kit::Halo(cr, 0, 0, size * 0.8, glow, 0.8);
  std::vector<Pt> pts;
  for (int i = 0; i < 8; ++i) {
    const double a = i * draw::kPi / 4, r = i % 2 == 0 ? size : size * thin;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  kit::Poly(cr, pts);
  kit::Flat(cr, Hex(0xffffff));
  cairo_restore(cr);
}

void ShardFrame(cairo_t* cr, int frame) {
  if (frame < 6) return Flake(cr, frame);
  if (frame < 12) {
    // 6: a fresh sparkle, 7: the same sparkle dying; 8-11: smaller twinkles.
    static const double sizes[] = {11, 6.5, 9, 7.5, 6, 4.5};
    const int i = frame - 6;
    return Star(cr, sizes[i], 0.18, Hex(i == 1 ? 0xa0c8ff : 0xd0e4ff), i >= 2 ? 0.4 * i : 0);
  }
  // Muzzle flash: a small pale-blue starburst in the ship's own colour, faint enough that the
  // space in front of the guns stays readable.
  const double size = frame == 12 ? 7 : 4.5;
  cairo_save(cr);
  cairo_translate(cr, 12, 12);
  kit::Halo(cr, 0, 0, size, Hex(0x40a0ff), 0.45);
  std::vector<Pt> pts;
  for (int i = 0; i < 12; ++i) {
    const double a = i * draw::kPi / 6 + 0.2, r = i % 2 == 0 ? size : size * 0.42;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  kit::Poly(cr, pts);
  kit::Flat(cr, Hex(0xb8dcff, 0.6));
  kit::Ellipse(cr, 0, 0, size * 0.35, size * 0.35);
  kit::Flat(cr, Hex(0xffffff, 0.8));
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Debris: six kinds of chunk, eight tumbling frames each. A chunk turns in the picture plane
// and flips about its own axis; the far side shows darker.

constexpr int kChunkW = Picture(Pic::kDebris).cellW, kChunkH = Picture(Pic::kDebris).cellH;

struct Chunk {
  std::vector<Pt> outline;  // unit-ish coordinates, about 24 px radius
  Color color;
  int detail;  // 0 rivets, 1 girder holes, 2 painted band, 3 cog teeth, 4 cracks, 5 embers
};

std::vector<Pt> Rough(uint32_t seed, int corners, double rx, double ry, double jag) {
  draw::Rng rng(seed);
  std::vector<Pt> pts;
  for (int i = 0; i < corners; ++i) {
    const double a = i * 2 * draw::kPi / corners + rng.Uniform(-0.25, 0.25);
    const double k = rng.Uniform(1 - jag, 1);
    pts.push_back({rx * k * std::cos(a), ry * k * std::sin(a)});
  }
  return pts;
}

std::vector<Pt> Cog() {
  std::vector<Pt> pts;
  for (int i = 0; i < 40; ++i) {
    const double a = i * 2 * draw::kPi / 40;
    const double r = (i / 2) % 2 == 0 ? 22 : 17;
    pts.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return pts;
}

Chunk ChunkOf(int kind) {
  switch (kind) {
    case 1:
      return {{{-24, -12}, {6, -18}, {24, -8}, {18, 4}, {22, 14}, {-4, 18}, {-20, 10}},
              Hex(0xa0a0b0),
              0};
    case 2:
      return {{{-26, -6}, {26, -9}, {27, 3}, {-25, 7}}, Hex(0x6a6a78), 1};
    case 3:
      return {{{-20, -16}, {14, -20}, {22, 2}, {10, 18}, {-16, 14}, {-24, 0}}, Hex(0xb0b0bc), 2};
    case 4:
      return {Cog(), Hex(0x8a8a98), 3};
    case 5:
      return {Rough(55, 9, 23, 19, 0.35), Hex(0x8c6a50), 4};
    default:
      return {Rough(66, 8, 20, 17, 0.3), Hex(0x502018), 5};
  }
}

void ChunkDetail(cairo_t* cr, const Chunk& c, bool front) {
  const Color dark = draw::Darker(c.color, 0.5);
  switch (c.detail) {
    case 0:
      for (Pt p : {Pt{-14, -8}, Pt{2, -11}, Pt{14, -4}, Pt{-8, 9}, Pt{8, 10}}) {
        kit::Ellipse(cr, p.x, p.y, 1.6, 1.6);
        kit::Flat(cr, front ? dark : draw::Darker(dark, 0.7));
      }
      break;
    case 1:
      for (int i = -2; i <= 2; ++i) {
        kit::Ellipse(cr, i * 9.5, -1, 2.8, 2.6);
        kit::Flat(cr, Hex(0x20202a));
      }
      break;
    case 2:
      kit::Poly(cr, {{-24, -2}, {22, -8}, {22, 0}, {-24, 6}});
      kit::Flat(cr, front ? Hex(0x8c3020) : Hex(0x4a1a12));
      break;
    case 3:
      kit::Ellipse(cr, 0, 0, 6.5, 6.5);
      kit::Flat(cr, Hex(0x20202a));
      break;
    case 4:
      cairo_move_to(cr, -12, -10);
      cairo_line_to(cr, -2, -2);
      cairo_line_to(cr, 4, 10);
      cairo_move_to(cr, -2, -2);
      cairo_line_to(cr, 12, -6);
      kit::Line(cr, draw::Darker(c.color, 0.55), 1.6);
      break;
    default:  // glowing cracks of a hot rock
      kit::Halo(cr, 0, 0, 16, Hex(0xff6010), 0.9);
      cairo_move_to(cr, -14, -6);
      cairo_line_to(cr, -3, 0);
      cairo_line_to(cr, 8, -9);
      cairo_move_to(cr, -3, 0);
      cairo_line_to(cr, 2, 12);
      kit::Line(cr, Hex(0xffd040), 2.2);
      break;
  }
}

void ChunkFrame(cairo_t* cr, int kind, int frame) {
  const Chunk c = ChunkOf(kind);
  const double flip = std::cos(frame * draw::kPi / 4 + 0.3);
  const bool front = flip >= 0;
  cairo_translate(cr, kChunkW / 2.0, kChunkH / 2.0);
  cairo_rotate(cr, frame * draw::kPi / 5.5 + kind);
  cairo_scale(cr, 1, std::max(0.22, std::fabs(flip)));
  const Color base = front ? c.color : draw::Darker(c.color, 0.7);
  kit::Poly(cr, c.outline);
  kit::Shade(cr, base, 2.0, true);
  cairo_save(cr);
  cairo_clip(cr);
  ChunkDetail(cr, c, front);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Smoke: puffs that swell and thin out over seven frames (rocket smoke, and ground dust that
// spreads flatter). Both are pale so the game's tint and alpha decide their final colour.

gen::Rgba Puffs(Pic pic, double r0, double r1, double flat, uint32_t seed) {
  const int w = Picture(pic).cellW, h = Picture(pic).cellH, frames = Picture(pic).frames;
  gen::Rgba strip = kit::Blank(w * frames, h);
  for (int f = 0; f < frames; ++f) {
    const double t = f / double(frames - 1);
    const double radius = r0 + (r1 - r0) * std::sqrt(t);
    const double alpha = 0.95 - 0.7 * t;
    draw::Rng rng(seed);
    Pt blobs[5];
    for (Pt& b : blobs) b = {rng.Uniform(-0.5, 0.5), rng.Uniform(-0.45, 0.45) * flat};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double px = x + 0.5 - w / 2.0, py = y + 0.5 - h / 2.0;
        double d = 1e9;
        for (const Pt& b : blobs) {
          const double bx = px - b.x * radius, by = py - b.y * radius;
          d = std::min(d, std::sqrt(bx * bx + by * by) / (radius * 0.7));
        }
        const double n = draw::Fbm(x * 0.35, y * 0.35 + f, 3, seed) - 0.5;
        const double dens = 1 - kit::Smooth(0.55, 1.0, d + n * (0.3 + 0.5 * t));
        if (dens <= 0) continue;
        // Lit from the top-left: a touch darker on the lower right.
        const double shade = 0.92 - 0.18 * kit::Clamp01((px + py) / (2 * radius) + 0.5);
        kit::Over(strip, f * w + x, y, draw::Mix(Hex(0x8a8a90), Hex(0xffffff), shade),
                  dens * alpha);
      }
  }
  return strip;
}

void WriteEffects(Out& out) {
  for (int n = 1; n <= kBlastFrames; ++n) out.Png(Pic::kExplosionSmall, n, Blast(n));
  out.Png(Pic::kShards, kit::Strip(Pic::kShards, ShardFrame));
  for (int k = 1; k <= Picture(Pic::kDebris).count1; ++k)
    out.Png(Pic::kDebris, k,
            kit::Strip(Pic::kDebris, [k](cairo_t* cr, int f) { ChunkFrame(cr, k, f); }));
  out.Png(Pic::kSmokeRocket, Puffs(Pic::kSmokeRocket, 7, 17.5, 1.0, 901));
  out.Png(Pic::kSmokeDust, Puffs(Pic::kSmokeDust, 3, 7, 0.45, 902));
}

}  // namespace

void GenEffects(Out& out) { WriteEffects(out); }

QEX_FAMILY("effects", GenEffects);

}  // namespace gen
