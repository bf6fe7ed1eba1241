/*
 * Looks a path up in the manifest to choose the loader; a null image skips the centring and is
 * returned as it is.
 */
#include "world/pictures.h"

#include "assets/manifest.h"
#include "engine/image.h"

LIBImage* LoadPicture(const std::string& path, plat::ImageFlags flags, bool centre) {
  const GPicture* entry = manifest::Find(path);
  LIBImage* image =
      entry != nullptr && entry->cellW > 0
          ? LIBImage::LoadAnimImage(path, entry->cellW, entry->cellH, 0, entry->frames, flags)
          : LIBImage::LoadImage(path, flags);
  if (image != nullptr && centre) image->MidHandle();
  return image;
}
