/*
 * Turns picture handles and manifest paths into loaded images. A handle's number is checked
 * against its manifest entry before a path is made from it, and a path given directly is looked up
 * to find its entry. Both ways of loading then meet in Load, where the entry's cell width decides
 * between a strip of frames and a single image.
 */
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

std::string PicturePath(Pic pic, int n) {
  const GPicture& entry = Picture(pic);
  const std::string pattern = entry.pattern;
  const bool numbered = pattern.find("{n}") != std::string::npos;
  const bool plain =
      pattern.find("{m}") == std::string::npos && pattern.find("{D}") == std::string::npos;
  // An unnumbered pattern takes only n = 0, a numbered one only 1 to count1: with count1 = 5, both
  // 0 and 6 are reported.
  if (!plain || (numbered ? n < 1 || n > entry.count1 : n != 0))
    LIBError::Report("The picture manifest has no number " + std::to_string(n) + " of " + pattern,
                     "PicturePath()");
  return manifest::PathOf(pic, n);
}

std::string PicturePath(const Pic* pictures, int count, int n) {
  if (n < 1 || n > count)
    LIBError::Report(
        "A list of " + std::to_string(count) + " pictures has no number " + std::to_string(n),
        "PicturePath()");
  // Passes n = 0 on, so a numbered handle in the list is reported there.
  return PicturePath(pictures[n - 1]);
}

LIBImage* LoadPicture(Pic pic, plat::ImageFlags flags, bool centre) {
  return Load(Picture(pic), PicturePath(pic), flags, centre);
}

LIBImage* LoadPictureAtlas(Pic pic, plat::ImageFlags flags) {
  const GPicture& entry = Picture(pic);
  return LIBImage::LoadAtlasImage(PicturePath(pic), static_cast<float>(entry.cellW),
                                  static_cast<float>(entry.cellH), 0, entry.frames, flags);
}

LIBImage* LoadPicture(const std::string& path, plat::ImageFlags flags, bool centre) {
  const GPicture* entry = manifest::Find(path);
  if (entry == nullptr)
    LIBError::Report("The picture manifest does not list " + path, "LoadPicture()");
  return Load(*entry, path, flags, centre);
}
