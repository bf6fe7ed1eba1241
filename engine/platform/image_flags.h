// How a picture is loaded: one named set of bits shared by the renderer and every loader.
#pragma once

namespace plat {

// A plain int underneath, so flag sets combine with | and read back from files and tables.
using ImageFlags = int;

namespace imageflags {
constexpr ImageFlags kDefault = -1;   // the renderer's default (filtered)
constexpr ImageFlags kPlain = 0;      // nearest sampling, no mask colour
constexpr ImageFlags kMasked = 1;     // pixels of the mask colour become transparent
constexpr ImageFlags kFiltered = 2;   // linear filtering
constexpr ImageFlags kMipmapped = 4;  // smooth when scaled down (linear filtering under SDL)
constexpr ImageFlags kDynamic = 8;    // pixels change after the upload
constexpr ImageFlags kSprite = kFiltered | kMipmapped;
}  // namespace imageflags

}  // namespace plat
