// Joystick 0 with self-calibrating axes and 16 buttons, read once per logic tick. A joystick
// that turns up after Init (a pad plugged in) is taken up and calibrated then.
#pragma once

class LIBJoystick {
 public:
  static constexpr int kButtons = 16;

  // Takes the current stick position as the centre; the range starts at +-0.25 around it.
  static void Init();
  static void Disable();
  static void Update();

  static int enabled;  // between Init and Disable
  static int available;
  static float x, y;  // -1..1, with a dead zone of about the inner third
  static float centreX, centreY;
  static float minX, maxX, minY, maxY;  // the widest raw readings seen so far
  static int down[kButtons];
  static int heldTicks[kButtons];
  static int hit[kButtons];  // 1 in the first tick a button is held

 private:
  static void Calibrate();
};
