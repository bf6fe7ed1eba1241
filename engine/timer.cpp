/*
 * Turns clock time into fixed logic steps and a tween, the fraction of a period elapsed since the
 * last step. A Tick hands out at most one step, so a caller that is behind catches up by calling
 * again. GTimer wraps one shared timer, made by Init, and copies out its tween and hold.
 */
#include "engine/timer.h"

#include <cmath>

#include "engine/platform/system.h"

namespace {

// Clock values are sums of periods such as 1000/30 ms: a step that is due exactly must not be
// lost to rounding.
constexpr double kEpsilonMs = 1e-6;

}  // namespace

int LIBTimer::suspended = 0;

LIBTimer::LIBTimer(float rate) {
  SetRate(rate, 1);
  hold = 0;
}

std::unique_ptr<LIBTimer> LIBTimer::Create(float rate) { return std::make_unique<LIBTimer>(rate); }

void LIBTimer::Reset() {
  logicTime = plat::Millis();
  tween = 0;
  hold = 0;
}

void LIBTimer::SetRate(float newRate, int reset) {
  rate = newRate > 0 ? newRate : 0;
  period = rate > 0 ? 1000.0 / rate : 0;
  if (reset != 0) Reset();
}

int LIBTimer::Tick() {
  const double now = plat::Millis();
  // Moving logicTime along while held leaves no backlog of steps on release; tween keeps its
  // value.
  if (rate <= 0 || period <= 0 || hold == 1) {
    logicTime = now;
    return 0;
  }
  double lag = 0;
  if (now < logicTime) {
    logicTime = now;  // the clock ran backwards
  } else {
    lag = now - logicTime;
  }
  if (lag + kEpsilonMs < period) {
    tween = static_cast<float>(lag / period);
    return 0;
  }
  const int n = static_cast<int>(std::floor((lag + kEpsilonMs) / period));
  const int limit = static_cast<int>(rate / 4);
  // A backlog beyond a quarter second of steps is dropped, but the part step is kept: at rate 30
  // the limit is 7, so a lag of 310 ms gives n 9, advances logicTime by 300 and leaves 10.
  if (n > limit) logicTime += period * (n - 1);
  logicTime += period;
  tween = 0;
  return 1;
}

float GTimer::tween = 0;
int GTimer::paused = 0;
int GTimer::autoPause = 0;
std::unique_ptr<LIBTimer> GTimer::timer_;

void GTimer::Init() {
  timer_ = LIBTimer::Create(30.0f);
  paused = timer_->hold;
  autoPause = 0;
}

void GTimer::Free() { timer_.reset(); }

void GTimer::Reset() {
  if (timer_) timer_->Reset();
  Resume();
}

int GTimer::Tick() {
  if (!timer_) return 0;
  // Clearing suspended does not lift this pause; it lasts until Resume, Reset or SetPaused(0).
  if (autoPause != 0 && LIBTimer::suspended != 0) SetPaused(1);
  const int result = timer_->Tick();
  tween = timer_->tween;
  return result;
}

void GTimer::SetPaused(int flag) {
  if (!timer_) return;
  timer_->SetHold(flag);
  paused = timer_->hold;
  tween = timer_->tween;
}

double GTimer::LogicTime() { return timer_ ? timer_->logicTime : 0; }

void GTimer::Resume() { SetPaused(0); }

void GTimer::SetAutoPause(int flag) { autoPause = flag; }
