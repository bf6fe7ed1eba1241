// What the player's shots and ship hit. The enemies stand above the player in the build and
// give their own functions when their family starts up; until then nothing is hit.
#pragma once

class LIBImage;

struct GTargets {
  // How many targets the image touches; each touched one loses `damage` hit points.
  using HitAllFn = int (*)(int damage, const LIBImage* image, float x, float y, int frame,
                           float rotation, float scaleX, float scaleY);
  // The kind name of the last target HitAll found touching its image.
  using LastHitNameFn = const char* (*)();

  static HitAllFn hitAll;
  static LastHitNameFn lastHitName;

  static int HitAll(int damage, const LIBImage* image, float x, float y, int frame, float rotation,
                    float scaleX, float scaleY) {
    return hitAll != nullptr ? hitAll(damage, image, x, y, frame, rotation, scaleX, scaleY) : 0;
  }
  static const char* LastHitName() { return lastHitName != nullptr ? lastHitName() : "none"; }
};
