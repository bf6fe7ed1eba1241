// The lift ("lift"): a platform that travels back and forth along a straight line, resting at
// each end, and carries the walking man who stands on it. The man's feet sensor touching a lift
// notes that lift's next movement; the man's update then calls Carry every tick to move with it.
#pragma once

#include "world/scenery.h"

class GSceneryLift : public GScenery {
 public:
  // The walking man's feet: the sensor picture and frame his feet test the scenery with. Only
  // this sensor standing on a lift gets carried.
  static constexpr Pic kFeetSensor = Pic::kManMask;
  static constexpr int kFeetSensorFrame = 2;
  // Picture 3 (slot 2) carries nobody: the man slides about on it.
  static constexpr int kNoCarryImage = 2;
  // How many ticks after its last touch a lift still carries.
  static constexpr int kCarryTicks = 3;

  // Moves (x, y) by the last movement of the lift the feet stood on within the last few ticks.
  static void Carry(float& x, float& y);

  // P0 picture 1..4; P1, P2 travel; P3 steps (0 means 30, at least 10); P4 pause in ticks.
  static void LoadImages(const GParams& params);
  // Also forgets the man's last ride, so that no level starts carrying him.
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
  // Tested 2 pixels above the drawn picture; the feet sensor touching it registers the ride.
  int Collides(const LIBImage* other, float ox, float oy, int otherFrame, float rotation,
               float scaleX, float scaleY) override;

  float travelX = 0, travelY = 0;
  int steps = 30;
  int pause = 0;
  int wait = 0;       // ticks left to rest at an end
  int step = 0;       // 0 at home, `steps` at home + travel
  int direction = 1;  // +1 out, -1 back
  float stepX = 0, stepY = 0;

 private:
  static bool IsFeet(const LIBImage* image, int frame);

  static int lastTouch;  // the tick the feet last stood on a lift, -1 for none
  static float carryDX, carryDY;
};
