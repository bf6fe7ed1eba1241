// Loading the pictures of the picture manifest: a picture listed with cells loads as an
// animation strip of its cells, any other as a single picture, both through the image cache.
#pragma once

#include <string>

#include "engine/platform/image_flags.h"

class LIBImage;

// The picture at that path with its manifest geometry; the handle is centred when `centre`.
// A path missing from the manifest loads as a single picture.
LIBImage* LoadPicture(const std::string& path, plat::ImageFlags flags, bool centre = true);
