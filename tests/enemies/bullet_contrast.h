// Finds the enemy bullets on a screenshot and measures how well each stands out from what is
// around it. A bullet is drawn untransformed with its picture tinted (full red, some green and
// blue), so wherever the picture is opaque the screenshot's red channel is the picture's own:
// that pattern, matched texel for texel, finds every bullet that nothing covers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "assets/store_picture.h"

namespace bulletcontrast {

using storepic::Pic;

// sRGB to linear light, and the relative luminance of a pixel.
inline double Linear(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
inline double Luminance(const uint8_t* p) {
  return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}
// The contrast ratio of two luminances, 1 (none) to 21 (black on white).
inline double Ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Found {
  int x, y;         // the picture's top-left on the screenshot
  double contrast;  // the better of its core and its rim against its surroundings
};

// Every place where the bullet picture's opaque texels show in the screenshot's red channel.
inline std::vector<Found> FindBullets(const Pic& shot, const Pic& bullet) {
  struct Texel {
    int x, y, r;
    bool core, rim;
  };
  std::vector<Texel> opaque;
  for (int y = 0; y < bullet.h; ++y)
    for (int x = 0; x < bullet.w; ++x)
      if (bullet.A(x, y) == 255) opaque.push_back({x, y, bullet.At(x, y)[0], false, false});
  if (opaque.empty()) return {};
  // The core: the brightest quarter of the picture's red range; the rim: the darkest quarter.
  int lo = 255, hi = 0;
  for (const Texel& t : opaque) lo = std::min(lo, t.r), hi = std::max(hi, t.r);
  for (Texel& t : opaque) t.core = t.r >= hi - (hi - lo) / 4;
  for (Texel& t : opaque) t.rim = t.r <= lo + (hi - lo) / 4;
  const double cx = bullet.w / 2.0, cy = bullet.h / 2.0;
  const double inner = std::max(bullet.w, bullet.h) / 2.0 + 0.5, outer = inner + 4;

  std::vector<Found> found;
  for (int y = 0; y + bullet.h <= shot.h; ++y)
    for (int x = 0; x + bullet.w <= shot.w; ++x) {
      bool match = true;
      for (const Texel& t : opaque)
        if (std::abs(shot.At(x + t.x, y + t.y)[0] - t.r) > 3) {
          match = false;
          break;
        }
      if (!match) continue;
      double core = 0, rim = 0;
      int cores = 0, rims = 0;
      for (const Texel& t : opaque) {
        const double l = Luminance(shot.At(x + t.x, y + t.y));
        if (t.core) core += l, ++cores;
        if (t.rim) rim += l, ++rims;
      }
      // The surroundings: a ring beyond the picture's own square, clipped to the screenshot.
      double around = 0;
      int n = 0;
      const int reach = static_cast<int>(std::ceil(outer));
      for (int py = y + static_cast<int>(cy) - reach; py <= y + static_cast<int>(cy) + reach; ++py)
        for (int px = x + static_cast<int>(cx) - reach; px <= x + static_cast<int>(cx) + reach;
             ++px) {
          const double d = std::hypot(px + 0.5 - (x + cx), py + 0.5 - (y + cy));
          if (d < inner || d > outer || px < 0 || py < 0 || px >= shot.w || py >= shot.h) continue;
          around += Luminance(shot.At(px, py));
          ++n;
        }
      if (n == 0) continue;
      around /= n;
      const double best =
          std::max(Ratio(core / cores, around), Ratio(rim / std::max(1, rims), around));
      found.push_back({x, y, best});
    }
  return found;
}

}  // namespace bulletcontrast
