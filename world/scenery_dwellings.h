// Scenery dwellings: the hut and the barracks that send out troops when the player comes near,
// the vine gate that rises for them, the giant face that blows and sucks, and the chicken box.
#pragma once

#include "world/scenery.h"
#include "world/scenery_interactive.h"

// A building that sends out troops one at a time once the player comes near, each when the one
// before has died. P0 troops; P1 trigger distance; P2 troop range; P3 troop offset.
class GSceneryTroopHouse : public GScenery {
 public:
  void Setup(const GParams& params) override;
  // Every troop is out and the last one has died.
  bool Done() { return troopsLeft < 1 && !troop.Alive(); }

  int ticks = 0;  // 0 while the house waits for the player
  int troopsLeft = 0;
  int triggerDistance = 0;
  int troopRange = 0, troopOffset = 0;
  GSceneryKeptEnemy troop;

 protected:
  // False while the house still waits for the player to come within the trigger distance.
  bool Awake() const;
  // The next troop at (x, y) with its arguments; it becomes the current troop.
  void SendTroop(float tx, float ty, int offset);
};

// The hut opens its door, a troop steps out at the eighth tick, and the door swings shut.
class GSceneryHut : public GSceneryTroopHouse {
 public:
  static constexpr int kOpenEvery = 30;  // ticks of the hut's clock between openings
  static constexpr int kTroopOut = 8;    // door tick at which the troop steps out
  static constexpr int kDoorOpen = 19;   // last tick of the door opening

  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
  void Draw(float sx, float sy, float drawAngle) override;

  // 0 closed; 1..19 opening and open; -20..-1 closing.
  int door = 0;
};

// The barracks sends a troop 50 ticks after the last one died.
class GSceneryBarracks : public GSceneryTroopHouse {
 public:
  static constexpr int kSendEvery = 50;

  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
};

// A gate of vines that rises once the player passes its trigger and sinks back when the first
// hut of the level is done. P0 trigger: the player's signed distance from the gate (negative:
// to its left); P1 rise (negative: up).
class GSceneryVinegate : public GScenery {
 public:
  static constexpr float kRiseStep = 10, kSinkStep = 5;

  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;

  float trigger = 0, rise = 0;
  int triggered = 0, closing = 0;
  GSceneryHut* hut = nullptr;  // the first hut of the list (scenery lives as long as the level)

 private:
  bool Passed() const;
};

// A giant face that blows every 240 ticks and sucks in between.
class GSceneryFace : public GScenery {
 public:
  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
};

// A box whose lid opens when the player comes within reach, throws out a chicken and shuts for a
// rest of 120 ticks. P0 facing (+1 right, less than 1 left); P1, P2 reach across and down.
class GSceneryChickenbox : public GScenery {
 public:
  static constexpr int kRest = 120;

  static void LoadImages(const GParams& params);
  static void FreeImages();
  void Setup(const GParams& params) override;
  void Update() override;
  void Draw(float sx, float sy, float drawAngle) override;
  // The box, and the lid turned as it is.
  int Collides(const LIBImage* other, float ox, float oy, int otherFrame, float rotation,
               float scaleX, float scaleY) override;
  GBox TouchBox() const override;

  int facing = -1;
  float reachX = 0, reachY = 0;
  // 0 waiting; 1..9 opening, a chicken at 10, 11..19 closing; -120..-1 resting.
  int state = 0;

 private:
  // The lid where it hangs, at the angle given; false without its picture.
  bool LidPose(float lidAngle, GSceneryPose& pose) const;
};
