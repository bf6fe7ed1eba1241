// The renderer over SDL_Renderer. The game draws into a view texture of exactly the mode's size
// (640x480); Flip copies it to the window, scaled to fit with the aspect kept and letterboxed.
// Read-back and screenshots therefore always see the exact view, whatever the window size.
//
// Renderer images keep one SDL texture per frame. Every live texture sits in one registry, so
// that closing the graphics (a display restart) can keep their pixels and the next open can
// upload them again: images survive a change of mode.
#include "engine/platform/video.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/platform/renderer_choice.h"
#include "engine/platform/script.h"
#include "engine/platform/sdl_internal.h"
#include "engine/platform/system.h"
#include "engine/platform/trig.h"

namespace plat {
namespace {

constexpr double kHeadlessFrameMs = 1000.0 / 60.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kNoBlendApplied = -1;

// Prepared draws (software renderer): at most this many per texture (more for small turned
// pictures: every piece of debris of a kind turns its frames at its own angle), this many
// pixels each and this many bytes in all; one unused for this many frames is dropped.
constexpr size_t kPreparedPerTexture = 16;
constexpr size_t kPreparedPerSmallTexture = 192;
constexpr int kMaxPreparedPixels = 512 * 512;
// A turned picture that reaches from its handle over a box of at most this many pixels is
// small (debris, spinning enemies): its turn is prepared at first sight, as making the turned
// copy costs hardly more than the turned draw itself.
constexpr int kSmallTurnPixels = 96 * 96;
// Turns of prepared draws are rounded to steps that move no pixel of the picture by more than
// this (in pixels), so that a turn that changes a little every frame meets its copy again.
constexpr double kMaxTurnShift = 0.25;
constexpr size_t kPreparedBudget = size_t{32} << 20;
constexpr uint64_t kPreparedIdleFrames = 120;

// How a prepared draw is turned: by `rotation` degrees about the point (hx, hy) of its
// destination, mirrored by `flip`. Nothing turns a draw that is only scaled.
struct PreparedTurn {
  float rotation = 0;
  float hx = 0, hy = 0;
  int flip = SDL_FLIP_NONE;
  bool operator==(const PreparedTurn& o) const {
    return rotation == o.rotation && hx == o.hx && hy == o.hy && flip == o.flip;
  }
};

// One draw of a texture as SDL's software renderer would blend it: scaled to its final size,
// turned, and modulated by the colour and alpha, so that it is then copied without any of
// them. Additive draws are kept premultiplied on opaque black. A turned draw's copy holds the
// box around the turned picture, whose corner lies at (ox, oy) from the draw's whole-pixel
// position. A small turned picture's copy is kept unmodulated instead and copied with the
// draw's colour and alpha, so that debris fading out or tinted pieces share one turned picture.
struct PreparedDraw {
  int w = 0, h = 0;  // the destination before turning
  uint32_t mod = 0;  // colour and alpha, packed
  bool additive = false;
  PreparedTurn turn;
  int boxW = 0, boxH = 0, ox = 0, oy = 0;  // the copy's size and offset
  SDL_Texture* tex = nullptr;              // null until the draw is asked for a second time
  uint64_t lastFrame = 0;
  bool Is(int pw, int ph, uint32_t pmod, bool padditive, const PreparedTurn& pturn) const {
    return w == pw && h == ph && mod == pmod && additive == padditive && turn == pturn;
  }
  size_t Bytes() const { return static_cast<size_t>(boxW) * boxH * 4; }
};

// One texture of a renderer image. While there is no renderer (before the first open, or
// across a restart) its pixels wait in `pixels` (ARGB8888).
struct TextureSlot {
  SDL_Texture* tex = nullptr;
  SDL_Texture* alphaTested = nullptr;  // alpha thresholded at 128, for the masked blend
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  bool linear = true;
  uint32_t appliedMod = 0;  // colour and alpha last set on tex, packed
  int appliedBlend = kNoBlendApplied;
  std::vector<PreparedDraw> prepared;
  TextureSlot* prev = nullptr;
  TextureSlot* next = nullptr;
};

// A plain pointer, so that the registry stays valid during static destruction at exit.
TextureSlot* gSlots = nullptr;

struct DrawState {
  uint8_t r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = blend::kAlpha;
  float rotation = 0;
  float sx = 1, sy = 1;
  float cosR = 1, sinR = 0;
};

struct VideoState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* view = nullptr;
  bool open = false;
  bool software = false;
  Mode mode;
  bool obtained[2] = {false, false};
  Driver driver = Driver::DirectX7;
  bool driverSet = false;
  int vsync = -1;            // last vsync setting given to the renderer; -1 none yet
  int fullDepth = 32;        // the depth the display had when it last filled the screen
  bool vsyncAlways = true;   // the player's vertical sync
  uint64_t lastPresent = 0;  // performance counter at the end of the last Flip
  int outputW = 0, outputH = 0;
  DrawState draw;
  uint8_t clsR = 0, clsG = 0, clsB = 0;
  int maskR = 0, maskG = 0, maskB = 0;
  uint64_t frame = 0;  // presents so far
  size_t preparedBytes = 0;
};

// Never destroyed: images held by other statics may still ask for it while the program ends.
VideoState& V() {
  static VideoState* state = new VideoState;
  return *state;
}

int DriverIndex(Driver d) { return d == Driver::OpenGL ? 1 : 0; }

// ---- the texture registry ----

void Link(TextureSlot* s) {
  s->next = gSlots;
  if (gSlots) gSlots->prev = s;
  gSlots = s;
}

void Unlink(TextureSlot* s) {
  if (s->prev) s->prev->next = s->next;
  if (s->next) s->next->prev = s->prev;
  if (gSlots == s) gSlots = s->next;
  s->prev = s->next = nullptr;
}

bool RendererAlive() { return V().renderer != nullptr && internal::SdlStarted(); }

void DropPrepared(PreparedDraw& p) {
  if (p.tex && RendererAlive()) SDL_DestroyTexture(p.tex);
  if (p.tex) V().preparedBytes -= p.Bytes();
  p.tex = nullptr;
}

void DropAllPrepared(TextureSlot& s) {
  for (PreparedDraw& p : s.prepared) DropPrepared(p);
  s.prepared.clear();
}

void DestroyTextures(TextureSlot& s) {
  DropAllPrepared(s);
  if (RendererAlive()) {
    if (s.tex) SDL_DestroyTexture(s.tex);
    if (s.alphaTested) SDL_DestroyTexture(s.alphaTested);
  }
  s.tex = s.alphaTested = nullptr;
  s.appliedBlend = kNoBlendApplied;
}

// One RGBA pixel as the ARGB word SDL takes.
uint32_t ToArgb(const uint8_t* p) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  // Read as one word, RGBA is ABGR: only red and blue change places.
  uint32_t v;
  std::memcpy(&v, p, 4);
  return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
#else
  return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
         (static_cast<uint32_t>(p[1]) << 8) | p[2];
#endif
}

std::vector<uint32_t> ArgbWindow(const Pixmap& pm, int x, int y, int w, int h) {
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (int j = 0; j < h; ++j) {
    const uint8_t* src = pm.At(x, y + j);
    uint32_t* dst = &out[static_cast<size_t>(j) * w];
    for (int i = 0; i < w; ++i) dst[i] = ToArgb(src + i * 4);
  }
  return out;
}

SDL_Texture* CreateStaticTexture(const uint32_t* pixels, int w, int h, bool linear) {
  SDL_Texture* t =
      SDL_CreateTexture(V().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, w * 4);
  SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

// Gives the slot its SDL texture when a renderer exists; false when it cannot be drawn.
bool Upload(TextureSlot& s) {
  if (s.tex) return true;
  if (!RendererAlive() || s.pixels.empty()) return false;
  s.tex = CreateStaticTexture(s.pixels.data(), s.w, s.h, s.linear);
  if (!s.tex) return false;
  s.appliedBlend = kNoBlendApplied;
  std::vector<uint32_t>().swap(s.pixels);
  return true;
}

constexpr uint32_t kNoMod = 0xFFFFFFFFu;  // white, opaque

// Where a copy onto a target puts the texture: at `dst`, turned about `centre` and mirrored.
struct Placement {
  SDL_FRect dst;
  double rotation;
  SDL_FPoint centre;
  SDL_RendererFlip flip;
};

// A new w x h target texture, cleared to black of `clearAlpha`, with the whole of s copied onto
// it by `blend` under the packed colour and alpha `mod` (filling the target, or at `place`);
// its pixels are read into `pixels` when asked. The render target is left as it was. Null when
// SDL has no texture to give.
SDL_Texture* CopyOnto(TextureSlot& s, int w, int h, uint8_t clearAlpha, SDL_BlendMode blend,
                      uint32_t mod, std::vector<uint32_t>* pixels,
                      const Placement* place = nullptr) {
  SDL_Renderer* r = V().renderer;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_Texture* oldTarget = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawColor(r, 0, 0, 0, clearAlpha);
  SDL_RenderClear(r);
  SDL_SetTextureBlendMode(s.tex, blend);
  SDL_SetTextureColorMod(s.tex, mod >> 24, (mod >> 16) & 0xFF, (mod >> 8) & 0xFF);
  SDL_SetTextureAlphaMod(s.tex, mod & 0xFF);
  s.appliedBlend = kNoBlendApplied;
  if (place)
    SDL_RenderCopyExF(r, s.tex, nullptr, &place->dst, place->rotation, &place->centre, place->flip);
  else
    SDL_RenderCopy(r, s.tex, nullptr, nullptr);
  if (pixels) SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), w * 4);
  SDL_SetRenderTarget(r, oldTarget);
  return t;
}

// The texture's pixels, read back through a scratch render target (SDL cannot read textures).
std::vector<uint32_t> ReadBack(TextureSlot& s) {
  if (!s.tex) return s.pixels;
  std::vector<uint32_t> out(static_cast<size_t>(s.w) * s.h, 0);
  SDL_Texture* scratch = CopyOnto(s, s.w, s.h, 0, SDL_BLENDMODE_NONE, kNoMod, &out);
  if (scratch) SDL_DestroyTexture(scratch);
  return out;
}

// Keeps every texture's pixels in memory and drops the SDL textures (before the renderer goes).
void ParkAllTextures(bool keepPixels) {
  for (TextureSlot* s = gSlots; s; s = s->next) {
    if (keepPixels && s->tex) s->pixels = ReadBack(*s);
    DestroyTextures(*s);
  }
}

void UploadAllTextures() {
  for (TextureSlot* s = gSlots; s; s = s->next) Upload(*s);
}

// The masked blend is an alpha test: a second texture whose alpha is 0 or 255, drawn blended.
SDL_Texture* AlphaTestedTexture(TextureSlot& s) {
  if (s.alphaTested) return s.alphaTested;
  std::vector<uint32_t> px = ReadBack(s);
  for (uint32_t& p : px) p = (p & 0x80000000u) ? (p | 0xFF000000u) : (p & 0x00FFFFFFu);
  s.alphaTested = CreateStaticTexture(px.data(), s.w, s.h, s.linear);
  if (s.alphaTested) SDL_SetTextureBlendMode(s.alphaTested, SDL_BLENDMODE_BLEND);
  return s.alphaTested;
}

SDL_BlendMode SdlBlend(int blend) {
  switch (blend) {
    case blend::kSolid:
      return SDL_BLENDMODE_NONE;
    case blend::kLight:
      return SDL_BLENDMODE_ADD;
    case blend::kShade:
      return SDL_BLENDMODE_MOD;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

uint8_t AlphaByte(float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  return static_cast<uint8_t>(std::lround(a * 255.0f));
}

// The draw state's colour and alpha as one word.
uint32_t PackedMod(const DrawState& d, uint8_t alpha) {
  return (static_cast<uint32_t>(d.r) << 24) | (static_cast<uint32_t>(d.g) << 16) |
         (static_cast<uint32_t>(d.b) << 8) | alpha;
}

// The texture to draw with the current state, its colour, alpha and blend set (only the values
// that changed since the last draw of this texture).
SDL_Texture* PrepareTexture(TextureSlot& s) {
  const DrawState& d = V().draw;
  if (d.blend == blend::kMasked) {
    SDL_Texture* t = AlphaTestedTexture(s);
    if (t) SDL_SetTextureColorMod(t, d.r, d.g, d.b);
    return t;
  }
  const uint8_t a = AlphaByte(d.alpha);
  const uint32_t mod = PackedMod(d, a);
  if (s.appliedBlend != d.blend) {
    SDL_SetTextureBlendMode(s.tex, SdlBlend(d.blend));
    s.appliedBlend = d.blend;
    s.appliedMod = ~mod;  // force the mods too: a copy onto a scratch target may have reset them
  }
  if (s.appliedMod != mod) {
    SDL_SetTextureColorMod(s.tex, d.r, d.g, d.b);
    SDL_SetTextureAlphaMod(s.tex, a);
    s.appliedMod = mod;
  }
  return s.tex;
}

// ---- prepared draws (software renderer) ----
//
// SDL's software renderer blends a colour- or alpha-modulated or scaled draw with its generic
// per-pixel blitter, several times slower than a plain copy (scaled ones through a temporary
// picture besides). A draw of a whole texture that repeats (same colour, alpha, blend and size)
// is therefore rendered once, by SDL itself, into a texture of its final size and then copied
// plainly: the pixels are the ones SDL would have blended, at a fraction of the cost. A draw
// seen only once is left to SDL, so that fades and the like build nothing.

SDL_Texture* RenderPrepared(TextureSlot& s, const PreparedDraw& p) {
  const PreparedTurn& turn = p.turn;
  // The turned picture lands in its box as it would land in the view: the box's corner is a
  // whole number of pixels away, so it is sampled at the same fractions.
  const Placement place{
      SDL_FRect{-turn.hx - p.ox, -turn.hy - p.oy, static_cast<float>(p.w), static_cast<float>(p.h)},
      turn.rotation, SDL_FPoint{turn.hx, turn.hy}, static_cast<SDL_RendererFlip>(turn.flip)};
  const Placement* at = turn.rotation != 0 ? &place : nullptr;
  SDL_Texture* t = p.additive
                       ? CopyOnto(s, p.boxW, p.boxH, 255, SDL_BLENDMODE_ADD, p.mod, nullptr, at)
                       : CopyOnto(s, p.boxW, p.boxH, 0, SDL_BLENDMODE_NONE, p.mod, nullptr, at);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, s.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

// Whether draws with the current blend are prepared: alpha and additive ones in software.
bool PreparesBlend() {
  const VideoState& v = V();
  return v.software && (v.draw.blend == blend::kAlpha || v.draw.blend == blend::kLight);
}

// Whether a w x h destination turned about its point (hx, hy) is small: the box of its reach
// from that point holds at most kSmallTurnPixels.
bool SmallTurn(double w, double h, double hx, double hy) {
  return 4 * std::max(hx, w - hx) * std::max(hy, h - hy) <= kSmallTurnPixels;
}

// The draw state's turn for a small w x h destination turned about its point (hx, hy),
// rounded to a whole number of steps of a full turn, each of which moves its farthest corner
// by at most 2 * kMaxTurnShift: no pixel lands more than kMaxTurnShift from where the exact
// turn puts it. Quarter turns stay exact. Larger pictures (tiles of one picture among them,
// which must turn alike) keep their exact turn.
float SteppedTurn(float rotation, float w, float h, float hx, float hy) {
  const double reach = std::hypot(std::max<double>(hx, w - hx), std::max<double>(hy, h - hy));
  if (!(reach > 1) || !SmallTurn(w, h, hx, hy)) return rotation;
  const double quarterSteps = std::ceil(kPi * reach / (4 * kMaxTurnShift));
  const double steps = 4 * quarterSteps;
  double turn = std::fmod(static_cast<double>(rotation), 360.0);
  if (turn < 0) turn += 360;
  const double k = std::fmod(std::round(turn * steps / 360.0), steps);
  // Never 0: an unturned draw takes another path, and its copy is not the turned one's.
  return k == 0 ? 360.0f : static_cast<float>(k * 360.0 / steps);
}

// The box around a w x h destination turned by `turn` about its point (hx, hy), placed at
// (0, 0): its corner (ox, oy) and size, a pixel to spare on each side.
void TurnedBox(PreparedDraw& p) {
  const PreparedTurn& t = p.turn;
  if (t.rotation == 0) {
    p.boxW = p.w, p.boxH = p.h, p.ox = p.oy = 0;
    return;
  }
  const double a = t.rotation * kPi / 180.0, c = trig::Cos(a), sn = trig::Sin(a);
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (const double cx : {0.0, static_cast<double>(p.w)})
    for (const double cy : {0.0, static_cast<double>(p.h)}) {
      const double dx = cx - t.hx, dy = cy - t.hy;
      const double x = dx * c - dy * sn, y = dx * sn + dy * c;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  p.ox = static_cast<int>(std::floor(minX)) - 1;
  p.oy = static_cast<int>(std::floor(minY)) - 1;
  p.boxW = static_cast<int>(std::ceil(maxX)) + 1 - p.ox;
  p.boxH = static_cast<int>(std::ceil(maxY)) + 1 - p.oy;
}

// The prepared copy of drawing the whole texture at w x h, turned by `turn`, with the current
// state, or null when the draw goes to SDL as it is. A turned draw is prepared even without
// colour or scale: turning is what costs.
const PreparedDraw* PreparedFor(TextureSlot& s, int w, int h, const PreparedTurn& turn = {}) {
  VideoState& v = V();
  const DrawState& d = v.draw;
  if (!PreparesBlend()) return nullptr;
  const bool turned = turn.rotation != 0;
  const bool small = turned && SmallTurn(w, h, turn.hx, turn.hy);
  const uint32_t mod = small ? kNoMod : PackedMod(d, AlphaByte(d.alpha));
  if (!turned && mod == kNoMod && w == s.w && h == s.h) return nullptr;
  const bool additive = d.blend == blend::kLight;
  auto it = std::find_if(s.prepared.begin(), s.prepared.end(),
                         [&](const PreparedDraw& p) { return p.Is(w, h, mod, additive, turn); });
  if (it == s.prepared.end()) {
    // First sight: remembered in place of the draw used longest ago.
    if (s.prepared.size() >= (small ? kPreparedPerSmallTexture : kPreparedPerTexture)) {
      it = std::min_element(
          s.prepared.begin(), s.prepared.end(),
          [](const PreparedDraw& a, const PreparedDraw& b) { return a.lastFrame < b.lastFrame; });
      DropPrepared(*it);
    } else {
      it = s.prepared.emplace(s.prepared.end());
    }
    *it = PreparedDraw{};
    it->w = w, it->h = h, it->mod = mod, it->additive = additive, it->turn = turn;
    it->lastFrame = v.frame;
    TurnedBox(*it);
    if (!small) return nullptr;
  }
  it->lastFrame = v.frame;

  const size_t bytes = it->Bytes();
  if (!it->tex && static_cast<int64_t>(it->boxW) * it->boxH <= kMaxPreparedPixels &&
      v.preparedBytes + bytes <= kPreparedBudget) {
    it->tex = RenderPrepared(s, *it);
    if (it->tex) v.preparedBytes += bytes;
  }
  return it->tex ? &*it : nullptr;
}

SDL_Texture* PreparedTexture(TextureSlot& s, int w, int h) {
  const PreparedDraw* p = PreparedFor(s, w, h);
  return p ? p->tex : nullptr;
}

// Drops the prepared draws nobody asked for lately.
void SweepPrepared() {
  const uint64_t frame = V().frame;
  for (TextureSlot* s = gSlots; s; s = s->next) {
    auto& list = s->prepared;
    for (PreparedDraw& p : list)
      if (p.lastFrame + kPreparedIdleFrames < frame) DropPrepared(p);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [frame](const PreparedDraw& p) {
                                return p.lastFrame + kPreparedIdleFrames < frame;
                              }),
               list.end());
  }
}

// Whether the w x h rectangle whose point (hx, hy) lands on (x, y), turned by the current
// rotation about that point, misses the view (with a pixel to spare).
bool OutsideView(float x, float y, float hx, float hy, float w, float h) {
  const VideoState& v = V();
  const DrawState& d = v.draw;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (d.rotation == 0) {
    minX = -hx, maxX = w - hx, minY = -hy, maxY = h - hy;
  } else {
    const float cs = std::fabs(d.cosR), sn = std::fabs(d.sinR);
    // The rectangle's centre turned about the handle, and its half extents turned.
    const float cx = w / 2 - hx, cy = h / 2 - hy;
    const float tx = cx * d.cosR - cy * d.sinR, ty = cx * d.sinR + cy * d.cosR;
    const float ex = (w * cs + h * sn) / 2, ey = (w * sn + h * cs) / 2;
    minX = tx - ex, maxX = tx + ex, minY = ty - ey, maxY = ty + ey;
  }
  return x + maxX < -1 || y + maxY < -1 || x + minX > v.mode.width + 1 ||
         y + minY > v.mode.height + 1;
}

// First pixel whose centre lies at or after `edge` (the rasteriser's top-left rule), so that
// axis-aligned draws land on the same pixels under every renderer.
int PixelEdge(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// A destination that reaches this far past the view is cut down to its visible texels before
// anything becomes an int: level values can put pictures anywhere, and a renderer scales the
// whole destination before it clips.
constexpr float kClipMargin = 1024;
// The longest side a rotated draw is given; a rotated picture is scaled as a whole (the
// software renderer makes a surface of that size), so a larger one is drawn at this size.
constexpr float kMaxRotatedSide = 4096;

// One axis of a draw: the destination [start, end) shows `texels` texels from `first`.
struct Span {
  float start, end;
  int first, texels;
};
constexpr int kMaxPieces = 3;

// The parts of one axis of a draw that land within [-1, limit + 1]. A draw that stays within
// the view, or within the margin of it unless it is to be `cut`, is one piece as it is. Else
// only its visible texels are drawn: as one piece, with one texel more on each side so that
// filtering sees the neighbours it would have seen, while a texel is smaller than the margin,
// and one piece per texel (cut to the margin) when it is larger, so that every piece's numbers
// stay small. Every texel keeps its exact place; a side that is not cut keeps its exact edge.
// Returns the number of pieces, 0 when nothing lands there (NaN and infinities land nowhere).
// `flip` mirrors the texels.
int VisiblePieces(const Span& s, bool flip, bool cut, float limit, Span out[kMaxPieces]) {
  if (!(s.end >= -1 && s.start <= limit + 1 && s.end > s.start && s.texels > 0)) return 0;
  const float reach = cut ? 0 : kClipMargin;
  if (s.start >= -reach && s.end <= limit + reach) {
    out[0] = s;
    return 1;
  }
  const double start = s.start, end = s.end;
  const double k = (end - start) / s.texels;  // pixels per texel
  auto texel = [&](double pixel) {
    return static_cast<int>(std::clamp((pixel - start) / k, 0.0, static_cast<double>(s.texels)));
  };
  const bool perTexel = k > kClipMargin;
  const int border = perTexel ? 0 : 1;
  const int t0 = std::max(0, texel(std::max(-1.0, start)) - border);
  const int t1 = std::min(s.texels, texel(std::min(limit + 1.0, end)) + 1 + border);
  const int step = perTexel ? 1 : t1 - t0;
  // Only a texel larger than the margin is cut; smaller ones keep their exact place.
  const double low = perTexel ? -kClipMargin : -HUGE_VAL;
  const double high = perTexel ? limit + kClipMargin : HUGE_VAL;
  int n = 0;
  for (int t = t0; t < t1 && n < kMaxPieces; t += step) {
    const int count = std::min(step, t1 - t);
    const double d0 = std::max(t == 0 ? start : start + t * k, low);
    const double d1 = std::min(t + count == s.texels ? end : start + (t + count) * k, high);
    if (d1 <= d0) continue;
    out[n++] = Span{static_cast<float>(d0), static_cast<float>(d1),
                    s.first + (flip ? s.texels - t - count : t), count};
  }
  return n;
}

// Copies the texels of one piece of each axis to their whole-pixel destination; a piece that is
// the whole texture may come from its prepared draw.
void CopyPiece(TextureSlot& s, bool wholeTexture, const Span& sx, const Span& sy,
               SDL_RendererFlip flip) {
  VideoState& v = V();
  const int x0 = PixelEdge(sx.start), y0 = PixelEdge(sy.start);
  const SDL_Rect dst{x0, y0, PixelEdge(sx.end) - x0, PixelEdge(sy.end) - y0};
  if (dst.w <= 0 || dst.h <= 0) return;
  const bool whole = wholeTexture && sx.texels == s.w && sy.texels == s.h;
  SDL_Texture* t = whole ? PreparedTexture(s, dst.w, dst.h) : nullptr;
  if (!t) t = PrepareTexture(s);
  if (!t) return;
  const SDL_Rect part{sx.first, sy.first, sx.texels, sy.texels};
  const SDL_Rect* from = whole ? nullptr : &part;
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopy(v.renderer, t, from, &dst);
  else
    SDL_RenderCopyEx(v.renderer, t, from, &dst, 0, nullptr, flip);
}

// Draws a texture (or its source rectangle) so that the point (hx, hy) of the w x h
// destination lands on (x, y), rotated and scaled about it by the current state. Draws that
// cannot reach the view are skipped; far-reaching ones are cut to the visible part first.
void DrawSlot(TextureSlot& s, const SDL_Rect* src, float x, float y, float hx, float hy, float w,
              float h) {
  VideoState& v = V();
  if (!v.open || !Upload(s)) return;
  // Whole pixels, rounded down: pictures laid side by side at fractional positions (layer
  // strips, tiles) then meet without a gap or a doubled column, also left of the screen edge.
  // For the positive world coordinates that collisions use this is the overlap's truncation.
  x = std::floor(x), y = std::floor(y);
  const DrawState& d = v.draw;
  float ax = std::fabs(d.sx) * w, ay = std::fabs(d.sy) * h;
  if (!(ax > 0 && ay > 0 && std::isfinite(ax) && std::isfinite(ay))) return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const bool flipX = d.sx < 0, flipY = d.sy < 0;
  float hxs = (flipX ? w - hx : hx) * std::fabs(d.sx);
  float hys = (flipY ? h - hy : hy) * std::fabs(d.sy);
  // SDL turns and scales a picture before it clips it: what lies outside is skipped here.
  if (OutsideView(x, y, hxs, hys, ax, ay)) return;
  const auto flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (flipY ? SDL_FLIP_VERTICAL : 0));
  if (d.rotation == 0) {
    const SDL_Rect whole = src ? *src : SDL_Rect{0, 0, s.w, s.h};
    // SDL's software renderer scales the whole of a scaled draw that crosses the view's edge
    // into a picture of its own before it clips (a logo zoomed to ten times its size would be
    // scaled whole every frame): such a draw is cut to its visible texels, unless it is small
    // enough to be prepared, as the copy it then draws has its final size and clips exactly.
    const bool scaled = ax != static_cast<float>(whole.w) || ay != static_cast<float>(whole.h);
    const bool preparable =
        !src && PreparesBlend() && ax * ay <= static_cast<float>(kMaxPreparedPixels);
    const bool cut = v.software && scaled && !preparable;
    Span xs[kMaxPieces], ys[kMaxPieces];
    const int nx = VisiblePieces(Span{x - hxs, x - hxs + ax, whole.x, whole.w}, flipX, cut,
                                 static_cast<float>(v.mode.width), xs);
    const int ny = VisiblePieces(Span{y - hys, y - hys + ay, whole.y, whole.h}, flipY, cut,
                                 static_cast<float>(v.mode.height), ys);
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) CopyPiece(s, src == nullptr, xs[i], ys[j], flip);
    return;
  }
  const float shrink = std::min(1.0f, kMaxRotatedSide / std::max(ax, ay));
  ax *= shrink, ay *= shrink, hxs *= shrink, hys *= shrink;
  float turn = d.rotation;
  if (!src && PreparesBlend()) {
    // A turn that repeats (a rock at its angle, a gun aiming one way) is copied from the turned
    // picture made for it the second time it is asked for (a small one's the first time). The
    // copy of an unmodulated one takes the draw's colour and alpha (a modulated one is white
    // and opaque).
    const int pw = static_cast<int>(std::lround(ax)), ph = static_cast<int>(std::lround(ay));
    turn = SteppedTurn(d.rotation, ax, ay, hxs, hys);
    const PreparedDraw* p = PreparedFor(s, pw, ph, PreparedTurn{turn, hxs, hys, flip});
    if (p) {
      const SDL_Rect box{static_cast<int>(x) + p->ox, static_cast<int>(y) + p->oy, p->boxW,
                         p->boxH};
      if (p->mod == kNoMod) {
        SDL_SetTextureColorMod(p->tex, d.r, d.g, d.b);
        SDL_SetTextureAlphaMod(p->tex, AlphaByte(d.alpha));
      }
      SDL_RenderCopy(v.renderer, p->tex, nullptr, &box);
      return;
    }
  }
  const SDL_FRect dst{x - hxs, y - hys, ax, ay};
  SDL_Texture* t = PrepareTexture(s);
  if (!t) return;
  const SDL_FPoint centre{hxs, hys};
  SDL_RenderCopyExF(v.renderer, t, src, &dst, turn, &centre, flip);
}

// Lines, points and rectangles: the draw colour with alpha and the blend (masked draws solid).
void PrepareShapes() {
  VideoState& v = V();
  const DrawState& d = v.draw;
  SDL_SetRenderDrawColor(v.renderer, d.r, d.g, d.b, AlphaByte(d.alpha));
  SDL_SetRenderDrawBlendMode(v.renderer,
                             d.blend == blend::kMasked ? SDL_BLENDMODE_NONE : SdlBlend(d.blend));
}

// A point given relative to (x, y), rotated and scaled about it.
SDL_FPoint Transform(float x, float y, float dx, float dy) {
  const DrawState& d = V().draw;
  const float px = dx * d.sx, py = dy * d.sy;
  return SDL_FPoint{x + px * d.cosR - py * d.sinR, y + px * d.sinR + py * d.cosR};
}

// ---- opening the graphics ----

int FindRenderDriver(const char* name) {
  const int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// The renderers a driver stands for, best first. Under --headless only SDL's software
// renderer works (the dummy video driver has no OpenGL). OpenGL is asked for its renderer
// string only where the choice depends on it: not when the renderer asked for is there.
std::vector<std::string> Candidates(Driver d) {
  if (Headless()) return {"software"};
  if (d == Driver::OpenGL) return {"opengl"};
  const std::string asked = AskedRenderer();
  const bool probe = asked.empty() || FindRenderDriver(asked.c_str()) < 0;
  return RendererOrder(asked, probe && IsSoftwareRasteriser(GlRendererString()));
}

// The largest whole multiple of the view that fits the desktop (at least 1).
int WindowFactor(int w, int h) {
  SDL_Rect usable;
  if (w <= 0 || h <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  constexpr int kTitleBar = 32;
  const int f = std::min(usable.w / w, (usable.h - kTitleBar) / h);
  return std::max(1, f);
}

// The desktop's size; false when SDL cannot tell.
bool DesktopSize(int* w, int* h) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) return false;
  *w = desktop.w, *h = desktop.h;
  return true;
}

// The window the player asked for (SetWindowedSize); 0, 0 for none.
int gWantedWidth = 0, gWantedHeight = 0;

// The window's size for the view in a window: the size asked for where it fits the desktop,
// else the view times WindowFactor.
void WindowSize(int width, int height, int* ww, int* wh) {
  const int f = Headless() ? 1 : WindowFactor(width, height);
  *ww = width * f, *wh = height * f;
  if (Headless() || gWantedWidth <= 0 || gWantedHeight <= 0) return;
  if (gWantedWidth <= *ww && gWantedHeight <= *wh) *ww = gWantedWidth, *wh = gWantedHeight;
}

void SetWindowIcon(SDL_Window* window) {
  const std::string& path = GetOptions().iconPath;
  Pixmap icon;
  if (path.empty() || !LoadPixmap(path, icon)) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

bool CreateWindowAndRenderer(const char* renderDriver, int width, int height, bool fullscreen) {
  VideoState& v = V();
  const int index = FindRenderDriver(renderDriver);
  if (index < 0) return false;
  const bool gl = std::strcmp(renderDriver, "software") != 0;
  Uint32 flags = gl ? SDL_WINDOW_OPENGL : 0;
  int ww = width, wh = height;
  if (fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size too, so the picture fills the screen even where no window
    // manager carries out the full-screen request.
    DesktopSize(&ww, &wh);
  } else if (!Headless()) {
    flags |= SDL_WINDOW_RESIZABLE;
    WindowSize(width, height, &ww, &wh);
  }
  v.window = SDL_CreateWindow(GetOptions().appTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, ww, wh, flags);
  if (!v.window) return false;
  SetWindowIcon(v.window);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // The software renderer's picture goes to the window as it is: otherwise SDL would present
  // it through an OpenGL texture, which without a GPU costs more than the drawing itself.
  if (!gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 rflags =
      SDL_RENDERER_TARGETTEXTURE | (gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
  v.renderer = SDL_CreateRenderer(v.window, index, rflags);
  if (!v.renderer) {
    SDL_DestroyWindow(v.window);
    v.window = nullptr;
    return false;
  }
  v.software = !gl;
  return true;
}

// The window's side of a switch between full screen and a window.
bool SwitchWindow(SDL_Window* window, bool fullscreen, int width, int height) {
  int ww = 0, wh = 0;
  if (fullscreen) {
    // First the desktop's size as a plain window: the screen is filled even where no window
    // manager carries out the full-screen request.
    if (DesktopSize(&ww, &wh)) {
      SDL_SetWindowPosition(window, 0, 0);
      SDL_SetWindowSize(window, ww, wh);
    }
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }
  if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
  WindowSize(width, height, &ww, &wh);
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_SetWindowSize(window, ww, wh);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  return true;
}

bool CreateView(int width, int height) {
  VideoState& v = V();
  if (SDL_RenderSetLogicalSize(v.renderer, width, height) != 0) return false;
  v.view = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width,
                             height);
  if (!v.view) return false;
  SDL_SetTextureScaleMode(v.view, v.software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(v.view, SDL_BLENDMODE_NONE);
  SDL_GetRendererOutputSize(v.renderer, &v.outputW, &v.outputH);
  return SDL_SetRenderTarget(v.renderer, v.view) == 0;
}

void DestroyWindowAndRenderer() {
  VideoState& v = V();
  if (internal::SdlStarted()) {
    if (v.view) SDL_DestroyTexture(v.view);
    if (v.renderer) SDL_DestroyRenderer(v.renderer);
    if (v.window) SDL_DestroyWindow(v.window);
  }
  v.view = nullptr;
  v.renderer = nullptr;
  v.window = nullptr;
  v.open = false;
  v.vsync = -1;
  v.mode = Mode();
}

void CloseGraphicsKeeping(bool keepPixels) {
  VideoState& v = V();
  if (!v.window && !v.renderer) return;
  if (RendererAlive()) ParkAllTextures(keepPixels);
  DestroyWindowAndRenderer();
}

// Re-sets the letterbox when the window's output size changed (resize, full-screen switch).
void FollowOutputSize() {
  VideoState& v = V();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(v.renderer, &w, &h);
  if (w == v.outputW && h == v.outputH) return;
  v.outputW = w, v.outputH = h;
  SDL_RenderSetLogicalSize(v.renderer, v.mode.width, v.mode.height);
}

// Sleeps what is left of the refresh period since the last present, so a driver that does not
// wait for the vertical blank still presents no faster than the display refreshes. Where the
// present waited for the blank, nothing is left.
void HoldToRefresh(bool vsync) {
  VideoState& v = V();
  const uint64_t now = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  if (vsync && v.lastPresent != 0 && freq > 0) {
    const int hz = std::clamp(v.mode.hz > 0 ? v.mode.hz : 60, 30, 240);
    const double elapsed = static_cast<double>(now - v.lastPresent) * 1000.0 / freq;
    const double left = 1000.0 / hz - elapsed;
    if (left >= 1) SDL_Delay(static_cast<Uint32>(left));
  }
  v.lastPresent = SDL_GetPerformanceCounter();
}

void ApplyVsync(bool vsync) {
  VideoState& v = V();
  const int want = vsync ? 1 : 0;
  if (v.vsync == want || Headless()) return;
  SDL_RenderSetVSync(v.renderer, want);
  v.vsync = want;
}

}  // namespace

// ---- platform links ----

namespace internal {
SDL_Window* Window() { return V().window; }
SDL_Renderer* Renderer() { return V().renderer; }
}  // namespace internal

// ---- drivers and modes ----

VideoTestSeam& VideoTestSeam::Get() {
  static VideoTestSeam seam;
  return seam;
}

bool ObtainDriver(Driver driver) {
  VideoState& v = V();
  const VideoTestSeam& seam = VideoTestSeam::Get();
  bool ok = false;
  if (seam.active) {
    ok = driver == Driver::OpenGL ? !seam.openGLMissing : !seam.directX7Missing;
  } else if (internal::SdlStarted() && SDL_WasInit(SDL_INIT_VIDEO)) {
    if (driver == Driver::DirectX7) {
      ok = FindRenderDriver("software") >= 0 || FindRenderDriver("opengl") >= 0;
    } else if (!Headless() && FindRenderDriver("opengl") >= 0) {
      // The video driver must offer OpenGL at all (the dummy driver does not).
      ok = SDL_GL_LoadLibrary(nullptr) == 0;
      if (ok) SDL_GL_UnloadLibrary();
    }
  }
  v.obtained[DriverIndex(driver)] = ok;
  return ok;
}

bool SetDriver(Driver driver) {
  VideoState& v = V();
  if (!v.obtained[DriverIndex(driver)]) return false;
  v.driver = driver;
  v.driverSet = true;
  return true;
}

std::vector<Mode> ListModes() {
  const VideoTestSeam& seam = VideoTestSeam::Get();
  if (seam.active) return seam.modes;
  int hz = 60;
  SDL_DisplayMode desktop;
  if (internal::SdlStarted() && SDL_GetDesktopDisplayMode(0, &desktop) == 0 &&
      desktop.refresh_rate > 0)
    hz = desktop.refresh_rate;
  // The game's view is scaled onto the desktop, so the one mode it needs is always there.
  return {Mode{640, 480, 16, hz}, Mode{640, 480, 32, hz}};
}

bool OpenGraphics(int width, int height, int depth, int hz) {
  VideoState& v = V();
  CloseGraphicsKeeping(true);
  if (VideoTestSeam::Get().active && VideoTestSeam::Get().openFails) return false;
  if (!internal::SdlStarted() || width <= 0 || height <= 0) return false;
  const Driver driver = v.driverSet ? v.driver : Driver::DirectX7;
  const bool fullscreen = depth > 0 && !Headless();
  const std::vector<std::string> candidates = Candidates(driver);
  auto made = std::find_if(candidates.begin(), candidates.end(), [&](const std::string& name) {
    return CreateWindowAndRenderer(name.c_str(), width, height, fullscreen);
  });
  if (made == candidates.end()) return false;
  static bool toldOfAsked = false;
  if (made != candidates.begin() && !Headless() && candidates.front() == AskedRenderer() &&
      !std::exchange(toldOfAsked, true))
    std::fprintf(stderr, "%s: the renderer \"%s\" does not open here; drawing with \"%s\"\n",
                 GetOptions().appTitle.c_str(), candidates.front().c_str(), made->c_str());
  if (!CreateView(width, height)) {
    DestroyWindowAndRenderer();
    return false;
  }
  v.open = true;
  v.mode = Mode{width, height, depth > 0 ? depth : 0, hz};
  if (depth > 0) v.fullDepth = depth;
  UploadAllTextures();
  Cls();
  return true;
}

void CloseGraphics() { CloseGraphicsKeeping(true); }

bool SetFullscreen(bool on) {
  VideoState& v = V();
  if (!v.open) return false;
  if (on == Fullscreen()) return true;
  if (!Headless() && !SwitchWindow(v.window, on, v.mode.width, v.mode.height)) return false;
  if (v.mode.depth > 0) v.fullDepth = v.mode.depth;
  v.mode.depth = on ? v.fullDepth : 0;
  return true;
}

bool Fullscreen() { return V().open && V().mode.depth > 0; }

void SetWindowedSize(int width, int height) {
  gWantedWidth = std::max(0, width);
  gWantedHeight = std::max(0, height);
  VideoState& v = V();
  if (!v.open || Fullscreen() || Headless()) return;
  int ww = 0, wh = 0;
  WindowSize(v.mode.width, v.mode.height, &ww, &wh);
  SDL_SetWindowSize(v.window, ww, wh);
}

bool GetWindowedSize(int* width, int* height) {
  VideoState& v = V();
  *width = *height = 0;
  if (!v.open || Fullscreen()) return false;
  SDL_GetWindowSize(v.window, width, height);
  return *width > 0 && *height > 0;
}

int MaxWindowScale(int width, int height) { return Headless() ? 1 : WindowFactor(width, height); }

void ShutdownGraphics() { CloseGraphicsKeeping(false); }

bool GraphicsOpen() { return V().open; }

std::string RendererName() {
  SDL_RendererInfo info;
  if (!V().open || SDL_GetRendererInfo(V().renderer, &info) != 0 || info.name == nullptr) return "";
  return info.name;
}

Mode CurrentMode() { return V().open ? V().mode : Mode(); }

void ViewToWindow(float vx, float vy, int* wx, int* wy) {
  VideoState& v = V();
  float x = vx, y = vy;
  int ww = 0, wh = 0;
  if (v.open) SDL_GetWindowSize(v.window, &ww, &wh);
  if (ww > 0 && wh > 0 && v.mode.width > 0 && v.mode.height > 0) {
    const float scale =
        std::min(static_cast<float>(ww) / v.mode.width, static_cast<float>(wh) / v.mode.height);
    x = (ww - v.mode.width * scale) / 2 + vx * scale;
    y = (wh - v.mode.height * scale) / 2 + vy * scale;
  }
  *wx = static_cast<int>(std::lround(x));
  *wy = static_cast<int>(std::lround(y));
}

// ---- draw state ----

void SetClsColor(int r, int g, int b) {
  VideoState& v = V();
  v.clsR = static_cast<uint8_t>(std::clamp(r, 0, 255));
  v.clsG = static_cast<uint8_t>(std::clamp(g, 0, 255));
  v.clsB = static_cast<uint8_t>(std::clamp(b, 0, 255));
}

void Cls() {
  VideoState& v = V();
  if (!v.open) return;
  SDL_SetRenderDrawColor(v.renderer, v.clsR, v.clsG, v.clsB, 255);
  SDL_RenderClear(v.renderer);
}

void SetColor(int r, int g, int b) {
  DrawState& d = V().draw;
  d.r = static_cast<uint8_t>(std::clamp(r, 0, 255));
  d.g = static_cast<uint8_t>(std::clamp(g, 0, 255));
  d.b = static_cast<uint8_t>(std::clamp(b, 0, 255));
}

void GetColor(int* r, int* g, int* b) {
  const DrawState& d = V().draw;
  *r = d.r, *g = d.g, *b = d.b;
}

void SetAlpha(float alpha) { V().draw.alpha = std::clamp(alpha, 0.0f, 1.0f); }
float GetAlpha() { return V().draw.alpha; }
void SetBlend(int mode) { V().draw.blend = mode; }
int GetBlend() { return V().draw.blend; }

void SetRotation(float degrees) {
  DrawState& d = V().draw;
  d.rotation = degrees;
  const double rad = static_cast<double>(degrees) * kPi / 180.0;
  d.cosR = static_cast<float>(trig::Cos(rad));
  d.sinR = static_cast<float>(trig::Sin(rad));
}

float GetRotation() { return V().draw.rotation; }

void SetScale(float sx, float sy) {
  DrawState& d = V().draw;
  d.sx = sx, d.sy = sy;
}

void GetScale(float* sx, float* sy) {
  const DrawState& d = V().draw;
  *sx = d.sx, *sy = d.sy;
}

void SetMaskColor(int r, int g, int b) {
  VideoState& v = V();
  v.maskR = r, v.maskG = g, v.maskB = b;
}

void GetMaskColor(int* r, int* g, int* b) {
  const VideoState& v = V();
  *r = v.maskR, *g = v.maskG, *b = v.maskB;
}

void ResetDrawState() {
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(blend::kAlpha);
  SetRotation(0);
  SetScale(1, 1);
}

void SetVsync(bool on) { V().vsyncAlways = on; }

bool VsyncOn() { return V().vsyncAlways; }

void Flip(bool vsync) {
  VideoState& v = V();
  vsync = vsync || v.vsyncAlways;
  if (v.open) {
    ApplyVsync(vsync);
    SDL_SetRenderTarget(v.renderer, nullptr);
    FollowOutputSize();
    // The view covers the whole window unless its shape differs: only then are there bars to
    // clear (a clear of a large window costs as much as a busy scene's worth of sprites).
    if (v.outputW * v.mode.height != v.outputH * v.mode.width) {
      SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
      SDL_RenderClear(v.renderer);
    }
    SDL_RenderCopy(v.renderer, v.view, nullptr, nullptr);
    SDL_RenderPresent(v.renderer);
    SDL_SetRenderTarget(v.renderer, v.view);
    if (!Headless()) HoldToRefresh(vsync);
  }
  if (Headless()) AdvanceVirtualClock(kHeadlessFrameMs);
  TakePendingScreenshots();
  constexpr uint64_t kSweepEvery = 64;
  if (++v.frame % kSweepEvery == 0) SweepPrepared();
}

void DrawLine(float x1, float y1, float x2, float y2) {
  VideoState& v = V();
  if (!v.open) return;
  PrepareShapes();
  const SDL_FPoint end = Transform(x1, y1, x2 - x1, y2 - y1);
  SDL_RenderDrawLineF(v.renderer, x1, y1, end.x, end.y);
}

void Plot(float x, float y) {
  VideoState& v = V();
  if (!v.open) return;
  PrepareShapes();
  SDL_RenderDrawPointF(v.renderer, x, y);
}

void DrawRect(float x, float y, float w, float h, bool filled) {
  VideoState& v = V();
  if (!v.open) return;
  PrepareShapes();
  const DrawState& d = v.draw;
  if (d.rotation == 0 && d.sx > 0 && d.sy > 0) {
    const SDL_FRect rect{x, y, w * d.sx, h * d.sy};
    if (filled)
      SDL_RenderFillRectF(v.renderer, &rect);
    else
      SDL_RenderDrawRectF(v.renderer, &rect);
    return;
  }
  const SDL_FPoint c[4] = {Transform(x, y, 0, 0), Transform(x, y, w, 0), Transform(x, y, w, h),
                           Transform(x, y, 0, h)};
  if (!filled) {
    const SDL_FPoint loop[5] = {c[0], c[1], c[2], c[3], c[0]};
    SDL_RenderDrawLinesF(v.renderer, loop, 5);
    return;
  }
  const SDL_Color colour{d.r, d.g, d.b, AlphaByte(d.alpha)};
  SDL_Vertex verts[4];
  for (int i = 0; i < 4; ++i) verts[i] = SDL_Vertex{c[i], colour, SDL_FPoint{0, 0}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(v.renderer, nullptr, verts, 4, indices, 6);
}

// ---- pixmaps ----

void ApplyMask(Pixmap& pm, int r, int g, int b) {
  const size_t n = pm.rgba.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    uint8_t* p = &pm.rgba[i * 4];
    if (p[0] == r && p[1] == g && p[2] == b) p[3] = 0;
  }
}

Pixmap CutPixmap(const Pixmap& pm, int x, int y, int w, int h) {
  Pixmap out;
  out.width = std::max(0, w);
  out.height = std::max(0, h);
  out.hasAlpha = pm.hasAlpha;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(pm.width, x + out.width), y1 = std::min(pm.height, y + out.height);
  for (int sy = y0; sy < y1; ++sy)
    std::memcpy(out.At(x0 - x, sy - y), pm.At(x0, sy), static_cast<size_t>(x1 - x0) * 4);
  return out;
}

Pixmap GrabBackBuffer(int x, int y, int w, int h) {
  Pixmap out;
  out.width = std::max(0, w);
  out.height = std::max(0, h);
  out.hasAlpha = false;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  VideoState& v = V();
  if (v.open) {
    SDL_Rect want{x, y, out.width, out.height};
    const SDL_Rect viewRect{0, 0, v.mode.width, v.mode.height};
    SDL_Rect part;
    if (SDL_IntersectRect(&want, &viewRect, &part)) {
      const int pitch = out.width * 4;
      uint8_t* dst = out.At(part.x - x, part.y - y);
      SDL_RenderReadPixels(v.renderer, &part, SDL_PIXELFORMAT_RGBA32, dst, pitch);
    }
  }
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

// ---- renderer images ----

struct Image::Texture : TextureSlot {
  Texture() { Link(this); }
  ~Texture() {
    DestroyTextures(*this);
    Unlink(this);
  }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
};

namespace {

ImageFlags EffectiveFlags(ImageFlags flags) {
  return flags == imageflags::kDefault ? imageflags::kFiltered : flags;
}

// A picture whose pixels are all there.
bool WholePixmap(const Pixmap& pm) {
  return pm.width > 0 && pm.height > 0 &&
         pm.rgba.size() == static_cast<size_t>(pm.width) * pm.height * 4;
}

}  // namespace

std::shared_ptr<Image> Image::Load(const std::string& path, ImageFlags flags) {
  Pixmap pm;
  if (!LoadPixmap(path, pm)) return nullptr;
  return FromPixmapCells(pm, pm.width, pm.height, 0, 1, flags);
}

std::shared_ptr<Image> Image::LoadAnim(const std::string& path, int cellW, int cellH, int first,
                                       int count, ImageFlags flags) {
  Pixmap pm;
  if (!LoadPixmap(path, pm)) return nullptr;
  return FromPixmapCells(pm, cellW, cellH, first, count, flags);
}

std::shared_ptr<Image> Image::FromPixmap(const Pixmap& pm, ImageFlags flags) {
  return FromPixmapCells(pm, pm.width, pm.height, 0, 1, flags);
}

std::shared_ptr<Image> Image::FromPixmapCells(const Pixmap& source, int cellW, int cellH, int first,
                                              int count, ImageFlags flags) {
  flags = EffectiveFlags(flags);
  if (cellW <= 0 || cellH <= 0 || first < 0 || !WholePixmap(source)) return nullptr;
  const int perRow = source.width / cellW;
  const int total = perRow * (source.height / cellH);
  if (count <= 0) count = total - first;
  if (count <= 0 || first + count > total) return nullptr;

  const Pixmap* pm = &source;
  Pixmap masked;
  if (flags & imageflags::kMasked) {
    masked = source;
    ApplyMask(masked, V().maskR, V().maskG, V().maskB);
    pm = &masked;
  }
  std::shared_ptr<Image> image(new Image);
  image->width_ = cellW;
  image->height_ = cellH;
  image->flags_ = flags;
  for (int i = 0; i < count; ++i) {
    const int cell = first + i;
    image->AddFrame(*pm, (cell % perRow) * cellW, (cell / perRow) * cellH);
  }
  return image;
}

std::shared_ptr<Image> Image::FromPixmapRect(const Pixmap& source, int x, int y, int w, int h,
                                             ImageFlags flags) {
  flags = EffectiveFlags(flags);
  if (!WholePixmap(source) || x < 0 || y < 0 || w <= 0 || h <= 0 || w > source.width - x ||
      h > source.height - y)
    return nullptr;
  // The mask colour changes pixels: only a copy of the rectangle is changed.
  if (flags & imageflags::kMasked) return FromPixmap(CutPixmap(source, x, y, w, h), flags);
  std::shared_ptr<Image> image(new Image);
  image->width_ = w;
  image->height_ = h;
  image->flags_ = flags;
  image->AddFrame(source, x, y);
  return image;
}

void Image::AddFrame(const Pixmap& pm, int x, int y) {
  auto tex = std::make_unique<Texture>();
  tex->w = width_;
  tex->h = height_;
  tex->linear = (flags_ & (imageflags::kFiltered | imageflags::kMipmapped)) != 0;
  tex->pixels = ArgbWindow(pm, x, y, width_, height_);
  if (V().open) Upload(*tex);
  textures_.push_back(std::move(tex));
  masks_.push_back(SolidMask::FromRgba(pm.At(x, y), width_, height_, pm.width * 4));
}

Image::~Image() = default;

void Image::Draw(float x, float y, int frame) const {
  if (frame < 0 || frame >= Frames()) return;
  DrawSlot(*textures_[frame], nullptr, x, y, hx_, hy_, static_cast<float>(width_),
           static_cast<float>(height_));
}

void Image::DrawSized(float x, float y, float w, float h, int frame) const {
  if (frame < 0 || frame >= Frames() || width_ <= 0 || height_ <= 0) return;
  // The handle stays on the same point of the picture, which is stretched about it.
  const float hx = hx_ * w / width_, hy = hy_ * h / height_;
  DrawSlot(*textures_[frame], nullptr, x, y, hx, hy, w, h);
}

void Image::DrawRegion(float x, float y, float sx, float sy, float sw, float sh, float handleX,
                       float handleY, float dw, float dh) const {
  if (Frames() == 0 || !(sw > 0) || !(sh > 0)) return;
  const SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
                     static_cast<int>(sh)};
  if (src.w <= 0 || src.h <= 0) return;
  const float hx = handleX * dw / sw, hy = handleY * dh / sh;
  DrawSlot(*textures_[0], &src, x, y, hx, hy, dw, dh);
}

void Image::Update(const Pixmap& pm) {
  if (Frames() == 0 || pm.width != width_ || pm.height != height_ ||
      pm.rgba.size() != static_cast<size_t>(pm.width) * pm.height * 4)
    return;
  Texture& t = *textures_[0];
  DropAllPrepared(t);
  std::vector<uint32_t> px = ArgbWindow(pm, 0, 0, pm.width, pm.height);
  if (t.alphaTested && RendererAlive()) SDL_DestroyTexture(t.alphaTested);
  t.alphaTested = nullptr;
  if (t.tex)
    SDL_UpdateTexture(t.tex, nullptr, px.data(), pm.width * 4);
  else
    t.pixels = std::move(px);
  masks_[0] = SolidMask::FromRgba(pm.rgba.data(), pm.width, pm.height, pm.width * 4);
}

const SolidMask& Image::EmptyMask() {
  static const SolidMask empty;
  return empty;
}

}  // namespace plat
