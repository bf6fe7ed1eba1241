#include "engine/sound.h"

#include <algorithm>

#include "engine/path.h"

namespace {

std::vector<LIBSound*>& AllSounds() {
  static std::vector<LIBSound*> sounds;
  return sounds;
}

// Every new channel gets these besides the volume. On the mixer's scales a pan of 1 is the
// centre of its 0..2 balance (both speakers at full gain) and a depth of 1 keeps the sample's
// own stereo image, so every sound plays centred, as recorded; a rate of 1 is normal speed.
constexpr float kPan = 1.0f;
constexpr float kDepth = 1.0f;
constexpr float kRate = 1.0f;

}  // namespace

LIBSound* LIBSound::LoadSound(const std::string& path, int flags, int channelCount) {
  const std::string resolved = LIBPath::Resolve(path);
  plat::Sample* sample = plat::LoadSample(resolved, (flags & kLoop) != 0);
  if (!sample) return nullptr;
  auto* sound = new LIBSound;
  sound->sample = sample;
  sound->channelCount = std::max(0, channelCount);
  sound->channels.resize(static_cast<size_t>(sound->channelCount));
  sound->flags = flags;
  AllSounds().push_back(sound);
  return sound;
}

void LIBSound::ReleaseSound(LIBSound* sound) {
  if (!sound) return;
  auto& all = AllSounds();
  const auto it = std::find(all.begin(), all.end(), sound);
  if (it == all.end()) return;
  sound->Stop(0);
  plat::FreeSample(sound->sample);  // also ends the untracked channels
  sound->sample = nullptr;
  all.erase(it);
  delete sound;
}

const std::vector<LIBSound*>& LIBSound::Sounds() { return AllSounds(); }

plat::Channel* LIBSound::PlayingChannel(int n) {
  if (n < 1 || n > channelCount) return nullptr;
  plat::Channel& c = channels[static_cast<size_t>(n - 1)];
  return plat::ChannelPlaying(c) ? &c : nullptr;
}

// A new channel, paused until its settings are applied.
plat::Channel LIBSound::Start() {
  const plat::Channel c = plat::StartChannel(sample, true);
  plat::SetChannelVolume(c, volume);
  plat::SetChannelPan(c, kPan);
  plat::SetChannelDepth(c, kDepth);
  plat::SetChannelRate(c, kRate);
  plat::ResumeChannel(c);
  return c;
}

void LIBSound::Play(int channel) {
  if (!sample) return;
  if (channelCount == 0) {
    Start();
    return;
  }
  if (channel == 0) {
    for (int n = 1; n <= channelCount; ++n) {
      if (!PlayingChannel(n)) {
        channels[static_cast<size_t>(n - 1)] = Start();
        return;
      }
    }
    return;  // every managed channel is busy
  }
  if (channel < 1 || channel > channelCount) return;
  if (plat::Channel* c = PlayingChannel(channel)) plat::StopChannel(*c);
  channels[static_cast<size_t>(channel - 1)] = Start();
}

void LIBSound::Stop(int channel) {
  for (int n = 1; n <= channelCount; ++n) {
    if (channel != 0 && channel != n) continue;
    if (plat::Channel* c = PlayingChannel(n)) plat::StopChannel(*c);
  }
}

int LIBSound::IsPlaying(int channel) {
  if (channel == 0) {
    for (int n = 1; n <= channelCount; ++n) {
      if (PlayingChannel(n)) return 1;
    }
    return 0;
  }
  return PlayingChannel(channel) ? 1 : 0;
}

void LIBSound::SetVolume(float value, int channel) {
  if (channel == 0) volume = value;
  for (int n = 1; n <= channelCount; ++n) {
    if (channel != 0 && channel != n) continue;
    if (plat::Channel* c = PlayingChannel(n)) plat::SetChannelVolume(*c, value);
  }
}
