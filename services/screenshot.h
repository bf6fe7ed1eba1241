// The screenshot key that every player has (Print Screen): the next frame, as it is about to
// be shown, is saved as a new numbered file ("qex-0001.png", never replacing one) in the
// user's pictures folder (XDG_PICTURES_DIR, from the environment or user-dirs.dirs, else
// ~/Pictures) under "qex", or, without one, in the user's data folder under "screenshots".
#pragma once

#include <string>

class GScreenshot {
 public:
  static constexpr int kKey = 44;  // Print Screen
  static constexpr int kMaxNumber = 9999;

  // Asks for a screenshot of the next frame.
  static void Request();
  // The frame hook: takes the picture when one was asked for and says where it went.
  static void TakeIfRequested();
  // The folder screenshots go to, with a trailing slash.
  static std::string Folder();
  // The first "qex-NNNN.png" in `folder` that does not exist yet; "" when all are taken.
  static std::string NextFile(const std::string& folder);
  // The pictures folder named by a user-dirs.dirs text ("$HOME" expanded); "" when none.
  static std::string PicturesFromUserDirs(const std::string& text, const std::string& home);

  static bool requested;
  static std::string lastSaved;  // the path of the last picture saved, "" when none
};
