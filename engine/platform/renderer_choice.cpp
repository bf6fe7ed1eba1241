/*
 * Works out the order in which renderer names are tried, from a stored preference, SDL's hint and
 * what OpenGL reports about itself. AskedRenderer gives the name that leads the list; the text
 * from GlRendererString, put through IsSoftwareRasteriser, gives the flag that picks the names
 * RendererOrder adds behind it. These steps do not call one another, so the caller joins them.
 * SDL's video must be running before the OpenGL probe.
 */
#include "engine/platform/renderer_choice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>

namespace plat {
namespace {

std::string gPreference;

constexpr const char* kAuto = "auto";

// The OpenGL renderer strings of software rasterisers, lower case.
constexpr const char* kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast",
                                                "software rasterizer"};

// The usual order, best first.
constexpr const char* kAccelerated[] = {"opengl", "opengles2", "software"};
constexpr const char* kWithoutGpu[] = {"software", "opengl", "opengles2"};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void SetRendererPreference(const std::string& name) { gPreference = name; }

const std::string& RendererPreference() { return gPreference; }

std::string AskedRenderer() {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::string asked = hint != nullptr && *hint != '\0' ? hint : gPreference;
  // "auto" in the hint sets the stored preference aside as well, since the hint has already taken
  // its place.
  return Lower(asked) == kAuto ? "" : asked;
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
  const std::string name = Lower(glRenderer);
  return std::any_of(std::begin(kSoftwareRasterisers), std::end(kSoftwareRasterisers),
                     [&](const char* s) { return name.find(s) != std::string::npos; });
}

std::vector<std::string> RendererOrder(const std::string& asked, bool glIsSoftware) {
  std::vector<std::string> order;
  if (!asked.empty()) order.push_back(asked);
  // With "opengl" asked for and OpenGL in software, the result is opengl, software, opengles2: the
  // name already in front is skipped.
  for (const char* name : glIsSoftware ? kWithoutGpu : kAccelerated)
    if (name != asked) order.emplace_back(name);
  return order;
}

const std::string& GlRendererString() {
  static bool probed = false;
  static std::string name;
  if (probed) return name;
  // Set before the attempt, so a failure is remembered as "" and not probed again.
  probed = true;
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return name;
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    // Copied while the context still lives, since the text belongs to it.
    if (text != nullptr) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(window);
  return name;
}

}  // namespace plat
