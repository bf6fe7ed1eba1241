// Fixed-step ticking on a fake clock: catch-up, the stall limit, rate 0, pause, a clock that
// runs backwards, and the platform's periodic timer events.
#include "engine/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/system.h"

namespace {

// The tests move a fake clock by parts and multiples of a 30 Hz period, then check how many steps
// Tick hands out and what fraction of a period remains in tween. LIBTimer is tested as a local
// object, while GTimer is static state with a pause on top and is normally prepared with Init and
// then Reset. The platform timer has no Tick: ProcessEvents sends its events to the registered
// hooks. One fixture supplies the clock and puts the static state back after each test.
constexpr double kPeriod = 1000.0 / 30.0;

class FakeClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClockSource([this] { return now; });
  }
  void TearDown() override {
    plat::SetClockSource(nullptr);
    // Rate 0 stops the periodic timer. It, suspended and GTimer outlive the fixture and would
    // otherwise carry over into the next test.
    plat::StartTimer(0);
    LIBTimer::suspended = 0;
    GTimer::Free();
  }
  // Ticks until the timer says no more are due.
  static int DrainTicks(LIBTimer& timer) {
    // The cap of 100 ends the loop if Tick never stops returning 1; the largest count expected
    // here is 7.
    int n = 0;
    while (timer.Tick() == 1 && n < 100) ++n;
    return n;
  }
  // Starting at 1000 keeps the time positive in the test that turns the clock back by 500.
  double now = 1000;
};

using LIBTimerTest = FakeClockTest;

struct StallCase {
  double periods;
  int ticks;
};

TEST_F(LIBTimerTest, StallsUpToTheLimitAreCaughtUpLongerOnesCostOneTick) {
  // The limit lies at 8 periods, 266.7 ms at 30 Hz: 7.9 periods still give 7 ticks, while 8 or
  // more give a single one.
  const StallCase cases[] = {{0.5, 0}, {1, 1}, {5, 5}, {7, 7}, {7.9, 7}, {8, 1}, {20, 1}, {300, 1}};
  for (const StallCase& c : cases) {
    // A new timer for each case starts at the current time, so no remainder carries over from the
    // case before.
    LIBTimer timer(30);
    now += c.periods * kPeriod;
    EXPECT_EQ(DrainTicks(timer), c.ticks) << c.periods << " periods";
    EXPECT_GE(timer.tween, 0.0f) << c.periods << " periods";
    EXPECT_LT(timer.tween, 1.0f) << c.periods << " periods";
  }
}

TEST_F(LIBTimerTest, TweenIsTheElapsedPartOfAPeriodAndZeroAfterATick) {
  LIBTimer timer(30);
  now += kPeriod * 0.25;
  EXPECT_EQ(timer.Tick(), 0);
  EXPECT_NEAR(timer.tween, 0.25f, 1e-4);
  // Now 1.25 periods are pending. The first Tick uses up one and reports tween 0; the second finds
  // the 0.25 left over.
  now += kPeriod;
  EXPECT_EQ(timer.Tick(), 1);
  EXPECT_EQ(timer.tween, 0.0f);
  EXPECT_EQ(timer.Tick(), 0);
  EXPECT_NEAR(timer.tween, 0.25f, 1e-4);
}

TEST_F(LIBTimerTest, RateZeroNeverTicksAndKeepsItsTween) {
  LIBTimer timer(30);
  now += kPeriod / 2;
  timer.Tick();
  // Period 0 means stopped, not endlessly due. The 0.5 from the Tick above stays in tween.
  timer.SetRate(0, 0);
  EXPECT_EQ(timer.period, 0.0);
  now += 100 * kPeriod;
  EXPECT_EQ(timer.Tick(), 0);
  EXPECT_NEAR(timer.tween, 0.5f, 1e-4);
  // A negative rate is stored as 0, so it stops the timer as well.
  timer.SetRate(-5, 1);
  EXPECT_EQ(timer.rate, 0.0f);
  now += 100 * kPeriod;
  EXPECT_EQ(timer.Tick(), 0);
}

TEST_F(LIBTimerTest, BackwardsClockRestartsFromTheNewTime) {
  LIBTimer timer(30);
  now += 2 * kPeriod;
  EXPECT_EQ(DrainTicks(timer), 2);
  now -= 500;
  EXPECT_EQ(timer.Tick(), 0);
  EXPECT_EQ(timer.tween, 0.0f);
  // One period after the jump is enough for a tick; the timer does not wait for the lost 500 ms to
  // be made up.
  now += kPeriod;
  EXPECT_EQ(timer.Tick(), 1);
  EXPECT_EQ(timer.Tick(), 0);
}

using GTimerTest = FakeClockTest;

TEST_F(GTimerTest, TenSecondsPausedAreNotCaughtUp) {
  GTimer::Init();
  GTimer::Reset();
  GTimer::SetPaused(1);
  EXPECT_EQ(GTimer::paused, 1);
  // The frame loop keeps calling Tick while paused.
  for (int frame = 0; frame < 600; ++frame) {
    now += 1000.0 / 60;
    ASSERT_EQ(GTimer::Tick(), 0);
  }
  GTimer::Resume();
  EXPECT_EQ(GTimer::paused, 0);
  // The 600 frames add up to 10 s, or 300 periods. Had they counted as a stall, this would return
  // 1.
  EXPECT_EQ(GTimer::Tick(), 0);
  now += kPeriod;
  EXPECT_EQ(GTimer::Tick(), 1);
  EXPECT_EQ(GTimer::Tick(), 0);
}

TEST_F(GTimerTest, ResetDropsTheTimeSpentLoadingAndClearsThePause) {
  GTimer::Init();
  GTimer::Reset();
  GTimer::SetPaused(1);
  now += 50 * kPeriod;
  GTimer::Reset();
  EXPECT_EQ(GTimer::paused, 0);
  EXPECT_EQ(GTimer::Tick(), 0);
  EXPECT_EQ(GTimer::tween, 0.0f);
}

TEST_F(GTimerTest, AutoPausePausesOnlyWhileSuspended) {
  GTimer::Init();
  GTimer::Reset();
  LIBTimer::suspended = 1;
  now += kPeriod;
  EXPECT_EQ(GTimer::Tick(), 1);  // auto-pause is off
  GTimer::SetAutoPause(1);
  now += kPeriod;
  // A full period is due, yet Tick turns the pause on itself and returns 0.
  EXPECT_EQ(GTimer::Tick(), 0);
  EXPECT_EQ(GTimer::paused, 1);
  LIBTimer::suspended = 0;  // regaining the focus does not resume by itself
  now += kPeriod;
  EXPECT_EQ(GTimer::Tick(), 0);
}

TEST_F(GTimerTest, APausedSceneIsDrawnAtItsLastStep) {
  GTimer::Init();
  GTimer::Reset();
  now += kPeriod * 1.2;
  ASSERT_EQ(GTimer::Tick(), 1);
  // The first step left 0.2 of a period, so this brings tween to about 0.5.
  now += kPeriod * 0.3;
  ASSERT_EQ(GTimer::Tick(), 0);
  ASSERT_GT(GTimer::tween, 0.4f);
  const double stepped = GTimer::LogicTime();
  GTimer::SetPaused(1);  // e.g. the window lost the focus halfway between two steps
  // The pause clears tween at once, without waiting for the next Tick, so a frame drawn in between
  // already shows the last step.
  EXPECT_EQ(GTimer::tween, 0.0f);
  now += kPeriod * 0.7;
  EXPECT_EQ(GTimer::Tick(), 0);
  EXPECT_EQ(GTimer::tween, 0.0f);
  // Logic time must not run backwards when the pause drops that half step.
  EXPECT_GE(GTimer::LogicTime(), stepped);
}

TEST_F(GTimerTest, TickBeforeInitIsHarmless) {
  EXPECT_EQ(GTimer::Tick(), 0);
  GTimer::SetPaused(1);
  GTimer::Reset();
}

class PlatformTimerTest : public FakeClockTest {
 protected:
  void SetUp() override {
    // The base SetUp goes first so that ProcessEvents already runs on the fake clock.
    FakeClockTest::SetUp();
    plat::ProcessEvents();  // what the windows of earlier tests left in the queue, for no hook
  }
};

TEST_F(PlatformTimerTest, OneTimerEventPerElapsedPeriodFromProcessEvents) {
  std::vector<plat::Event> events;
  const int hook = plat::AddEventHook([&](plat::Event e) { events.push_back(e); });
  // Ten events a second make a period of 100 ms. The first 100 ms give one event; 250 more make
  // 350 in total, so three events with 50 ms left over.
  plat::StartTimer(10);
  plat::ProcessEvents();
  EXPECT_TRUE(events.empty());
  now += 100;
  plat::ProcessEvents();
  EXPECT_EQ(events.size(), 1u);
  now += 250;
  plat::ProcessEvents();
  EXPECT_EQ(events.size(), 3u);
  // A long stall delivers a few events, not a burst of every lost period.
  now += 10000;
  plat::ProcessEvents();
  EXPECT_LE(events.size(), 3u + 4u);
  const size_t afterStall = events.size();
  // The clock has not moved, so no more events may come: periods lost in the stall are dropped,
  // not delivered by later calls.
  plat::ProcessEvents();
  EXPECT_EQ(events.size(), afterStall);
  plat::StartTimer(0);
  now += 1000;
  plat::ProcessEvents();
  EXPECT_EQ(events.size(), afterStall);
  for (plat::Event e : events) EXPECT_EQ(e, plat::Event::Timer);
  plat::RemoveEventHook(hook);
}

TEST_F(PlatformTimerTest, RemovedHooksAreNotCalledAndOthersKeepTheirOrder) {
  std::vector<int> calls;
  const int a = plat::AddEventHook([&](plat::Event) { calls.push_back(1); });
  const int b = plat::AddEventHook([&](plat::Event) { calls.push_back(2); });
  const int c = plat::AddEventHook([&](plat::Event) { calls.push_back(3); });
  plat::RemoveEventHook(b);
  plat::StartTimer(1);
  // Exactly one period at rate 1, so each remaining hook is called once, in the order of
  // registration.
  now += 1000;
  plat::ProcessEvents();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  plat::RemoveEventHook(a);
  plat::RemoveEventHook(c);
}

}  // namespace
