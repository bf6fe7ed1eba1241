/*
 * Opens and closes the graphics display and records the mode obtained. Init closes what was open,
 * then has SetMode try the wanted driver and, if that fails, the other one. SetMode obtains a
 * driver, lists the modes, picks depth and refresh rate through ChooseDepthAndHz for full screen,
 * and opens the graphics. The static fields hold the outcome until Close resets them.
 */
#include "engine/display.h"

#include <cctype>
#include <cstdlib>

#include "engine/error.h"

std::string Display::driverName;
int Display::windowed = 0;
int Display::width = 0;
int Display::height = 0;
int Display::depth = 0;
int Display::hz = 0;
int Display::closeRequest = 0;
std::vector<plat::Mode> Display::modes;
bool Display::context = false;

namespace {

constexpr const char* kNoDriver = "No Driver";
constexpr const char* kDirectX7 = "DirectX7";
constexpr const char* kOpenGL = "OpenGL";
constexpr int kWindowHz = 60;

// Driver names containing a "d" (any case) ask for DirectX7 first.
bool AsksForDirectX(const std::string& name) {
  // The cast is needed because tolower is undefined for negative char values.
  for (char c : name)
    if (std::tolower(static_cast<unsigned char>(c)) == 'd') return true;
  return false;
}

}  // namespace

void Display::ChooseDepthAndHz(int width, int height, int depth, int hz, int* chosenDepth,
                               int* chosenHz) {
  *chosenDepth = 0;
  *chosenHz = -1;
  auto sameSize = [&](const plat::Mode& m) { return m.width == width && m.height == height; };
  if (hz > 0) {
    // The start value -1 counts as a distance of hz + 1; strictly nearer wins, so the first
    // of equally near modes stays.
    int best = hz + 1;
    // For a wanted 60, modes of 50 and 75 give 50, since 10 is nearer than 15. A rate above twice
    // the wanted one never wins: 144 is 84 away, beyond the starting 61, and the result stays -1.
    for (const plat::Mode& m : modes) {
      if (!sameSize(m)) continue;
      const int distance = std::abs(hz - m.hz);
      if (distance < best) best = distance, *chosenHz = m.hz;
    }
  }
  if (depth > 0) {
    for (const plat::Mode& m : modes) {
      if (sameSize(m) && m.depth == depth && (*chosenHz == -1 || m.hz == *chosenHz)) {
        *chosenDepth = depth;
        break;
      }
    }
  }
  if (*chosenDepth == 0) {
    // Falls back to the smallest depth listed for this size. The found flag is needed because the
    // starting 0 is already below any real depth; with no mode of this size it stays 0.
    bool found = false;
    for (const plat::Mode& m : modes) {
      if (sameSize(m) && (!found || m.depth < *chosenDepth)) *chosenDepth = m.depth;
      found = found || sameSize(m);
    }
  }
}

// Returns an empty string on success, otherwise the message to report.
std::string Display::SetMode(int width, int height, int windowed, int depth, int hz,
                             const std::string& driverName) {
  Display::driverName = kNoDriver;
  bool obtained = false;
  plat::Driver driver = plat::Driver::DirectX7;
  if (AsksForDirectX(driverName)) {
    obtained = plat::ObtainDriver(plat::Driver::DirectX7);
    Display::driverName = kDirectX7;
  }
  if (!obtained) {
    driver = plat::Driver::OpenGL;
    obtained = plat::ObtainDriver(plat::Driver::OpenGL);
    Display::driverName = kOpenGL;
  }
  if (!obtained) return "Unable to find a graphics driver.";
  if (!plat::SetDriver(driver))
    return "Unable to set graphics driver (" + Display::driverName + ").";

  modes = plat::ListModes();

  int chosenDepth = 0, chosenHz = -1;
  // A window skips the mode search and keeps depth 0 and rate -1, so it is opened with depth 0 and
  // kWindowHz.
  if (windowed) {
    Display::windowed = 1;
    closeRequest = 0;
  } else {
    Display::windowed = 0;
    ChooseDepthAndHz(width, height, depth, hz, &chosenDepth, &chosenHz);
  }

  if (!plat::OpenGraphics(width, height, chosenDepth, chosenHz < 0 ? kWindowHz : chosenHz)) {
    plat::CloseGraphics();
    return "Unable to set graphics mode: (" + Display::driverName + ")\n" + std::to_string(width) +
           " x " + std::to_string(height) + " x " + std::to_string(chosenDepth) + " @ " +
           std::to_string(chosenHz) + "Hz";
  }
  context = true;
  // The fields take the mode in force, which may differ from the one asked for.
  const plat::Mode opened = plat::CurrentMode();
  Display::width = opened.width;
  Display::height = opened.height;
  Display::depth = opened.depth;
  Display::hz = opened.hz;
  return "";
}

int Display::Init(int width, int height, int windowed, int depth, int hz,
                  const std::string& driverName, int quiet) {
  Close();
  const std::string name = driverName.empty() ? kDirectX7 : driverName;
  const std::string first = SetMode(width, height, windowed, depth, hz, name);
  if (first.empty()) return 1;
  const std::string other = AsksForDirectX(name) ? kOpenGL : kDirectX7;
  const std::string second = SetMode(width, height, windowed, depth, hz, other);
  if (second.empty()) return 1;
  // Being quiet silences only the report; the result is 0 either way.
  if (!quiet) LIBError::Report(first + "\n" + second, "Display.Init()");
  return 0;
}

void Display::Close() {
  plat::CloseGraphics();
  driverName.clear();
  context = false;
  windowed = 0;
  width = height = depth = hz = 0;
  modes.clear();
  closeRequest = 0;
}
