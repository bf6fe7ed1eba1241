// Scenery machines: spinning spiked wheels, geysers, steam pipes and volcanoes that erupt on a
// cycle, the invisible rock slide, and the rail that carries a gun across the view. (The lift
// is in world/scenery_lift.h.)
#pragma once

#include <cstdint>

#include "world/scenery.h"
#include "world/scenery_interactive.h"
#include "world/scenery_lift.h"

// A gun carriage that rides a rail: every tick the rail puts the gun's x and y on itself and
// tells the gun how far it moves sideways per tick (the gun draws its own sideways movement
// from that).
class GSceneryRailRider {
 public:
  virtual ~GSceneryRailRider() = default;
  virtual void SetStep(float step) = 0;
};

// A spiked wheel turning about its hub. P0 picture 1..4; P1 spin in hundredths of a degree per
// tick; P2 start angle. The big wooden wheels (1 and 2) creak now and then; every wheel clicks.
class GSceneryStickwheel : public GScenery {
 public:
  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
  const LIBImage* Picture() const override;

  float spin = 0;  // degrees per tick
};

// A vent in the rock: it smokes, sends up a jet of steam for one period, and may throw boulders
// while it erupts. P0 period (0 means 60); P1 start of the clock; P2 boulders flag.
class GSceneryGeyser : public GScenery {
 public:
  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;

  GSceneryCycle cycle;
  int boulders = 0;
};

// An invisible slope that drops boulders. P0 spread either side; P1 interval in ticks. Placed
// with "front" the boulders fall in front of the player, else behind him.
class GSceneryLandslide : public GScenery {
 public:
  static void LoadImages(const GParams& params);
  static void FreeImages() {}
  void Setup(const GParams& params) override;
  void Update() override;
  void Draw(float, float, float) override {}

  int spread = 0;
  int interval = 1;
};

// A steam pipe out of the ground whose nozzle blows a jet sideways. P0 facing (+1 right, 0 or
// less left); P1 period (0 means 60); P2 start of the clock.
class GSceneryPipe : public GScenery {
 public:
  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;

  float facing = -1;
  GSceneryCycle cycle;
};

// A volcano that erupts for one period and rests for the next: its lava rises out of the
// crater, boils and sinks back. P0 period (0 means 60); P1 start of the clock.
class GSceneryVolcano : public GScenery {
 public:
  static constexpr float kLavaTop = 100;  // highest the lava rises, in pixels
  static constexpr float kLavaStep = 10;  // per tick, rising and sinking

  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
  void Draw(float sx, float sy, float drawAngle) override;
  // The lava while it shows, and always the mountain.
  int Collides(const LIBImage* other, float ox, float oy, int otherFrame, float rotation,
               float scaleX, float scaleY) override;
  GBox TouchBox() const override;

  GSceneryCycle cycle;
  int lavaFrame = -1;  // -1: no lava
  float lavaHeight = 0;

 private:
  // The lava picture where it stands, false while there is none.
  bool LavaPose(GSceneryPose& pose) const;
};

// A rail across the view that carries a gun: while the view climbs the rail drifts by (P0, P1)
// per tick, and it turns about 64 pixels from either edge of the view.
class GSceneryRail : public GScenery {
 public:
  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
  void Draw(float sx, float sy, float drawAngle) override;

  float vx = 0, vy = 0;
  GSceneryKeptEnemy gun;
};
