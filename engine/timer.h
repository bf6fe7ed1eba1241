// Fixed-rate logic ticks with a tween for interpolated drawing, and the game's one timer.
#pragma once

#include <memory>

class LIBTimer {
 public:
  // Set by the platform's suspend event, cleared by its resume event (LIBEngine::Init).
  static int suspended;

  explicit LIBTimer(float rate);
  static std::unique_ptr<LIBTimer> Create(float rate);

  // The timer counts from now: no tick is due, tween 0, not held.
  void Reset();
  // rate <= 0 stops ticking; reset != 0 also resets.
  void SetRate(float rate, int reset);
  // 1 when a logic step is due (and consumes it), else 0; always leaves tween current.
  // At most rate / 4 overdue steps are caught up; a longer stall costs one step.
  int Tick();
  // A held timer shows the last state it stepped to: tween 0.
  void SetHold(int flag) {
    hold = flag;
    if (hold) tween = 0;
  }

  float rate = 0;
  float tween = 0;       // 0 <= tween < 1: part of a period elapsed since the last step
  double logicTime = 0;  // ms of the last step as counted by the timer
  double period = 0;     // ms per step, 0 when the rate is 0
  int hold = 0;          // 1: no steps (pause)
};

// The timer that every screen loop and the game loop share (30 steps a second), with pausing.
class GTimer {
 public:
  static void Init();
  static void Free();
  static void Reset();
  static int Tick();
  static void SetPaused(int flag);
  static void Resume();
  static void SetAutoPause(int flag);
  // The time of the last step as the timer counts it, in ms (0 before Init).
  static double LogicTime();

  static float tween;
  static int paused;
  static int autoPause;

 private:
  static std::unique_ptr<LIBTimer> timer_;
};
