// Links between the mixer (audio.cpp) and the decoders (audio_decode.cpp); never included
// above the platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio.h"

namespace plat {

struct Sample {
  bool loop = false;
  bool streamed = false;
  SoundGroup group = SoundGroup::Effects;
  int rate = kMixRate;       // source frames per second
  int channels = 2;          // whole samples: 1 (mono) or 2 (stereo)
  int64_t frames = 0;        // length in source frames, > 0
  std::vector<int16_t> pcm;  // whole samples: `channels` interleaved values a frame, at `rate`
  std::string path;          // streamed samples: the file every voice decodes
};

namespace internal {

// Tracks longer than this are streamed from their file instead of decoded whole.
constexpr double kStreamSeconds = 10.0;

// Decodes a streamed sample for one voice, a chunk at a time, keeping the frames it last
// produced so that a voice can read them in order (and the one before, for interpolation).
class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  // The stereo frame `frame` (0 <= frame < sample frames) into l, r. Reading forward is cheap;
  // reading backward seeks. False past the end or on a decoding error.
  virtual bool Frame(int64_t frame, float& l, float& r) = 0;
};

// Opens a decoder on a streamed sample's file; null when it cannot be opened.
std::unique_ptr<StreamDecoder> OpenStreamDecoder(const Sample& sample);
// Reads and decodes a file into a new sample; null when it cannot be read or decoded.
std::unique_ptr<Sample> DecodeSample(const std::string& path, bool loop);

}  // namespace internal
}  // namespace plat
