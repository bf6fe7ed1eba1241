// Shared by the sound tests: small WAV files made in memory, a temporary working directory to
// put them in (disk files win over the embedded store), and a clock that only the test moves,
// so the mixer's voices advance exactly as far as the test says.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/system.h"
#include "engine/sound.h"

namespace soundtest {

inline void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PCM WAV of `frames` frames at `rate`: sample(frame, channel) in -1..1, as 8- or 16-bit
// samples.
template <typename F>
std::vector<uint8_t> MakeWavOf(uint32_t frames, int rate, int channels, int bits, F&& sample) {
  const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
  const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * bytesPerSample;
  std::vector<uint8_t> w;
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  Put(w, 36 + dataBytes, 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(w, 16, 4);
  Put(w, 1, 2);  // PCM
  Put(w, static_cast<uint32_t>(channels), 2);
  Put(w, static_cast<uint32_t>(rate), 4);
  Put(w, static_cast<uint32_t>(rate * channels) * bytesPerSample, 4);
  Put(w, static_cast<uint32_t>(channels) * bytesPerSample, 2);
  Put(w, static_cast<uint32_t>(bits), 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  Put(w, dataBytes, 4);
  for (uint32_t f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      const float v = sample(f, c);
      if (bits == 8) {
        Put(w, static_cast<uint32_t>(std::lround(128 + v * 127)), 1);
      } else {
        Put(w, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 32767))), 2);
      }
    }
  }
  return w;
}

// A PCM WAV of `seconds`: every channel holds `level` (-1..1; channel 1 of a stereo file holds
// its negation when `opposite`), as 8- or 16-bit samples.
inline std::vector<uint8_t> MakeWav(double seconds, int rate = 22050, int channels = 1,
                                    int bits = 16, float level = 0.5f, bool opposite = false) {
  return MakeWavOf(static_cast<uint32_t>(seconds * rate), rate, channels, bits,
                   [&](uint32_t, int c) { return (opposite && c == 1) ? -level : level; });
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Runs each test in a fresh temporary directory with the test's own clock; every sound still
// loaded at the end is released.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "qex_sound_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    now_ = 0;
    plat::SetClockSource([this] { return now_; });
    plat::MixerUpdate();  // the mixer takes this clock from here
    plat::ResetMixerOutput();
  }
  void TearDown() override {
    const std::vector<LIBSound*> left = LIBSound::Sounds();
    for (LIBSound* s : left) LIBSound::ReleaseSound(s);
    plat::SetClockSource(nullptr);
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  void Advance(double ms) { now_ += ms; }
  std::string Dir() const { return dir_.string(); }

  double now_ = 0;

 private:
  std::filesystem::path home_, dir_;
};

// The live channels of a sound's sample.
inline std::vector<plat::Channel> Voices(const LIBSound* s) {
  return s ? plat::ChannelsOf(s->sample) : std::vector<plat::Channel>{};
}
inline plat::ChannelState Voice(const LIBSound* s, int n) {
  return plat::GetChannelState(s->channels[static_cast<size_t>(n - 1)]);
}

}  // namespace soundtest
