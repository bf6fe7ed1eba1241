// The functions are those of FreeBSD's and musl's C libraries (from Sun's fdlibm), with an
// error below one unit in the last place; they use double arithmetic alone, which every x86-64
// compiler does alike as long as nothing fuses or reorders it (the build forbids both).
//
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this software is freely granted, provided
// that this notice is preserved.
#include "engine/platform/trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace trig {
namespace {

uint32_t HighWord(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<uint32_t>(bits >> 32);
}

uint32_t LowWord(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<uint32_t>(bits);
}

int Exponent(double x) { return static_cast<int>(HighWord(x) >> 20 & 0x7ff); }

// sin(x + y) for |x| <= pi/4, y the tail of x (used when tail is true).
double KernelSin(double x, double y, bool tail) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = x * x, w = z * z;
  const double r = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
  const double v = z * x;
  if (!tail) return x + v * (S1 + z * r);
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= pi/4, y the tail of x.
double KernelCos(double x, double y) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = x * x;
  double w = z * z;
  const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  const double hz = 0.5 * z;
  w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// x - n * pi/2 as y[0] + y[1] with |y[0]| <= pi/4; returns n. Exact to 151 bits for
// |x| < 2^20 * pi/2; beyond that (no angle of the game turns so far) x is first brought into
// one turn by an exact remainder of a double 2 pi, which is deterministic if less exact.
int ReducePiOver2(double x, double y[2]) {
  constexpr double kToInt = 1.5 / 2.220446049250313080847e-16;  // 1.5 / DBL_EPSILON
  constexpr double kPiOver4 = 7.85398163397448278999e-01;
  constexpr double kInvPiOver2 = 6.36619772367581382433e-01;
  constexpr double kPio2_1 = 1.57079632673412561417e+00, kPio2_1t = 6.07710050650619224932e-11;
  constexpr double kPio2_2 = 6.07710050630396597660e-11, kPio2_2t = 2.02226624879595063154e-21;
  constexpr double kPio2_3 = 2.02226624871116645580e-21, kPio2_3t = 8.47842766036889956997e-32;
  if ((HighWord(x) & 0x7fffffff) >= 0x413921fb) x = std::fmod(x, 6.28318530717958647692);
  double fn = x * kInvPiOver2 + kToInt - kToInt;
  int n = static_cast<int>(fn);
  double r = x - fn * kPio2_1;
  double w = fn * kPio2_1t;  // good to 85 bits
  if (r - w < -kPiOver4) {
    --n, fn -= 1;
    r = x - fn * kPio2_1;
    w = fn * kPio2_1t;
  } else if (r - w > kPiOver4) {
    ++n, fn += 1;
    r = x - fn * kPio2_1;
    w = fn * kPio2_1t;
  }
  y[0] = r - w;
  const int ex = Exponent(x);
  if (ex - Exponent(y[0]) > 16) {  // good to 118 bits
    double t = r;
    w = fn * kPio2_2;
    r = t - w;
    w = fn * kPio2_2t - ((t - r) - w);
    y[0] = r - w;
    if (ex - Exponent(y[0]) > 49) {  // good to 151 bits
      t = r;
      w = fn * kPio2_3;
      r = t - w;
      w = fn * kPio2_3t - ((t - r) - w);
      y[0] = r - w;
    }
  }
  y[1] = (r - y[0]) - w;
  return n;
}

double Atan(double x) {
  static const double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                   9.82793723247329054082e-01, 1.57079632679489655800e+00};
  static const double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                   1.39033110312309984516e-17, 6.12323399573676603587e-17};
  static const double aT[] = {
      3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
      -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
      6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
      -3.65315727442169155270e-02, 1.62858201153657823623e-02};
  const uint32_t high = HighWord(x);
  const bool negative = (high >> 31) != 0;
  const uint32_t ix = high & 0x7fffffff;
  int id;
  if (ix >= 0x44100000) {  // |x| >= 2^66
    if (std::isnan(x)) return x;
    return negative ? -kAtanHi[3] : kAtanHi[3];
  }
  if (ix < 0x3fdc0000) {            // |x| < 0.4375
    if (ix < 0x3e400000) return x;  // |x| < 2^-27
    id = -1;
  } else {
    x = std::fabs(x);
    if (ix < 0x3ff30000) {    // |x| < 1.1875
      if (ix < 0x3fe60000) {  // 7/16 <= |x| < 11/16
        id = 0;
        x = (2.0 * x - 1.0) / (2.0 + x);
      } else {  // 11/16 <= |x| < 19/16
        id = 1;
        x = (x - 1.0) / (x + 1.0);
      }
    } else if (ix < 0x40038000) {  // |x| < 2.4375
      id = 2;
      x = (x - 1.5) / (1.0 + 1.5 * x);
    } else {  // 2.4375 <= |x| < 2^66
      id = 3;
      x = -1.0 / x;
    }
  }
  const double z = x * x, w = z * z;
  // The odd and the even terms of the sum of aT[i] * z^(i+1).
  const double s1 =
      z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  if (id < 0) return x - x * (s1 + s2);
  const double a = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
  return negative ? -a : a;
}

}  // namespace

double Sin(double x) {
  const uint32_t ix = HighWord(x) & 0x7fffffff;
  if (ix <= 0x3fe921fb) {           // |x| <= pi/4
    if (ix < 0x3e500000) return x;  // |x| < 2^-26
    return KernelSin(x, 0.0, false);
  }
  if (ix >= 0x7ff00000) return x - x;  // NaN for infinities and NaN
  double y[2];
  switch (ReducePiOver2(x, y) & 3) {
    case 0:
      return KernelSin(y[0], y[1], true);
    case 1:
      return KernelCos(y[0], y[1]);
    case 2:
      return -KernelSin(y[0], y[1], true);
    default:
      return -KernelCos(y[0], y[1]);
  }
}

double Cos(double x) {
  const uint32_t ix = HighWord(x) & 0x7fffffff;
  if (ix <= 0x3fe921fb) {             // |x| <= pi/4
    if (ix < 0x3e46a09e) return 1.0;  // |x| < 2^-27 * sqrt(2)
    return KernelCos(x, 0.0);
  }
  if (ix >= 0x7ff00000) return x - x;
  double y[2];
  switch (ReducePiOver2(x, y) & 3) {
    case 0:
      return KernelCos(y[0], y[1]);
    case 1:
      return -KernelSin(y[0], y[1], true);
    case 2:
      return -KernelCos(y[0], y[1]);
    default:
      return KernelSin(y[0], y[1], true);
  }
}

double Atan2(double y, double x) {
  constexpr double kPi = 3.1415926535897931160e+00, kPiLo = 1.2246467991473531772e-16;
  if (std::isnan(x) || std::isnan(y)) return x + y;
  uint32_t ix = HighWord(x), iy = HighWord(y);
  const uint32_t lx = LowWord(x), ly = LowWord(y);
  if (((ix - 0x3ff00000) | lx) == 0) return Atan(y);                // x == 1
  const int m = static_cast<int>((iy >> 31 & 1) | (ix >> 30 & 2));  // 2 * sign(x) + sign(y)
  ix &= 0x7fffffff;
  iy &= 0x7fffffff;
  if ((iy | ly) == 0) {  // y == 0
    static const double kOnZero[] = {0, 0, kPi, -kPi};
    return m < 2 ? y : kOnZero[m];
  }
  if ((ix | lx) == 0) return (m & 1) ? -kPi / 2 : kPi / 2;  // x == 0
  if (ix == 0x7ff00000) {                                   // x infinite
    static const double kBothInfinite[] = {kPi / 4, -kPi / 4, 3 * kPi / 4, -3 * kPi / 4};
    static const double kXInfinite[] = {0.0, -0.0, kPi, -kPi};
    return iy == 0x7ff00000 ? kBothInfinite[m] : kXInfinite[m];
  }
  // |y / x| > 2^64
  if (ix + (64 << 20) < iy || iy == 0x7ff00000) return (m & 1) ? -kPi / 2 : kPi / 2;
  // atan(|y / x|) without a spurious underflow
  const double z = ((m & 2) && iy + (64 << 20) < ix) ? 0.0 : Atan(std::fabs(y / x));
  switch (m) {
    case 0:
      return z;
    case 1:
      return -z;
    case 2:
      return kPi - (z - kPiLo);
    default:
      return (z - kPiLo) - kPi;
  }
}

}  // namespace trig
