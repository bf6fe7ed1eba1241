// Loading the pictures of the picture manifest by handle: a picture listed with cells loads as an
// animation strip of its cells, any other as a single picture, both through the image cache.
#pragma once

#include <string>

#include "engine/platform/image_flags.h"
#include "manifest/pictures.h"

class LIBImage;

// The path of an unnumbered handle's picture (n = 0), or of picture n (1-based) of a numbered
// one; a number the handle does not have is a fatal error, as is a handle with variants or depths
// (the scenery's pictures find those).
std::string PicturePath(Pic pic, int n = 0);
// The path of picture n (1-based) of a list of unnumbered handles (a kind's pictures that the
// manifest lists apart); a number outside the list is a fatal error.
std::string PicturePath(const Pic* pictures, int count, int n);
template <int N>
std::string PicturePath(const Pic (&pictures)[N], int n) {
  return PicturePath(pictures, N, n);
}
// The picture of an unnumbered handle with its manifest geometry; the handle is centred when
// `centre`.
LIBImage* LoadPicture(Pic pic, plat::ImageFlags flags, bool centre = true);
// The strip of an unnumbered handle as an atlas of its manifest cells (handle at the top-left).
LIBImage* LoadPictureAtlas(Pic pic, plat::ImageFlags flags);
// The picture at a path of the manifest; a path the manifest does not list is a fatal error.
LIBImage* LoadPicture(const std::string& path, plat::ImageFlags flags, bool centre = true);
