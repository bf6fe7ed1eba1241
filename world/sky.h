// The farthest backdrop of every level: one tall sky image that scrolls slowly as the view
// moves through the level, a band of twinkling stars, planets placed in the sky, and snow
// falling in two depths (one behind the scenery, one in front of everything but the messages
// and the HUD). The level commands "sky", "stars", "planet" and "snow" set it up.
#pragma once

#include <vector>

class LIBImage;
struct GLevelCall;

// A planet of the sky: x in screen pixels, y in sky-image pixels, size and brightness as
// fractions (1 = 100 %), rotation in degrees.
struct GPlanet {
  int image = 0;  // planet number - 1
  float x = 0, y = 0;
  float size = 1, brightness = 1;
  float rotation = 0;
};

class GSky {
 public:
  static constexpr int kPlanetImages = 18;
  // Counts come from level files: larger ones are cut to these before anything is allocated.
  static constexpr int kMaxStars = 10000;
  static constexpr int kMaxFlakes = 10000;
  static constexpr int kMaxPlanets = 64;
  // Level values beyond these are held to them: a planet up to ten times its picture's size,
  // its brightness up to full.
  static constexpr int kMaxPlanetSizePercent = 1000;
  static constexpr int kMaxBrightnessPercent = 100;

  // Everything the sky holds for a level; Init and Free start it afresh.
  struct State {
    LIBImage* skyImage = nullptr;
    float skyRange = 0;  // sky image height - view height: how far the sky can scroll
    int starCount = 0;
    float starTop = -1, starBottom = -1;  // the star band in sky-image rows
    std::vector<float> starX;             // screen pixels
    std::vector<float> starY;             // sky-image pixels
    LIBImage* planetImages[kPlanetImages] = {};
    std::vector<GPlanet> planets;  // in creation order, which is the draw order
    LIBImage* snowImage = nullptr;
    int flakeCount = 0;
    // One entry per flake; x and y in world pixels, angle in degrees, depth 0 behind, 1 in
    // front.
    std::vector<float> flakeX, flakeY, flakeAngle, flakeVX, flakeVY, flakeSpin, flakeScale;
    std::vector<int> flakeDepth;
  };
  static State state;

  // What lets one shard of space dust fall from (x, y): the effects stand above the world in the
  // build and give their own when their family starts up; until then no dust shows.
  using DustFn = void (*)(float x, float y);
  static DustFn dust;

  // No sky, stars, planets or snow; installs the family's level commands.
  static void Init();
  // No sky, stars, planets or snow, and their images dropped; removes the level commands.
  static void Free();
  static void SetSky(int n);
  static void SetStars(int count, int top, int bottom);
  static void AddPlanet(int n, int x, int y, int sizePercent, int brightnessPercent, int rotation);
  static void SetSnow(int count);
  static void Update();
  static void Draw();
  static void DrawSnow(int depth);

  // Where the sky image's top is drawn for the current, interpolated view.
  static float SkyOffset();
  // The grey level of star i at the star clock t (milliseconds / 32).
  static int StarGrey(int i, int t);

 private:
  static void InstallCommands(bool on);
  static void CommandSky(const GLevelCall& call);
  static void CommandStars(const GLevelCall& call);
  static void CommandPlanet(const GLevelCall& call);
  static void CommandSnow(const GLevelCall& call);
  static void WrapStars();
  static void UpdateFlakes();
  static void DrawStars(float offset);
  static void DrawPlanets(float offset);
};
