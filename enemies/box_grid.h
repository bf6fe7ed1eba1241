// A uniform grid over a set of boxes, so that the boxes a query box may meet are found
// without testing every one: the cost of a query grows with what lies near it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/box.h"

class GBoxGrid {
 public:
  // Indexes the boxes (by their place in the vector); empty boxes are left out.
  void Build(const std::vector<GBox>& boxes);
  // A box outside the grid's cells (added later, or grown): every query offers it.
  void AddLoose(uint32_t index) { loose_.push_back(index); }
  // The indices of the boxes that may meet `reach`, ascending and each once: every box that
  // meets it is among them.
  void Query(const GBox& reach, std::vector<uint32_t>& out);

 private:
  static constexpr double kMinCell = 64;
  static constexpr int kMaxSide = 32;         // cells per side at most
  static constexpr int kMaxCellsPerBox = 64;  // a bigger box goes to the loose list
  bool CellRange(const GBox& b, int& c0, int& r0, int& c1, int& r1) const;
  void Offer(uint32_t index, std::vector<uint32_t>& out);

  double x0_ = 0, y0_ = 0, cell_ = kMinCell;
  int cols_ = 0, rows_ = 0;
  std::vector<uint32_t> start_;  // per cell, the first of its items (one more at the end)
  std::vector<uint32_t> items_;
  std::vector<uint32_t> loose_;
  std::vector<uint32_t> seen_;  // per index, the query stamp that last offered it
  uint32_t stamp_ = 0;
};
