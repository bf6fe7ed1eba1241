// A box in world (or screen) pixels, the one box every family uses for its pictures' reach:
// enemies' hit boxes, scenery's touch boxes and the view, the messages' text.
//
// Edges: the left and top edges are inside the box, the right and bottom edges outside it. It
// holds the points with left <= x < right and top <= y < bottom, so a picture w pixels wide
// drawn from x spans [x, x + w), and two boxes that only share an edge do not meet. A box
// whose right is not past its left, or bottom not past its top, holds nothing (the default
// box among them). Coordinates are double: exact over every position the pixel tests accept.
#pragma once

#include <algorithm>

#include "engine/overlap.h"

struct GBox {
  double left = 0, top = 0, right = 0, bottom = 0;  // empty by default

  bool Empty() const { return !(left < right && top < bottom); }
  // Whether the boxes share a point (an empty box meets nothing).
  bool Meets(const GBox& o) const {
    return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom &&
           o.top < bottom;
  }
  // Grows to hold `o` as well; an empty `o` adds nothing.
  void Add(const GBox& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    left = std::min(left, o.left), top = std::min(top, o.top);
    right = std::max(right, o.right), bottom = std::max(bottom, o.bottom);
  }
  // Everything: for objects whose touches no box describes (four times as far as any position
  // a pixel test accepts).
  static constexpr GBox All() {
    constexpr double kFar = kOverlapMaxPosition * 4;
    return GBox{-kFar, -kFar, kFar, kFar};
  }
};
