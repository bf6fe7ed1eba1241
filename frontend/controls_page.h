// The page of controls: every binding of the keyboard, the pad and the mouse for the six
// controls, and the keys that act everywhere (pause, full screen, volumes, screenshot). Any
// choice or Escape, B or a click goes back.
#pragma once

#include <string>
#include <vector>

class GControlsPage {
 public:
  // One row of the table: the control, then its keyboard, pad and mouse names.
  struct Row {
    std::string control, keys, pad, mouse;
  };

  // Always 0.
  static int Run();
  // The rows as the player's mapping has them now.
  static std::vector<Row> Rows();

  static int done;

 private:
  static void Update();
  static void Draw();
};
