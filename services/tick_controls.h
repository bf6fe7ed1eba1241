// The controls one logic tick reads once the input manager has run: the axes, fire and jump,
// and the mouse pointer in view coordinates. Replays and the autopilot's tapes hold them tick
// by tick and put them back with Apply, so both play a tick alike.
#pragma once

struct GTickControls {
  float axisX = 0, axisY = 0;
  int fire = 0, jump = 0;
  int pointerX = 0, pointerY = 0;

  // The controls as the input manager and the pointer hold them now.
  static GTickControls Current();
  // Makes these this tick's controls, in place of what the devices gave.
  void Apply() const;
};
