// Clickable rectangles of the menu screens, hit-tested with the pointer.
#pragma once

#include <vector>

class LIBRegions {
 public:
  struct Region {
    int group, id, x, y, width, height;
  };

  static void AddRegion(int group, int id, int x, int y, int width, int height);
  static void RemoveGroup(int group);
  // The id of the first region of the group (in the order added) that holds the point, with
  // the right and bottom edges outside; -1 when none does.
  static int FindRegion(int group, int px, int py);

  static std::vector<Region> regions;
};
