// The walker levels' ground is a row of floor pictures edge to edge. Every join that a level
// makes (a picture beside itself, or the long and the short floor of a world meeting) must not
// show: across it the colour steps no more than twice as much as it steps between neighbouring
// columns inside the two pictures, and the surface meets at the same height.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/store_picture.h"

namespace {

using storepic::Get;
using storepic::Pic;

std::string FloorPath(int n, int depth) {
  return "data/scenery/floor" + std::to_string(n) + "-" + std::to_string(depth) + ".png";
}

// The floors a walker level places with the next one starting where the first ends, as pairs
// of picture numbers (left, right), read from the level's source.
std::set<std::pair<int, int>> JoinedFloors(int level) {
  struct Placed {
    int x, y, n;
  };
  std::vector<Placed> floors;
  std::ifstream in(std::string(QEX_SOURCE_DIR) + "/levels/level" + std::to_string(level) + ".txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string depth, kind, x, y, n;
    if (!std::getline(fields, depth, ',') || !std::getline(fields, kind, ',')) continue;
    if (kind != " floor" || !std::getline(fields, x, ',') || !std::getline(fields, y, ',') ||
        !std::getline(fields, n, ','))
      continue;
    floors.push_back({std::atoi(x.c_str()), std::atoi(y.c_str()), std::atoi(n.c_str())});
  }
  std::set<std::pair<int, int>> pairs;
  for (const Placed& a : floors)
    for (const Placed& b : floors)
      if (a.y == b.y && b.x == a.x + Get(FloorPath(a.n, 32)).w) pairs.insert({a.n, b.n});
  return pairs;
}

bool Opaque(const Pic& p, int x, int y) { return p.A(x, y) == 255; }

// The mean colour difference (0-255) of column xa of a and column xb of b over the rows where
// both are opaque ground.
double ColumnStep(const Pic& a, int xa, const Pic& b, int xb) {
  double sum = 0;
  int rows = 0;
  for (int y = 0; y < a.h && y < b.h; ++y) {
    if (!Opaque(a, xa, y) || !Opaque(b, xb, y)) continue;
    for (int c = 0; c < 3; ++c) sum += std::abs(a.At(xa, y)[c] - b.At(xb, y)[c]) / 3.0;
    ++rows;
  }
  return rows > 0 ? sum / rows : 0;
}

// The mean step between neighbouring columns inside a picture.
double InnerStep(const Pic& p) {
  double sum = 0;
  for (int x = 0; x + 1 < p.w; ++x) sum += ColumnStep(p, x, p, x + 1);
  return sum / (p.w - 1);
}

// The height of the ground's surface in a column: the first opaque row.
int SurfaceRow(const Pic& p, int x) {
  for (int y = 0; y < p.h; ++y)
    if (p.A(x, y) >= 128) return y;
  return p.h;
}

TEST(GroundSeams, EveryFloorJoinALevelMakesIsInvisible) {
  for (const int level : {3, 6, 9, 12}) {
    const auto pairs = JoinedFloors(level);
    EXPECT_FALSE(pairs.empty()) << "level " << level << " places no floors edge to edge";
    for (const auto& [left, right] : pairs)
      for (const int depth : {32, 16}) {
        const Pic &a = Get(FloorPath(left, depth)), &b = Get(FloorPath(right, depth));
        ASSERT_GT(a.w, 1);
        ASSERT_GT(b.w, 1);
        const double join = ColumnStep(a, a.w - 1, b, 0);
        const double inner = (InnerStep(a) + InnerStep(b)) / 2;
        const double ratio = join / std::max(inner, 1e-9);
        std::printf("level %2d: floor%d-%d beside floor%d-%d: join %.2f, inside %.2f, ratio %.2f\n",
                    level, left, depth, right, depth, join, inner, ratio);
        EXPECT_LE(ratio, 2.0) << "floor" << left << " beside floor" << right << "-" << depth;
        EXPECT_LE(std::abs(SurfaceRow(a, a.w - 1) - SurfaceRow(b, 0)), 1)
            << "floor" << left << " beside floor" << right << ": the surface steps";
      }
  }
}

}  // namespace
