/*
 * Sorts boxes into square cells so that a query looks only at the cells it covers. Build sizes the
 * grid to the boxes' extent and packs the indices of all cells into items_, with start_ marking
 * where each cell begins. Boxes that cover too many cells go to loose_, which every query reads in
 * full. A box can sit in several cells, so Offer uses a stamp per query to pass each index on
 * once.
 */
#include "enemies/box_grid.h"

#include <algorithm>
#include <cmath>

bool GBoxGrid::CellRange(const GBox& b, int& c0, int& r0, int& c1, int& r1) const {
  if (b.Empty() || cols_ == 0) return false;
  const double maxX = x0_ + cols_ * cell_, maxY = y0_ + rows_ * cell_;
  if (b.right < x0_ || b.bottom < y0_ || b.left > maxX || b.top > maxY) return false;
  auto cell = [&](double v, double origin, int count) {
    // The far edge counts as inside: with 10 cells of 64, an offset of 640 gives cell 10, which is
    // clamped to 9.
    return std::clamp(static_cast<int>(std::floor((v - origin) / cell_)), 0, count - 1);
  };
  c0 = cell(b.left, x0_, cols_), c1 = cell(b.right, x0_, cols_);
  r0 = cell(b.top, y0_, rows_), r1 = cell(b.bottom, y0_, rows_);
  return true;
}

void GBoxGrid::Build(const std::vector<GBox>& boxes) {
  loose_.clear();
  items_.clear();
  seen_.assign(boxes.size(), stamp_);
  GBox extent;
  for (const GBox& b : boxes) extent.Add(b);
  cols_ = rows_ = 0;
  if (extent.Empty()) return;
  const double w = extent.right - extent.left, h = extent.bottom - extent.top;
  // An extent of 6400 by 640 gives cells of 200, hence 32 columns and 4 rows.
  cell_ = std::max(kMinCell, std::max(w, h) / kMaxSide);
  x0_ = extent.left, y0_ = extent.top;
  cols_ = std::clamp(static_cast<int>(std::ceil(w / cell_)), 1, kMaxSide);
  rows_ = std::clamp(static_cast<int>(std::ceil(h / cell_)), 1, kMaxSide);
  // Counting sort of the items into their cells.
  std::vector<uint32_t> counts(static_cast<size_t>(cols_) * rows_ + 1, 0);
  auto each = [&](auto visit) {
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      int c0, r0, c1, r1;
      if (!CellRange(boxes[i], c0, r0, c1, r1)) continue;
      // A box over 8 by 8 cells is still filed; 9 by 8 makes 72 and goes loose.
      if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerBox) {
        visit(i, -1);
        continue;
      }
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) visit(i, r * cols_ + c);
    }
  };
  each([&](uint32_t, int cell) {
    if (cell >= 0) ++counts[cell + 1];
  });
  for (size_t k = 1; k < counts.size(); ++k) counts[k] += counts[k - 1];
  // Copied before the second pass, which advances counts as it fills. Cells holding 2, 0 and 3
  // items start at 0, 2 and 2, with 5 as the end.
  start_ = counts;
  items_.resize(counts.back());
  each([&](uint32_t i, int cell) {
    if (cell < 0) {
      loose_.push_back(i);
    } else {
      items_[counts[cell]++] = i;
    }
  });
}

void GBoxGrid::Offer(uint32_t index, std::vector<uint32_t>& out) {
  // An index added after Build gets the previous stamp, so it counts as not yet offered.
  if (index >= seen_.size()) seen_.resize(index + 1, stamp_ - 1);
  if (seen_[index] == stamp_) return;
  seen_[index] = stamp_;
  out.push_back(index);
}

void GBoxGrid::Query(const GBox& reach, std::vector<uint32_t>& out) {
  out.clear();
  if (++stamp_ == 0) {  // the stamps wrapped: forget them all
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  int c0, r0, c1, r1;
  if (CellRange(reach, c0, r0, c1, r1)) {
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const int cell = r * cols_ + c;
        for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) Offer(items_[k], out);
      }
  }
  for (uint32_t i : loose_) Offer(i, out);
  // Cells are read row by row and loose boxes last, so the indices arrive out of order.
  std::sort(out.begin(), out.end());
}
