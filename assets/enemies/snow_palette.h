// The SNOW-CLAY colours the snow world's enemy pictures share: snow and frost, the ice's
// shade, the night sky, slate and steel, and the warm fur and cyan lights that read on white.
#pragma once

#include "../draw.h"

namespace gen::snow {

inline const draw::Color kSnow = draw::Hex(0xe8f0ff);
inline const draw::Color kFrost = draw::Hex(0xb8d0f0);
inline const draw::Color kIce = draw::Hex(0x6a8ab8);
inline const draw::Color kNight = draw::Hex(0x2a3a7a);
inline const draw::Color kSlate = draw::Hex(0x404858);
inline const draw::Color kSteel = draw::Hex(0x5a6478);
inline const draw::Color kFur = draw::Hex(0xd06030);
inline const draw::Color kCyan = draw::Hex(0x60f0ff);

}  // namespace gen::snow
