// The game's own sine, cosine and arc tangent: within one unit in the last place of the C
// library's everywhere the game turns, exact where the game relies on it, and correct at the
// edges (signed zeros, infinities, NaN, the quadrants of atan2).
#include "engine/platform/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Distance in representable doubles between two finite values.
int64_t Ulps(double a, double b) {
  int64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  if (x < 0) x = std::numeric_limits<int64_t>::min() - x;
  if (y < 0) y = std::numeric_limits<int64_t>::min() - y;
  return x > y ? x - y : y - x;
}

TEST(Trig, WithinOneUlpOfTheLibraryOverEveryTurnTheGameMakes) {
  // Every tenth of a degree over four turns either way, and a spread of radians far out.
  for (int tenth = -14400; tenth <= 14400; ++tenth) {
    const double a = tenth / 10.0 * kPi / 180;
    ASSERT_LE(Ulps(trig::Sin(a), std::sin(a)), 1) << a;
    ASSERT_LE(Ulps(trig::Cos(a), std::cos(a)), 1) << a;
  }
  for (double a = -1e6; a <= 1e6; a += 977.13) {
    ASSERT_LE(Ulps(trig::Sin(a), std::sin(a)), 1) << a;
    ASSERT_LE(Ulps(trig::Cos(a), std::cos(a)), 1) << a;
  }
  for (double y = -50; y <= 50; y += 0.73) {
    for (double x = -50; x <= 50; x += 0.61) {
      ASSERT_LE(Ulps(trig::Atan2(y, x), std::atan2(y, x)), 1) << y << ", " << x;
    }
  }
}

TEST(Trig, SineOfPiIsTheCorrectlyRoundedRemainder) {
  // A library that reduces by a short pi gets 1.2246063e-16 here.
  EXPECT_EQ(trig::Sin(kPi), 1.2246467991473532e-16);
  EXPECT_EQ(trig::Cos(kPi), -1.0);
  EXPECT_EQ(trig::Sin(kPi / 2), 1.0);
}

TEST(Trig, EdgesAndQuadrants) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double y, x, atan2;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0},     {-0.0, 1.0, -0.0},          {0.0, -1.0, kPi},
      {-0.0, -1.0, -kPi},  {1.0, 0.0, kPi / 2},        {-1.0, 0.0, -kPi / 2},
      {1.0, 1.0, kPi / 4}, {1.0, -1.0, 3 * kPi / 4},   {-1.0, -1.0, -3 * kPi / 4},
      {inf, inf, kPi / 4}, {-inf, -inf, -3 * kPi / 4}, {1.0, inf, 0.0},
      {1.0, -inf, kPi},    {inf, 1.0, kPi / 2},        {1e300, 1e-300, kPi / 2},
  };
  for (const Case& c : cases) {
    const double got = trig::Atan2(c.y, c.x);
    EXPECT_LE(Ulps(got, c.atan2), 1) << c.y << ", " << c.x << " gave " << got;
    EXPECT_EQ(std::signbit(got), std::signbit(c.atan2)) << c.y << ", " << c.x;
  }
  EXPECT_TRUE(std::signbit(trig::Sin(-0.0)));
  EXPECT_EQ(trig::Cos(-0.0), 1.0);
  EXPECT_TRUE(std::isnan(trig::Sin(inf)));
  EXPECT_TRUE(std::isnan(trig::Cos(-inf)));
  EXPECT_TRUE(std::isnan(trig::Atan2(std::nan(""), 1.0)));
}

}  // namespace
