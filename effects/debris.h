// Flying debris: shards, six kinds of tumbling wreckage chunk (the ember glowing) and two kinds
// of spark. Each particle flies, turns, fades out from age 30 and removes itself once it is old
// or more than 10 pixels outside the view.
#pragma once

#include "effects/particle.h"

class LIBImage;

// The kinds of debris. The numbers are the ones replays and the chunk pictures go by (chunk
// picture n-1 for kinds 1-6); numbers between and beyond them have no look.
enum class Chunk {
  kShard = 0,
  kPlate = 1,  // a riveted hull plate
  kGirder,     // a dark girder with holes
  kPanel,      // a panel with a painted band
  kCog,        // a cog wheel
  kRock,       // a cracked rock
  kEmber,      // a glowing hot rock
  kSpark = 11,
  kGlint = 12,
};

class GDebris {
 public:
  static constexpr int kChunkImages = 6;
  static constexpr int kMaxAge = 60;        // every kind ends once its age passes this
  static constexpr float kViewMargin = 10;  // and once it is this far outside the view

  Chunk kind = Chunk::kShard;
  float x = 0, y = 0, vx = 0, vy = 0;
  float angle = 0;  // degrees: the direction of flight, also the drawing rotation
  float scale = 1;
  int frame = 0;
  int age = 0;

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    GParticleList<GDebris> list;
    LIBImage* shards = nullptr;           // 24x24 cells, 14 frames
    LIBImage* chunks[kChunkImages] = {};  // chunk image n-1 for kinds 1-6
  };
  static State state;

  // Loads the images and empties the list.
  static void Init();
  static void Free();
  // count particles of the kind at (x, y), each scaled by scale times about 0.66-1.33. Fast
  // particles fly straight down at 12-20 pixels per tick (the space dust of shooter levels);
  // the others fly in a random direction at their kind's speed. A kind without a look creates
  // nothing.
  static void Create(Chunk kind, float x, float y, int count, float scale, int fast);
  static void Remove(GDebris* debris);
  static void UpdateAll();
  static void DrawAll();
  static int Count() { return state.list.Count(); }

  // The drawing alpha at an age: opaque until 30, gone by 40.
  static float AlphaAt(int age);
  // The strip frame drawn for this particle (shards frames for shards and sparks).
  int DrawnFrame() const;
  // One tick; true when the particle has ended.
  bool Update();

 private:
  bool OffView() const;
  void Draw() const;
};
