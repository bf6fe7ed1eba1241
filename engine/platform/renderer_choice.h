// Which of SDL's renderers the game opens. The one asked for comes first: SDL_RENDER_DRIVER
// for this run, else the player's `renderer=` line in settings.ini. Then the machine's best:
// the OpenGL renderer where OpenGL runs on a graphics card, but SDL's own software renderer
// where OpenGL is itself a software rasteriser (a machine without a GPU, where Mesa's
// llvmpipe, softpipe or swrast stands in), which draws this game's sprites several times
// slower than SDL's software path does.
#pragma once

#include <string>
#include <vector>

namespace plat {

// The player's choice: an SDL renderer name ("software", "opengl", ...), or "" / "auto" for
// the game's own choice.
void SetRendererPreference(const std::string& name);
const std::string& RendererPreference();
// The renderer asked for: SDL_RENDER_DRIVER when set, else the player's preference; "" when
// neither asks (or asks for "auto").
std::string AskedRenderer();

// True when an OpenGL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(const std::string& glRenderer);

// The renderers to try in order for the machine's best renderer: `asked` first (unless empty),
// then the usual order, which puts software first when OpenGL is a software rasteriser.
std::vector<std::string> RendererOrder(const std::string& asked, bool glIsSoftware);

// The machine's OpenGL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)", "NVIDIA ..."),
// read once through a hidden window; "" where OpenGL does not run. Needs SDL's video started.
const std::string& GlRendererString();

}  // namespace plat
