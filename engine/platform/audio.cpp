// The mixer: a fixed table of voices mixed into float stereo by the SDL audio callback, or,
// without a device, advanced by the clock on every call. Every change of voice state happens
// under the device lock, so the callback never sees a voice half set up.
#include "engine/platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/audio_internal.h"
#include "engine/platform/limiter.h"
#include "engine/platform/mix_capture.h"
#include "engine/platform/system.h"

namespace plat {
namespace {

struct Voice {
  uint32_t generation = 0;
  bool live = false;
  bool paused = false;
  Sample* sample = nullptr;
  float volume = 1, pan = 1, depth = 1, rate = 1;
  double position = 0;                               // in source frames
  std::unique_ptr<internal::StreamDecoder> decoder;  // streamed samples only
};

struct Mixer {
  SDL_AudioDeviceID device = 0;
  bool triedDevice = false;
  double lastMillis = -1;  // clock reading of the last advance without a device
  Voice voices[kMaxVoices];
  std::vector<Sample*> samples;   // every loaded sample
  float groupVolume[2] = {1, 1};  // by SoundGroup
  Limiter limiter{kMixRate};      // on the sum, so loud moments are turned down, never clipped
  MixCapture capture;             // without a device: where what the mixer plays is written
  double captureCarry = 0;        // output frames due but not yet rendered into the capture
};

// Never destroyed: the audio thread may still run while the program's statics go away.
Mixer& M() {
  static Mixer* mixer = new Mixer;
  return *mixer;
}

// Holds the device lock (when there is a device) for the scope.
class Locked {
 public:
  Locked() : device_(M().device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Locked() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

void EndVoice(Voice& v) {
  v.live = false;
  v.paused = false;
  v.sample = nullptr;
  v.decoder.reset();
}

// Moves a voice on by `frames` source frames: looping samples wrap, others end.
void AdvanceVoice(Voice& v, double frames) {
  v.position += frames;
  const double total = static_cast<double>(v.sample->frames);
  if (v.position < total) return;
  if (v.sample->loop) {
    v.position = std::fmod(v.position, total);
  } else {
    EndVoice(v);
  }
}

void Render(float* out, int frames);

// Without a device, with a capture: renders the time since the last call into the capture.
void CaptureElapsed(double elapsedMs) {
  Mixer& m = M();
  constexpr int kBlock = 1024;
  float block[2 * kBlock];
  m.captureCarry += elapsedMs / 1000.0 * kMixRate;
  int due = static_cast<int>(m.captureCarry);
  m.captureCarry -= due;
  while (due > 0) {
    const int frames = std::min(due, kBlock);
    Render(block, frames);
    m.capture.Write(block, frames);
    due -= frames;
  }
}

// Without a device: advances every running voice by the time since the last call (or renders
// that time into the capture).
void Touch() {
  Mixer& m = M();
  if (m.device) return;
  const double now = Millis();
  const double elapsed = now - m.lastMillis;
  const bool first = m.lastMillis < 0;
  m.lastMillis = now;
  if (first || elapsed <= 0) return;
  if (m.capture.IsOpen()) return CaptureElapsed(elapsed);
  for (Voice& v : m.voices) {
    if (v.live && !v.paused) AdvanceVoice(v, elapsed / 1000.0 * v.sample->rate * v.rate);
  }
}

Voice* Find(Channel channel) {
  if (channel.slot == 0 || channel.slot > static_cast<uint32_t>(kMaxVoices)) return nullptr;
  Voice& v = M().voices[channel.slot - 1];
  return v.live && v.generation == channel.generation ? &v : nullptr;
}

// Frame `frame` of the voice's sample as floats; false when a stream cannot deliver it.
bool SampleFrame(Voice& v, int64_t frame, float& l, float& r) {
  const Sample& s = *v.sample;
  if (s.streamed) {
    return v.decoder && v.decoder->Frame(frame, l, r);
  }
  const size_t i = static_cast<size_t>(frame) * static_cast<size_t>(s.channels);
  l = s.pcm[i] * (1.0f / 32768.0f);
  r = s.pcm[i + static_cast<size_t>(s.channels) - 1] * (1.0f / 32768.0f);
  return true;
}

// Adds one voice to the output, advancing it frame by frame (linear interpolation between
// source frames, so any rate works).
void MixVoice(Voice& v, float* out, int frames) {
  const double step = static_cast<double>(v.rate) * v.sample->rate / kMixRate;
  const float volume = v.volume * M().groupVolume[static_cast<int>(v.sample->group)];
  const float gainL = volume * std::clamp(2.0f - v.pan, 0.0f, 1.0f);
  const float gainR = volume * std::clamp(v.pan, 0.0f, 1.0f);
  for (int f = 0; f < frames && v.live; ++f) {
    const int64_t i = static_cast<int64_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    float l0, r0;
    if (!SampleFrame(v, i, l0, r0)) {
      // The stream ran dry before its stated length: a loop starts over, anything else ends.
      if (v.sample->loop && i > 0) {
        v.position = 0;
        continue;
      }
      EndVoice(v);
      break;
    }
    float l1 = l0, r1 = r0;
    if (i + 1 < v.sample->frames && !SampleFrame(v, i + 1, l1, r1)) l1 = l0, r1 = r0;
    float l = l0 + (l1 - l0) * frac;
    float r = r0 + (r1 - r0) * frac;
    const float mid = (l + r) * 0.5f;
    l = mid + (l - mid) * v.depth;
    r = mid + (r - mid) * v.depth;
    out[2 * f] += l * gainL;
    out[2 * f + 1] += r * gainR;
    AdvanceVoice(v, step);
  }
}

void Render(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice& v : M().voices) {
    if (v.live && !v.paused) MixVoice(v, out, frames);
  }
  M().limiter.Process(out, frames);
}

void SDLCALL Callback(void*, Uint8* stream, int bytes) {
  Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// Opens the sound card once SDL's audio is up (never under --headless); silence otherwise.
void EnsureDevice() {
  Mixer& m = M();
  if (m.device || m.triedDevice) return;
  m.triedDevice = true;
  if (Headless() || SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  SDL_AudioSpec have{};
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m.device) SDL_PauseAudioDevice(m.device, 0);
}

bool Known(const Sample* sample) {
  const auto& all = M().samples;
  return sample && std::find(all.begin(), all.end(), sample) != all.end();
}

template <typename F>
void WithVoice(Channel channel, F&& f) {
  Locked lock;
  Touch();
  if (Voice* v = Find(channel)) f(*v);
}

}  // namespace

Sample* LoadSample(const std::string& path, bool loop) {
  EnsureDevice();
  std::unique_ptr<Sample> sample = internal::DecodeSample(path, loop);
  if (!sample) return nullptr;
  M().samples.push_back(sample.get());
  return sample.release();
}

void SetSampleGroup(Sample* sample, SoundGroup group) {
  if (!Known(sample)) return;
  Locked lock;
  sample->group = group;
}

void SetGroupVolume(SoundGroup group, float volume) {
  Locked lock;
  M().groupVolume[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float GroupVolume(SoundGroup group) { return M().groupVolume[static_cast<int>(group)]; }

void FreeSample(Sample* sample) {
  if (!Known(sample)) return;
  {
    Locked lock;
    Touch();
    for (Voice& v : M().voices) {
      if (v.live && v.sample == sample) EndVoice(v);
    }
  }
  auto& all = M().samples;
  all.erase(std::find(all.begin(), all.end(), sample));
  delete sample;
}

double SampleSeconds(const Sample* sample) {
  if (!sample || sample->rate <= 0) return 0;
  return static_cast<double>(sample->frames) / sample->rate;
}
bool SampleLoops(const Sample* sample) { return sample && sample->loop; }
bool SampleStreamed(const Sample* sample) { return sample && sample->streamed; }

Channel StartChannel(Sample* sample, bool paused) {
  if (!Known(sample)) return {};
  std::unique_ptr<internal::StreamDecoder> decoder;
  if (sample->streamed) {
    decoder = internal::OpenStreamDecoder(*sample);
    if (!decoder) return {};
  }
  Locked lock;
  Touch();
  for (uint32_t slot = 0; slot < static_cast<uint32_t>(kMaxVoices); ++slot) {
    Voice& v = M().voices[slot];
    if (v.live) continue;
    const uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = Voice();
    v.generation = generation;  // a new generation: older handles of this slot go stale
    v.live = true;
    v.paused = paused;
    v.sample = sample;
    v.decoder = std::move(decoder);
    return {slot + 1, v.generation};
  }
  return {};
}

void StopChannel(Channel channel) {
  WithVoice(channel, [](Voice& v) { EndVoice(v); });
}
void PauseChannel(Channel channel) {
  WithVoice(channel, [](Voice& v) { v.paused = true; });
}
void ResumeChannel(Channel channel) {
  WithVoice(channel, [](Voice& v) { v.paused = false; });
}
bool ChannelPlaying(Channel channel) {
  Locked lock;
  Touch();
  return Find(channel) != nullptr;
}

void SetChannelVolume(Channel channel, float volume) {
  WithVoice(channel, [volume](Voice& v) { v.volume = std::clamp(volume, 0.0f, 1.0f); });
}
void SetChannelPan(Channel channel, float pan) {
  WithVoice(channel, [pan](Voice& v) { v.pan = std::clamp(pan, 0.0f, 2.0f); });
}
void SetChannelDepth(Channel channel, float depth) {
  WithVoice(channel, [depth](Voice& v) { v.depth = std::clamp(depth, 0.0f, 1.0f); });
}
void SetChannelRate(Channel channel, float rate) {
  WithVoice(channel, [rate](Voice& v) { v.rate = std::clamp(rate, 1.0f / 16, 16.0f); });
}

ChannelState GetChannelState(Channel channel) {
  ChannelState state;
  WithVoice(channel, [&state](Voice& v) {
    state.playing = true;
    state.paused = v.paused;
    state.volume = v.volume;
    state.pan = v.pan;
    state.depth = v.depth;
    state.rate = v.rate;
    state.position = v.position / v.sample->rate;
    state.sample = v.sample;
  });
  return state;
}

std::vector<Channel> ChannelsOf(const Sample* sample) {
  Locked lock;
  Touch();
  std::vector<Channel> out;
  for (uint32_t slot = 0; slot < static_cast<uint32_t>(kMaxVoices); ++slot) {
    const Voice& v = M().voices[slot];
    if (v.live && (!sample || v.sample == sample)) out.push_back({slot + 1, v.generation});
  }
  return out;
}

int LiveChannels() { return static_cast<int>(ChannelsOf(nullptr).size()); }

void MixerUpdate() {
  Locked lock;
  Touch();
}

void MixerRender(float* out, int frames) {
  if (M().device || frames <= 0) return;
  Render(out, frames);
}

bool StartMixCapture(const std::string& path) {
  Locked lock;
  Touch();
  Mixer& m = M();
  if (m.device) return false;
  m.captureCarry = 0;
  return m.capture.Open(path, kMixRate);
}

bool EndMixCapture() {
  Locked lock;
  Touch();
  return M().capture.Close();
}

void ResetMixerOutput() {
  Locked lock;
  M().limiter.Reset();
}

bool AudioDeviceOpen() { return M().device != 0; }

void AudioShutdown() {
  Mixer& m = M();
  {
    Locked lock;
    for (Voice& v : m.voices) EndVoice(v);
  }
  m.capture.Close();
  if (m.device) SDL_CloseAudioDevice(m.device);
  m.device = 0;
  m.limiter.Reset();
  m.triedDevice = false;
  m.lastMillis = -1;
}

}  // namespace plat
