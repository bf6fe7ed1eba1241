// Loading the pictures of the picture manifest by handle: a picture listed with cells loads as an
// animation strip of its cells, any other as a single picture, both through the image cache.
#pragma once

#include <string>

#include "engine/platform/image_flags.h"
#include "manifest/pictures.h"

class LIBImage;

// The picture of an unnumbered handle with its manifest geometry; the handle is centred when
// `centre`.
LIBImage* LoadPicture(Pic pic, plat::ImageFlags flags, bool centre = true);
// Picture number n (1-based) of a numbered handle.
LIBImage* LoadPicture(Pic pic, int n, plat::ImageFlags flags, bool centre = true);
// The picture at a path of the manifest; a path the manifest does not list is a fatal error.
LIBImage* LoadPicture(const std::string& path, plat::ImageFlags flags, bool centre = true);
