// A WAV file (16-bit stereo PCM) that the mixer's output is written to as it is made, for
// hearing and measuring what a headless run played. The file is written under a temporary
// name and renamed over `path` only once it is complete, so it is never left half-written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

class MixCapture {
 public:
  MixCapture() = default;
  MixCapture(const MixCapture&) = delete;
  MixCapture& operator=(const MixCapture&) = delete;
  ~MixCapture();

  // Starts a new file; false (and nothing open) when it cannot be written.
  bool Open(const std::string& path, int rate);
  bool IsOpen() const { return file_ != nullptr; }
  // Appends interleaved stereo frames (-1..1; beyond is clamped).
  void Write(const float* stereo, int frames);
  // Completes the header and puts the file in place; false when writing failed (the partial
  // file is removed).
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_, temp_;
  int rate_ = 0;
  uint32_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace plat
