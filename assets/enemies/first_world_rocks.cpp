// The drifting rocks of the first world, in its grey stone with rust: four meteors (1 the
// largest), five floating islands (island 1 carries a gun 54 px out along 43 degrees whose
// muzzle lies 80 px out, where its bullets start), the meteor gun's rock with the mount its
// separate turret sits on (the turret points down at rotation 0, its muzzle 80 px below the
// handle (31, 31)), and the rock monster's face, its mouth shut, half open and open.
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"
#include "mesh.h"
#include "rock.h"

namespace gen {
namespace {

using art::FieldPoint;
using art::Mesh;
using art::Outline;
using art::RockLook;
using art::V3;
using draw::Color;
using draw::Hex;
using kit::Pt;

const Color kMetal = Hex(0xa0a0b0);
const Color kMetalDark = Hex(0x6a6a78);
const Color kRust = Hex(0x8c3020);
const Color kAccent = Hex(0xffcf40);

RockLook Stone(uint32_t seed) {
  return {Hex(0x45414f), Hex(0x6a6a78), Hex(0xa0a0b0), kRust, 0.4, 1.0, 6, seed};
}
RockLook Clay(uint32_t seed) {
  return {Hex(0x5a2a1a), Hex(0x8c4a2a), Hex(0xc07040), Hex(0x6a6a78), 0.22, 0.6, 5, seed};
}

gen::Rgba Picture(int w, int h, const art::Field& field, const art::Finish& finish = {}) {
  return kit::Paint(w, h, [&](cairo_t* cr) { art::DrawField(cr, field, finish); });
}

// ---------------------------------------------------------------------------------------------
// Meteors: 1 is the largest (84 px) down to 4 (32 px).

constexpr int kMeteorSize[4] = {84, 64, 46, 32};

gen::Rgba Meteor(int n) {
  const int size = kMeteorSize[n - 1];
  const double c = size / 2.0, r = c - 3;
  const Outline o = art::FitIn({c, c, r, r * 0.9, 0.14, 5 + n, 40u + n}, 3, 3, size - 3, size - 3);
  const std::vector<art::Crater> craters = art::Scatter(o, 5 - n / 2, r * 0.12, r * 0.3, 90u + n);
  const RockLook look = Stone(10u + n);
  return Picture(size, size,
                 [&](double x, double y) { return art::Boulder(o, look, craters, r * 0.8, x, y); });
}

// ---------------------------------------------------------------------------------------------
// A gun turret pointing down (+y): a domed housing on a ring with twin barrels and a red eye.

void Turret(Mesh& m, double dome, double barrel, double bore) {
  const int ring = m.AddMaterial({kMetalDark, 0.4f, false, nullptr});
  const int housing =
      m.AddMaterial({kMetal, 0.55f, false, [dome](V3 p) {
                       return p.z > dome * 0.34 && p.z < dome * 0.44 ? kRust : kMetal;
                     }});
  const int steel = m.AddMaterial({Hex(0x7c7c8a), 0.6f, false, nullptr});
  const int eye = m.AddMaterial({Hex(0xff4828), 0, true, nullptr});
  m.Torus({0, 0, dome * 0.1}, dome, dome * 0.16, 32, 8, ring, 0);
  std::vector<art::Station> cap;
  for (int i = 0; i <= 8; ++i) {
    const double a = i * draw::kPi / 16;
    cap.push_back({dome * 0.7 * std::sin(a), dome * std::cos(a)});
  }
  m.Lathe({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, cap, 28, housing, 1);
  const double lift = dome * 0.42, apart = dome * 0.26;
  for (double side : {-1.0, 1.0}) {
    m.Lathe({side * apart, 0, lift}, {0, 1, 0}, {0, 0, 1},
            {{dome * 0.3, bore},
             {barrel - bore * 3, bore},
             {barrel - bore * 3, bore * 1.35},
             {barrel, bore * 1.35}},
            12, steel, 2);
  }
  m.Sphere({0, dome * 0.58, dome * 0.5}, dome * 0.13, 12, eye, 3);
}

// ---------------------------------------------------------------------------------------------
// Islands: a flat clay top with layered stone cliffs; each of its own shape and size.

struct IslandShape {
  int w, h;
  double rx, ry, rough;
  int lumps;
  double top;
};
const IslandShape kIslands[5] = {{176, 176, 70, 66, 0.10, 6, 0.74},
                                 {156, 104, 72, 42, 0.16, 5, 0.7},
                                 {128, 124, 58, 54, 0.22, 3, 0.68},
                                 {100, 92, 44, 40, 0.18, 4, 0.64},
                                 {140, 120, 64, 52, 0.2, 7, 0.72}};

constexpr double kGunAngle = 43, kGunOut = 54, kMuzzleOut = 80, kPad = 17;

// Craters but those that would lie under a mount of radius r at (x, y).
std::vector<art::Crater> ClearOf(const std::vector<art::Crater>& craters, Pt at, double r) {
  std::vector<art::Crater> out;
  for (const art::Crater& k : craters)
    if (std::hypot(k.x - at.x, k.y - at.y) > r + k.r + 4) out.push_back(k);
  return out;
}

// A flat steel plate of radius r at (x, y) with a ring of bolts, `h` high, that a gun sits on.
void Mount(FieldPoint* p, double x, double y, Pt at, double r, double h) {
  const double d = std::hypot(x - at.x, y - at.y);
  if (d >= r) return;
  p->h = h;
  p->part = 1;
  p->gloss = 0.4f;
  const double a = std::atan2(y - at.y, x - at.x) * 180 / draw::kPi + 360;
  const bool bolt = d > r - 5 && d < r - 2 && std::fmod(a, 30) < 5;
  p->base = bolt ? kMetal : (d > r - 7 ? kMetalDark : Hex(0x50505e));
}

gen::Rgba IslandPicture(int n) {
  const IslandShape& s = kIslands[n - 1];
  const double cx = s.w / 2.0, cy = s.h / 2.0, height = 16;
  const Outline o =
      art::FitIn({cx, cy, s.rx, s.ry, s.rough, s.lumps, 60u + n}, 3, 3, s.w - 3, s.h - 3);
  const RockLook cliff = Stone(20u + n), ground = Clay(30u + n);
  const Outline inner{cx, cy, o.rx * s.top, o.ry * s.top, s.rough, s.lumps, 60u + n};
  const double a = kGunAngle * draw::kPi / 180;
  const Pt gun{cx + kGunOut * std::cos(a), cy + kGunOut * std::sin(a)};
  const bool armed = n == 1;
  std::vector<art::Crater> craters = art::Scatter(inner, 4, 4, 9, 70u + n);
  if (armed) craters = ClearOf(craters, gun, kPad);
  const art::Field field = [&](double x, double y) {
    FieldPoint p = art::Island(o, cliff, ground, craters, s.top, height, x, y);
    if (armed && p.inside) Mount(&p, x, y, gun, kPad, height + 1.5);
    return p;
  };
  return kit::Paint(s.w, s.h, [&](cairo_t* cr) {
    art::Buffer buf(cr, 1);
    art::RenderField(buf, field);
    if (armed) {
      Mesh turret;
      Turret(turret, 13, kMuzzleOut - kGunOut, 2.3);
      turret.Render(buf, {art::RotZ(kGunAngle - 90), gun.x, gun.y, height + 1.5});
    }
    art::Resolve(cr, buf);
  });
}

// ---------------------------------------------------------------------------------------------
// The meteor gun: the rock with a bolted mount in the middle, and the turret (62x116).

constexpr int kGunRock = 160;
constexpr double kMount = 27;

gen::Rgba MeteorGunRock(int) {
  const double c = kGunRock / 2.0, r = c - 6;
  const Outline o = art::FitIn({c, c, r, r * 0.94, 0.12, 7, 77}, 3, 3, kGunRock - 3, kGunRock - 3);
  const std::vector<art::Crater> craters = ClearOf(art::Scatter(o, 6, 7, 14, 78), {c, c}, kMount);
  const RockLook look = Stone(79);
  return Picture(kGunRock, kGunRock, [&](double x, double y) {
    FieldPoint p = art::Boulder(o, look, craters, r * 0.35, x, y);
    if (p.inside) Mount(&p, x, y, {c, c}, kMount, r * 0.35 + 3);
    return p;
  });
}

gen::Rgba MeteorGun(int) {
  return kit::Paint(62, 116, [](cairo_t* cr) {
    Mesh gun;
    Turret(gun, 24, kMuzzleOut, 3.2);
    art::DrawMesh(cr, gun, {art::Mat3{}, 31, 31, 0});
  });
}

// ---------------------------------------------------------------------------------------------
// The rock monster, 192x72: a wide craggy face with glowing eyes under heavy brows and a mouth
// along the bottom, frame 0 shut, 1 half open, 2 open.

constexpr int kFaceW = Picture(Pic::kRockmonster).cellW, kFaceH = Picture(Pic::kRockmonster).cellH;
constexpr double kFaceX = kFaceW / 2.0, kFaceY = 31, kLip = 50, kEyeApart = 34, kEyeY = 28;
const double kOpen[3] = {0, 6, 12};  // the mouth's height in the middle

// How far the lower jaw has dropped at x (most in the middle).
double JawDrop(double x, double open) { return open * draw::Smooth(58, 24, std::fabs(x - kFaceX)); }

// Inside the open mouth: the dark throat with the glow of the next meteor coming up.
bool Throat(double x, double y, double open, FieldPoint* p) {
  const double drop = JawDrop(x, open), u = (x - kFaceX) / 34;
  const double half = u * u >= 1 ? 0 : drop * 0.5 * std::sqrt(1 - u * u);
  const double off = std::fabs(y - (kLip + drop / 2));
  if (half <= 0.3 || off >= half) return false;
  const double glow =
      (1 - off / half) * (1 - draw::Smooth(0, 30, std::fabs(x - kFaceX))) * open / kOpen[2];
  p->inside = true;
  p->h = 2;
  p->part = 1;
  p->base = draw::Mix(Hex(0x2a0a08), Hex(0xff8a30), glow);
  p->emissive = true;
  return true;
}

// A sunken socket with a glowing slit eye under a heavy brow slanting down to the nose.
void EyeAndBrow(double side, double x, double y, FieldPoint* p) {
  const double ex = kFaceX + side * kEyeApart;
  const double de = std::hypot((x - ex) / 1.3, y - kEyeY);
  const double socket = 1 - draw::Smooth(0, 12, de);
  p->h -= 8 * socket;
  p->base = draw::Mix(p->base, Hex(0x2a2430), socket * 0.6);
  const double browY = kEyeY - 10 - (x - ex) * side * 0.3;
  const double bd = std::fabs(y - browY), along = std::fabs(x - ex);
  p->h += 9 * (1 - draw::Smooth(0, 5, bd)) * (1 - draw::Smooth(13, 21, along));
  if (de < 6) {
    p->emissive = true;
    p->base = draw::Mix(Hex(0xfff0b0), Hex(0xff9020), draw::Smooth(0, 6, de));
    if (std::fabs(x - ex) < 1.1 && de < 5) p->base = Hex(0x301008);
    p->part = 2;
    p->h += 1;
  }
}

FieldPoint Face(double x, double y, double open) {
  // The face fits its cell with the jaw dropped fully.
  static const Outline face =
      art::FitIn({kFaceX, kFaceY, 90, 28, 0.16, 9, 501}, 2, 2, kFaceW - 3, kFaceH - 3 - kOpen[2]);
  static const RockLook look = Stone(502);
  FieldPoint p;
  if (Throat(x, y, open, &p)) return p;
  // The jaw drops: the face below the lip moves down, the gap beside the throat is gum.
  const double drop = JawDrop(x, open);
  p = art::Boulder(face, look, {}, 16, x, y > kLip + drop ? y - drop : std::min(y, kLip));
  if (!p.inside) return p;
  for (double side : {-1.0, 1.0}) EyeAndBrow(side, x, y, &p);
  const double nose = std::fabs(x - kFaceX);  // a broad nose ridge between the eyes
  p.h += 5 * (1 - draw::Smooth(0, 9, nose)) * draw::Smooth(22, 30, y) * draw::Smooth(50, 40, y);
  if (open == 0 && std::fabs(y - kLip) < 1.2 && nose < 34)
    p.base = Hex(0x1e1418);  // the shut mouth: a dark crack
  return p;
}

void Teeth(cairo_t* cr, double open) {
  if (open <= 0) return;
  for (int i = -3; i <= 3; ++i) {
    const double x = kFaceX + i * 9 + (i % 2) * 1.5, len = 3 + open * 0.22;
    kit::Poly(cr, {{x - 3, kLip - 1}, {x + 3, kLip - 1}, {x + 0.5, kLip + len}});
    kit::Shade(cr, Hex(0xd8ccb8), 1.0);
    const double low = kLip + JawDrop(x, open);
    kit::Poly(cr, {{x + 1.5, low + 1}, {x + 7, low + 1}, {x + 4.5, low - len * 0.8}});
    kit::Shade(cr, Hex(0xd8ccb8), 1.0);
  }
}

void RockMonsterFrame(cairo_t* cr, int frame) {
  const double open = kOpen[frame];
  art::DrawField(cr, [open](double x, double y) { return Face(x, y, open); });
  Teeth(cr, open);
}

void GenFirstWorldRocks(Out& out) {
  art::Write(out, {
                      art::Singles(Pic::kMeteor, Meteor),
                      art::Singles(Pic::kIsland, IslandPicture),
                      art::Singles(Pic::kMeteorgunrock, MeteorGunRock),
                      art::Singles(Pic::kMeteorgun, MeteorGun),
                      art::Strip(Pic::kRockmonster, RockMonsterFrame),
                  });
}

}  // namespace

QEX_FAMILY("enemy_rocks", GenFirstWorldRocks);

}  // namespace gen
