/*
 * Keeps the rectangles of all groups in one shared list and finds the one under a point; where
 * regions overlap the earliest added wins, an order RemoveGroup preserves.
 */
#include "engine/regions.h"

#include <algorithm>

std::vector<LIBRegions::Region> LIBRegions::regions;

void LIBRegions::AddRegion(int group, int id, int x, int y, int width, int height) {
  regions.push_back(Region{group, id, x, y, width, height});
}

void LIBRegions::RemoveGroup(int group) {
  regions.erase(std::remove_if(regions.begin(), regions.end(),
                               [group](const Region& r) { return r.group == group; }),
                regions.end());
}

int LIBRegions::FindRegion(int group, int px, int py) {
  for (const Region& r : regions) {
    // An x of 10 with width 20 holds 10 to 29.
    if (r.group == group && r.x <= px && px < r.x + r.width && r.y <= py && py < r.y + r.height)
      return r.id;
  }
  return -1;
}
