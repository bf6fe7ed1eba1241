// Parallax layers: endless horizontal strips of images (clouds, mountain ranges, jungle, snow
// hills, distant ships) placed at a height in the level. A layer scrolls against the view by
// its own horizontal and vertical factors and can drift sideways by itself. Back layers
// ("layer") are drawn behind the scenery of depth 1, front layers ("frontlayer") in front of
// everything but the near snow, the messages and the HUD.
#pragma once

#include <list>
#include <memory>
#include <string>

class LIBImage;
struct GLevelCall;

class GLayer {
 public:
  static constexpr int kMaxImages = 10;
  static constexpr int kSegments = 32;
  static constexpr int kMaxLayers = 64;  // back and front layers of a level together

  LIBImage* images[kMaxImages] = {};  // image k-1 for file number k, null where none
  int imageCount = 0;
  int sequence[kSegments] = {};  // the image used for each segment of the strip
  float stripWidth = 0;          // the widths of the 32 segments added up
  float xOffset = 0;             // scroll position of the strip, kept in (-stripWidth, 0]
  float baseY = 0;               // y * yFactor + half the view height
  float drift = 0;               // pixels added to xOffset per tick
  float xFactor = 1, yFactor = 1;
  int front = 0;

  // Everything the family holds for a level; Init and Free start it afresh.
  struct State {
    std::list<std::unique_ptr<GLayer>> layers;
  };
  static State state;

  // A fresh state; installs the "layer" and "frontlayer" level commands.
  static void Init();
  // Removes every layer and the level commands.
  static void Free();
  // The prefix's number in the layer prefix table as decimal text; a prefix that is not in the
  // table is a fatal report.
  static std::string PrefixNumber(const std::string& prefix);
  // The level value of drift is in hundredths of a pixel per tick; a start x of 0 asks for a
  // random offset and a random sequence of the images. Returns the new layer, or nullptr for a
  // prefix number outside the table. A prefix without any image file is a fatal report.
  static GLayer* Create(int prefixNumber, int front, int y, int xPercent, int yPercent, int drift,
                        int startX);
  static void Remove(GLayer* layer);
  static void UpdateAll();
  static void DrawAll(int front);

  // v brought into (-stripWidth, 0] by whole strip widths.
  float Wrap(float v) const;
  // The screen x of the strip's left end and the screen y of its bottom edge for the current,
  // interpolated view.
  void ScreenPosition(float& x, float& y) const;

 private:
  static void InstallCommands(bool on);
  static void CommandLayer(const GLevelCall& call);
  void LoadImages(int prefixNumber);
  void BuildSequence(bool random);
  void Draw() const;
};
