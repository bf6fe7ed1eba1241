// The enemy family's hit tests: HitAll's search for the enemies an image touches.
//
// Between update passes enemies change only through the family (spawned, removed, or reacting
// to a hit), so their boxes are taken once after a pass and kept, with a grid over them, in the
// hit index; a hit test then looks only at the enemies near it, and tests pixels only where
// boxes meet. During a pass, or inside a hit's reaction, every enemy's box is checked afresh.
#pragma once

#include <memory>
#include <vector>

#include "enemies/enemy.h"

class GEnemyHits {
 public:
  struct Query {
    int damage;
    const LIBImage* image;
    float x, y;
    int frame;
    float rotation, scaleX, scaleY;
    GBox reach;  // the image's box
  };

  static inline bool updating = false;   // set while the update pass runs
  static inline int lastStruckKind = 0;  // the kind of the last enemy a query touched

  // HitAll for a query with a box.
  static int Hit(const Query& q);
  static void Spawned(GEnemy& e);
  // The index must not keep a removed enemy alive (weak references must see it expire).
  static void Removed();
  static void Forget();

 private:
  static bool Current();
  static void Build();
  static void Index(GEnemy& e);
  // Hits indexed enemy i if its box meets the query and its pixels touch; keeps its box.
  static int StrikeIndexed(size_t i, const Query& q);
  // Hits an enemy the query's box reaches: 1 when its pixels touch.
  static int Struck(GEnemy& e, const Query& q);

  static inline std::vector<std::shared_ptr<GEnemy>> enemies_;
  static inline std::vector<GBox> boxes_;
  static inline bool valid_ = false, stale_ = false;
  static inline int epoch_ = 0, hitting_ = 0;
};
