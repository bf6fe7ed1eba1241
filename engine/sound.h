// A sound: one decoded sample and a fixed number of playback channels that the sound manages
// itself, so callers play on "any free channel", restart channel 1 or ask whether channel 1
// still plays without holding channel objects. A sound with no managed channels plays every
// request on a new, untracked channel that can be neither stopped nor queried.
//
// Channel numbers: 0 means all managed channels (or any free one, for Play); 1 .. channel count
// select one; any other number does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/audio.h"

class LIBSound {
 public:
  static constexpr int kLoop = 1;  // load flag: the sample repeats seamlessly

  // Resolves the path (a missing file is fatal), decodes it; null when it cannot be decoded.
  static LIBSound* LoadSound(const std::string& path, int flags, int channelCount);
  // Stops every channel, frees the sample and forgets the sound. Ignores null.
  static void ReleaseSound(LIBSound* sound);
  // Every live sound, in load order.
  static const std::vector<LIBSound*>& Sounds();

  void Play(int channel);
  void Stop(int channel);
  int IsPlaying(int channel);
  void SetVolume(float value, int channel);

  plat::Sample* sample = nullptr;
  int channelCount = 0;
  std::vector<plat::Channel> channels;  // managed channel i + 1 is entry i
  int flags = 0;
  float volume = 1.0f;  // given to every new channel

 private:
  LIBSound() = default;
  ~LIBSound() = default;
  // The managed channel number n (1-based) if it exists and plays, else null.
  plat::Channel* PlayingChannel(int n);
  plat::Channel Start();
};
