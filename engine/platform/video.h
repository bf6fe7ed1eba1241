// The 2D renderer over SDL_Renderer: graphics drivers and modes, the draw state, renderer
// images (single pictures and equal-cell strips, with a solid mask per frame for pixel-exact
// collision), pixmaps (decoded pictures in memory), lines, points, back-buffer read-back and
// PNG files. The game always sees a 640x480 view; the window or desktop scales it to fit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/image_flags.h"
#include "engine/platform/solid_mask.h"

namespace plat {

// ---- drivers and modes ----

// "DirectX7" stands for the best renderer SDL has on the machine (renderer_choice.h), "OpenGL"
// for SDL's opengl renderer.
enum class Driver { DirectX7, OpenGL };

struct Mode {
  int width = 0, height = 0, depth = 0, hz = 0;
};

// Obtains the driver: false when the machine has none of that kind.
bool ObtainDriver(Driver driver);
// Makes an obtained driver the one the next OpenGraphics uses.
bool SetDriver(Driver driver);
// The full-screen modes; always lists 640x480 at the desktop's refresh in 16 and 32 bits.
std::vector<Mode> ListModes();
// Opens the window (depth 0) or the full screen (depth > 0) at width x height; false on failure.
bool OpenGraphics(int width, int height, int depth, int hz);
void CloseGraphics();
bool GraphicsOpen();
// SDL's name of the renderer that draws ("software", "opengl", ...); "" when nothing is open.
std::string RendererName();
Mode CurrentMode();  // what opened: depth 0 for a window; all 0 when closed
// CloseGraphics keeps every renderer image's pixels so that the next OpenGraphics uploads them
// again (images survive a display restart). At the end of the program that is wasted work:
// ShutdownGraphics closes without keeping them (images draw nothing afterwards).
void ShutdownGraphics();
// Switches the open display between desktop full screen and a window sized as OpenGraphics
// sizes it; CurrentMode's depth follows (0 for the window). False when nothing is open or the
// window system refuses.
bool SetFullscreen(bool on);
bool Fullscreen();  // an open display that fills the screen
// The size a window opens with and switches to (0, 0: the largest whole multiple of the view
// that fits the desktop); a size that does not fit is not used. An open window takes it now.
void SetWindowedSize(int width, int height);
// The open window's size; false in full screen or when nothing is open.
bool GetWindowedSize(int* width, int* height);
// The largest whole multiple of a width x height view that fits the desktop (1 headless).
int MaxWindowScale(int width, int height);
// The window point (in window coordinates, as SDL_WarpMouseInWindow takes them) that shows the
// view point (vx, vy), letterbox included. The renderer draws into a view texture, so SDL's
// own SDL_RenderLogicalToWindow does not know the window's scale.
void ViewToWindow(float vx, float vy, int* wx, int* wy);

// Tests stand in for the machine: a mode list, drivers that cannot be obtained, and a mode
// that fails to open. Reset() returns to the real machine.
struct VideoTestSeam {
  bool active = false;
  std::vector<Mode> modes;
  bool directX7Missing = false;
  bool openGLMissing = false;
  bool openFails = false;
  static VideoTestSeam& Get();
  void Reset() { *this = VideoTestSeam(); }
};

// ---- draw state ----

void SetClsColor(int r, int g, int b);
void Cls();
void SetColor(int r, int g, int b);
void GetColor(int* r, int* g, int* b);
void SetAlpha(float alpha);  // 0..1
float GetAlpha();
// Blend modes, numbered as the renderer numbers them.
namespace blend {
constexpr int kMasked = 1;  // no blending; pixels with alpha below one half are discarded
constexpr int kSolid = 2;   // no blending
constexpr int kAlpha = 3;   // source weighted by its alpha over the destination
constexpr int kLight = 4;   // additive: source weighted by its alpha added to the destination
constexpr int kShade = 5;   // destination multiplied by the source colour
}  // namespace blend
void SetBlend(int mode);
int GetBlend();
void SetRotation(float degrees);
float GetRotation();
void SetScale(float sx, float sy);
void GetScale(float* sx, float* sy);
// Pixels of this colour become transparent in masked loads (imageflags::kMasked).
void SetMaskColor(int r, int g, int b);
void GetMaskColor(int* r, int* g, int* b);
void ResetDrawState();  // colour white, alpha 1, blend 3, rotation 0, scale 1

// Shows the back buffer. vsync waits for the vertical blank where the driver can. Under
// --headless it advances the virtual clock by 1000/60 ms.
void Flip(bool vsync);
// The player's vertical sync (on by default): while on, every Flip waits as Flip(true) does,
// and where the driver cannot wait, Flip holds frames apart by the display's refresh period, so
// that no loop presents faster than the display shows. Never waits under --headless.
void SetVsync(bool on);
bool VsyncOn();

void DrawLine(float x1, float y1, float x2, float y2);
void Plot(float x, float y);
void DrawRect(float x, float y, float w, float h, bool filled);

// ---- pixmaps ----

// A decoded picture in memory, straight-alpha RGBA8.
struct Pixmap {
  int width = 0, height = 0;
  bool hasAlpha = true;  // false for pictures decoded without an alpha channel
  std::vector<uint8_t> rgba;
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes a PNG (disk or "incbin::" path); false when missing or undecodable.
bool LoadPixmap(const std::string& path, Pixmap& out);
bool DecodePng(const uint8_t* data, size_t size, Pixmap& out);
// Applies the current mask colour: matching pixels get alpha 0 (masked loads).
void ApplyMask(Pixmap& pm, int r, int g, int b);
Pixmap CutPixmap(const Pixmap& pm, int x, int y, int w, int h);
// The back buffer's pixels of that rectangle of the 640x480 view.
Pixmap GrabBackBuffer(int x, int y, int w, int h);
// Writes a PNG with that zlib level (0..9); false on failure (never a half-written file).
bool SavePng(const Pixmap& pm, const std::string& path, int level = 6);

// ---- renderer images ----

// How the pixels load and sample: imageflags (engine/platform/image_flags.h).
class Image {
 public:
  // A single picture; null when the file cannot be decoded.
  static std::shared_ptr<Image> Load(const std::string& path, ImageFlags flags);
  // A strip of equal cells, read left to right then top to bottom, cells first..first+count-1
  // (count <= 0: every cell); null when undecodable.
  static std::shared_ptr<Image> LoadAnim(const std::string& path, int cellW, int cellH, int first,
                                         int count, ImageFlags flags);
  static std::shared_ptr<Image> FromPixmap(const Pixmap& pm, ImageFlags flags);
  static std::shared_ptr<Image> FromPixmapCells(const Pixmap& pm, int cellW, int cellH, int first,
                                                int count, ImageFlags flags);
  // A single picture of the w x h rectangle at (x, y) of the pixmap (one tile of a large
  // picture), without a copy of it; null when the rectangle is empty or leaves the pixmap.
  static std::shared_ptr<Image> FromPixmapRect(const Pixmap& pm, int x, int y, int w, int h,
                                               ImageFlags flags);
  ~Image();

  int Width() const { return width_; }    // one frame
  int Height() const { return height_; }  // one frame
  int Frames() const { return static_cast<int>(masks_.size()); }
  void SetHandle(float x, float y) { hx_ = x, hy_ = y; }
  void MidHandle() { hx_ = width_ / 2.0f, hy_ = height_ / 2.0f; }
  float HandleX() const { return hx_; }
  float HandleY() const { return hy_; }
  ImageFlags Flags() const { return flags_; }

  // Draws a frame with the current draw state, its handle at (x, y).
  void Draw(float x, float y, int frame) const;
  // Draws a frame stretched to w x h (before rotation and scale).
  void DrawSized(float x, float y, float w, float h, int frame) const;
  // Draws the source rectangle (sx, sy, sw, sh) of frame 0, with the handle given relative to
  // that rectangle, stretched to dw x dh (atlas cells).
  void DrawRegion(float x, float y, float sx, float sy, float sw, float sh, float handleX,
                  float handleY, float dw, float dh) const;
  // Replaces the pixels of frame 0 (dynamic images).
  void Update(const Pixmap& pm);

  // The solid texels of a frame (an empty mask outside 0..Frames()-1).
  const SolidMask& Mask(int frame) const {
    return frame >= 0 && frame < Frames() ? masks_[frame] : EmptyMask();
  }

 private:
  Image() = default;
  static const SolidMask& EmptyMask();
  // Appends a frame of the image's size from the pixmap's texels at (x, y).
  void AddFrame(const Pixmap& pm, int x, int y);
  struct Texture;
  std::vector<std::unique_ptr<Texture>> textures_;  // one per frame
  std::vector<SolidMask> masks_;
  int width_ = 0, height_ = 0;
  ImageFlags flags_ = imageflags::kPlain;
  float hx_ = 0, hy_ = 0;
};

}  // namespace plat
