#include "world/pictures.h"

#include "engine/error.h"
#include "engine/image.h"

namespace {

LIBImage* Load(const GPicture& entry, const std::string& path, plat::ImageFlags flags,
               bool centre) {
  LIBImage* image = entry.cellW > 0 ? LIBImage::LoadAnimImage(path, entry.cellW, entry.cellH, 0,
                                                              entry.frames, flags)
                                    : LIBImage::LoadImage(path, flags);
  if (image != nullptr && centre) image->MidHandle();
  return image;
}

}  // namespace

LIBImage* LoadPicture(Pic pic, plat::ImageFlags flags, bool centre) {
  return Load(Picture(pic), manifest::PathOf(pic), flags, centre);
}

LIBImage* LoadPicture(Pic pic, int n, plat::ImageFlags flags, bool centre) {
  return Load(Picture(pic), manifest::PathOf(pic, n), flags, centre);
}

LIBImage* LoadPicture(const std::string& path, plat::ImageFlags flags, bool centre) {
  const GPicture* entry = manifest::Find(path);
  if (entry == nullptr)
    LIBError::Report("The picture manifest does not list " + path, "LoadPicture()");
  return Load(*entry, path, flags, centre);
}
