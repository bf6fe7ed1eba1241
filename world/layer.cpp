#include "world/layer.h"

#include <cmath>

#include "engine/display.h"
#include "engine/error.h"
#include "engine/image.h"
#include "engine/path.h"
#include "engine/platform/video.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "world/camera.h"
#include "world/level.h"

GLayer::State GLayer::state;

namespace {

constexpr int kRandomStartMax = 512;

// Piece k of a prefix's layer, whether or not the manifest counts that many.
std::string ImagePath(int prefixNumber, int k) {
  return manifest::PathOf(Picture(kLayerPictures[prefixNumber]), k, 1, 0);
}

}  // namespace

void GLayer::Init() {
  state = {};
  InstallCommands(true);
}

void GLayer::Free() {
  InstallCommands(false);
  state = {};
}

void GLayer::InstallCommands(bool on) {
  for (int command : {kCmdLayer, kCmdFrontlayer})
    GLevel::SetHandler(command, on ? &CommandLayer : nullptr);
}

// "layer" and "frontlayer" differ only in the front flag the command table hands over.
void GLayer::CommandLayer(const GLevelCall& call) {
  const auto& a = call.args;
  if (GLevel::RoomFor(state.layers.size(), kMaxLayers, "layers"))
    Create(a[0], call.fixed[0], a[1], a[2], a[3], a[4], a[5]);
}

std::string GLayer::PrefixNumber(const std::string& prefix) {
  return kLayerPrefixTable.Number(prefix);
}

GLayer* GLayer::Create(int prefixNumber, int front, int y, int xPercent, int yPercent, int drift,
                       int startX) {
  if (prefixNumber < 0 || prefixNumber >= kLayerPrefixTable.count) return nullptr;
  auto layer = std::make_unique<GLayer>();
  layer->front = front;
  layer->xFactor = xPercent / 100.0f;
  layer->yFactor = yPercent / 100.0f;
  layer->drift = drift / 100.0f;
  const bool random = startX == 0;
  layer->xOffset = static_cast<float>(random ? Rand(0, kRandomStartMax) : startX);
  layer->baseY = y * layer->yFactor + Display::height / 2;

  const std::string prefix = kLayerPrefixTable.words[prefixNumber];
  layer->LoadImages(prefixNumber);
  if (layer->imageCount == 0)
    LIBError::Report("No images loaded for layer:\n" + prefix, "GLayer.Create()");
  layer->BuildSequence(random);
  layer->xOffset = layer->Wrap(layer->xOffset);
  state.layers.push_back(std::move(layer));
  return state.layers.back().get();
}

// Files missing in the middle of the numbering leave their slot empty.
void GLayer::LoadImages(int prefixNumber) {
  for (int k = 1; k <= kMaxImages; ++k) {
    const std::string path = ImagePath(prefixNumber, k);
    if (LIBPath::Exists(path) == 0) continue;
    LIBImage* image = LIBImage::LoadTiledImage(path, plat::imageflags::kFiltered);
    if (image == nullptr || image->width <= 0) continue;
    image->SetHandle(0, static_cast<float>(image->height));  // the strip hangs from its bottom
    images[k - 1] = image;
    ++imageCount;
  }
}

// A random layout never repeats an image twice in a row when it has a choice; a fixed layout
// cycles through the loaded images in file order.
void GLayer::BuildSequence(bool random) {
  int loaded[kMaxImages];
  int n = 0;
  for (int k = 0; k < kMaxImages; ++k) {
    if (images[k] != nullptr) loaded[n++] = k;
  }
  stripWidth = 0;
  for (int s = 0; s < kSegments; ++s) {
    int pick = loaded[s % n];
    if (random) {
      do {
        pick = Rand(0, kMaxImages - 1);
      } while (images[pick] == nullptr || (s > 0 && n > 1 && pick == sequence[s - 1]));
    }
    sequence[s] = pick;
    stripWidth += images[pick]->width;
  }
}

void GLayer::Remove(GLayer* layer) {
  for (auto it = state.layers.begin(); it != state.layers.end(); ++it) {
    if (it->get() == layer) {
      state.layers.erase(it);  // the images stay with the cache, which releases them between levels
      return;
    }
  }
}

float GLayer::Wrap(float v) const {
  if (stripWidth <= 0) return 0;
  v = std::fmod(v, stripWidth);
  if (v > 0) v -= stripWidth;
  return v;
}

void GLayer::UpdateAll() {
  for (const auto& layer : state.layers)
    layer->xOffset = layer->Wrap(layer->xOffset + layer->drift);
}

void GLayer::ScreenPosition(float& x, float& y) const {
  float ox = 0, oy = 0;
  GCamera::ToScreen(ox, oy);
  x = Wrap(xOffset - drift * (1 - GTimer::tween) + ox * xFactor);
  y = baseY + oy * yFactor;
}

void GLayer::DrawAll(int frontFlag) {
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::blend::kAlpha);
  for (const auto& layer : state.layers) {
    if (layer->front == frontFlag) layer->Draw();
  }
}

// Segments from the strip's left end until the view's right edge is covered; segments left
// of the view are skipped.
void GLayer::Draw() const {
  if (stripWidth <= 0) return;
  float x = 0, y = 0;
  ScreenPosition(x, y);
  const float right = static_cast<float>(Display::width);
  for (int s = 0; x <= right; s = (s + 1) % kSegments) {
    const LIBImage* image = images[sequence[s]];
    if (x + image->width >= 0) image->Draw(x, y, 0);
    x += image->width;
  }
}
