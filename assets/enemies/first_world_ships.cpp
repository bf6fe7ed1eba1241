// The formation ships of the first world, built as small 3D models in its metal greys and
// rust: the spinning weapon pod (its lights blink between the two frames), the roll ship
// (nose to the left, one full roll over its 15 frames), the fighter (nose down, frames 0-1
// banking right, 2 level, 3-4 banking left) and the ring ship (frames 0-4 swaying from its
// left-hand turn to its right-hand one).
#include <cmath>
#include <vector>

#include "../families.h"
#include "../registry.h"
#include "manifest_out.h"
#include "mesh.h"

namespace gen {
namespace {

using art::Material;
using art::Mesh;
using art::Pose;
using art::Station;
using art::V3;
using draw::Color;
using draw::Hex;
using kit::Pt;

const Color kMetal = Hex(0xa0a0b0);
const Color kMetalDark = Hex(0x6a6a78);
const Color kRust = Hex(0x8c3020);
const Color kAccent = Hex(0xffcf40);
const Color kNozzle = Hex(0x44444e);

Material Glass(Color c) { return {c, 0.9f, false, nullptr}; }
Material Light(Color c) { return {c, 0, true, nullptr}; }

// A soft exhaust behind the model: light, not hull (alpha below one half).
void Exhaust(cairo_t* cr, double x, double y, double r) {
  kit::Halo(cr, x, y, r, Hex(0xffb040), 0.45);
  kit::Halo(cr, x, y, r * 0.45, Hex(0xfff0c0), 0.4);
}

// ---------------------------------------------------------------------------------------------
// Weapon pod, 48x47: a hull ball in a rust ring with three fins and a glowing window.

Mesh PodModel(bool lit) {
  Mesh m;
  const int hull = m.AddMaterial({kMetal, 0.5f, false, [](V3 p) {
                                    const double a = std::atan2(p.y, p.x) * 180 / draw::kPi + 390;
                                    return std::fmod(a, 120) < 6 ? kMetalDark : kMetal;
                                  }});
  const int ring = m.AddMaterial({kRust, 0.3f, false, nullptr});
  const int fin = m.AddMaterial({kMetalDark, 0.4f, false, [](V3 p) {
                                   return std::hypot(p.x, p.y) > 16.5 ? kRust : kMetalDark;
                                 }});
  const int window = m.AddMaterial(Light(lit ? Hex(0xfff0a0) : Hex(0xffb030)));
  const int lamp =
      m.AddMaterial(lit ? Light(Hex(0xff5030)) : Material{Hex(0x5a2a22), 0.6f, false, nullptr});
  m.Sphere({0, 0, 0}, 12.5, 24, hull, 0);
  m.Torus({0, 0, 0.5}, 12.8, 2.4, 32, 10, ring, 1);
  for (int k = 0; k < 3; ++k) {
    const double a = (90 + 120 * k) * draw::kPi / 180;
    const V3 out{std::cos(a), std::sin(a), 0}, across{-std::sin(a), std::cos(a), 0};
    m.Slab({0, 0, 1}, out, across, {{9, -6.5}, {19, -3}, {19.5, 0}, {19, 3}, {9, 6.5}}, 3.4, fin,
           2);
    m.Sphere(out * 15 + V3{0, 0, 3}, 1.7, 10, lamp, 3);
  }
  m.Sphere({0, 0, 7.5}, 6.2, 20, window, 4);
  return m;
}

void PodFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  art::DrawMesh(cr, PodModel(frame == 0), {art::RotX(-8), cell.MidX(), cell.MidY()});
  kit::Gloss(cr, 21.5, 25, 2.6, 1.6, 0.7);
}

// ---------------------------------------------------------------------------------------------
// Roll ship, 51x48: nose to the left (it flies left at rotation 0), rolling about its length.

Mesh RollModel() {
  Mesh m;
  const int hull = m.AddMaterial({kMetal, 0.5f, false, [](V3 p) {
                                    if (p.x > 3 && p.x < 6) return kRust;
                                    return p.x > -7.5 && p.x < -6.5 ? kMetalDark : kMetal;
                                  }});
  const int wing = m.AddMaterial({Hex(0x8a8a9a), 0.4f, false, [](V3 p) {
                                    return std::fabs(p.y) > 15 ? kRust : Hex(0x8a8a9a);
                                  }});
  const int fin = m.AddMaterial({kRust, 0.3f, false, nullptr});
  const int nozzle = m.AddMaterial({kNozzle, 0.5f, false, nullptr});
  const int canopy = m.AddMaterial(Glass(Hex(0xd04028)));
  const int glow = m.AddMaterial(Light(Hex(0xffc050)));
  const int lampR = m.AddMaterial(Light(Hex(0xff4030)));
  const int lampY = m.AddMaterial(Light(kAccent));
  const V3 x{1, 0, 0}, z{0, 0, 1};
  m.Lathe({0, 0, 0}, x, z,
          {{-21, 0}, {-18.5, 2.8}, {-14, 5.2}, {-6, 6.8}, {6, 6.8}, {14, 5.8}, {19, 4.8}}, 20, hull,
          0);
  m.Lathe({0, 0, 0}, x, z, {{19, 4.2}, {21.8, 3.4}}, 16, nozzle, 0);
  m.Sphere({21.8, 0, 0}, 2.3, 12, glow, 0);
  m.Lathe({0, 0, 4.2}, x, z, {{-13, 0}, {-10.5, 2.6}, {-6, 3.3}, {-1.5, 2.6}, {0.5, 0}}, 16, canopy,
          1);
  const std::vector<Pt> wingR = {{-8, 5}, {6, 19.5}, {11.5, 19.5}, {14, 5}};
  for (double side : {-1.0, 1.0})
    m.Slab({0, 0, 0}, x, {0, side, 0}, wingR, 1.8, wing, side > 0 ? 2 : 3);
  m.Slab({0, 0, 0}, x, z, {{9, 3}, {19, 3}, {21, 11.5}, {17, 11.5}}, 1.4, fin, 4);
  m.Sphere({9, 19.5, 0}, 1.5, 10, lampR, 2);
  m.Sphere({9, -19.5, 0}, 1.5, 10, lampY, 3);
  return m;
}

void RollFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  Exhaust(cr, 46, cell.MidY(), 4);
  art::DrawMesh(cr, RollModel(), {art::RotX(frame * 24.0), cell.MidX() - 1, cell.MidY()});
}

// ---------------------------------------------------------------------------------------------
// Fighter, 64x55: nose down; banking rolls it about its length like the player's ship.

Mesh FighterModel() {
  Mesh m;
  const int hull = m.AddMaterial(
      {kMetal, 0.5f, false, [](V3 p) { return p.y > -13 && p.y < -10 ? kRust : kMetal; }});
  const int wing = m.AddMaterial({Hex(0x8a8a9a), 0.4f, false, [](V3 p) {
                                    const double ax = std::fabs(p.x);
                                    if (ax > 21) return kRust;
                                    return ax > 11 && ax < 13.5 ? kMetalDark : Hex(0x8a8a9a);
                                  }});
  const int fin = m.AddMaterial({kMetalDark, 0.4f, false, nullptr});
  const int nozzle = m.AddMaterial({kNozzle, 0.5f, false, nullptr});
  const int canopy = m.AddMaterial(Glass(Hex(0xd04028)));
  const int glow = m.AddMaterial(Light(Hex(0xffc050)));
  const V3 y{0, 1, 0}, z{0, 0, 1};
  m.Lathe({0, 0, 0}, y, z,
          {{-21, 4.4}, {-18, 5.2}, {-10, 6.4}, {2, 6.6}, {13, 5.4}, {19.5, 3.2}, {23.5, 0}}, 20,
          hull, 0);
  m.Lathe({0, 0, 4.4}, y, z, {{-5, 0}, {-2.5, 2.5}, {3, 3.3}, {9, 2.7}, {12, 0}}, 16, canopy, 1);
  for (double side : {-1.0, 1.0}) {
    m.Lathe({side * 3.6, 0, 0}, y, z, {{-18, 2.8}, {-23, 2.4}}, 12, nozzle, 0);
    m.Sphere({side * 3.6, -23.2, 0}, 1.9, 10, glow, 0);
  }
  // The wings rise towards their tips, so a banked fighter shows one wing longer.
  const std::vector<Pt> wingR = {{4, 7}, {28, -7}, {29, -13}, {4, -16}};
  const std::vector<Pt> canardR = {{4.5, 17}, {11, 12.5}, {11, 10.5}, {4.5, 11}};
  const double dihedral = 12 * draw::kPi / 180;
  for (double side : {-1.0, 1.0})
    m.Slab({0, 0, 0}, {side * std::cos(dihedral), 0, std::sin(dihedral)}, y, wingR, 1.8, wing,
           side > 0 ? 2 : 3);
  for (double side : {-1.0, 1.0})  // mirrored by turning the slab's first axis round
    m.Slab({0, 0, 0}, {side, 0, 0}, y, canardR, 1.4, wing, side > 0 ? 2 : 3);
  for (double side : {-1.0, 1.0})
    m.Slab({side * 5, 0, 2}, y, z, {{-20, 0}, {-13, 0}, {-17.5, 6}, {-20.5, 6}}, 1.3, fin, 4);
  return m;
}

void FighterFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  for (double side : {-1.0, 1.0}) Exhaust(cr, cell.MidX() + side * 3.6, 4.8, 3.6);
  art::DrawMesh(cr, FighterModel(), {art::RotY((2 - frame) * 25.0), cell.MidX(), cell.MidY() + 1});
}

// ---------------------------------------------------------------------------------------------
// Ring ship, 64x64: a pod with a red eye held in a lit ring by four struts.

Mesh RingModel() {
  Mesh m;
  // Rust along the outer rim, dark seams between the ring's eight plates.
  const int ring = m.AddMaterial({kMetal, 0.5f, false, [](V3 p) {
                                    if (std::hypot(p.x, p.y) > 25.5) return kRust;
                                    const double a = std::atan2(p.y, p.x) * 180 / draw::kPi + 360;
                                    return std::fmod(a, 45) < 3 ? kMetalDark : kMetal;
                                  }});
  const int pod = m.AddMaterial({kMetalDark, 0.5f, false, nullptr});
  const int strut = m.AddMaterial({Hex(0x8a8a9a), 0.4f, false, nullptr});
  const int eye = m.AddMaterial(Light(Hex(0xff4828)));
  const int lamp = m.AddMaterial(Light(kAccent));
  m.Torus({0, 0, 0}, 22.5, 5.6, 48, 12, ring, 0);
  m.Sphere({0, 0, 0}, 9.5, 24, pod, 1);
  m.Sphere({0, 0, 6.2}, 4.2, 16, eye, 2);
  for (int k = 0; k < 4; ++k) {
    const double a = (45 + 90 * k) * draw::kPi / 180;
    const V3 dir{std::cos(a), std::sin(a), 0};
    m.Lathe(dir * 8, dir, {0, 0, 1}, {{0, 2.4}, {10, 1.8}}, 10, strut, 3);
  }
  for (int k = 0; k < 4; ++k) {
    const double a = (90 * k) * draw::kPi / 180;
    m.Sphere({22.5 * std::cos(a), 22.5 * std::sin(a), 5.2}, 1.8, 10, lamp, 0);
  }
  return m;
}

void RingFrame(cairo_t* cr, const art::Cell& cell, int frame) {
  art::DrawMesh(cr, RingModel(),
                {art::RotY((frame - 2) * 24.0) * art::RotX(-10), cell.MidX(), cell.MidY()});
}

void GenFirstWorldShips(Out& out) {
  art::Write(out, {
                      art::Strip(Pic::kWeaponpod, PodFrame),
                      art::Strip(Pic::kRollship, RollFrame),
                      art::Strip(Pic::kFighter, FighterFrame),
                      art::Strip(Pic::kRingship, RingFrame),
                  });
}

}  // namespace

QEX_FAMILY("enemy_ships", GenFirstWorldShips);

}  // namespace gen
