// Decoders of the mixer: WAV through SDL (any format SDL reads, converted with SDL_AudioCVT to
// 16-bit mono or stereo at the sound's own rate) and Ogg Vorbis through vorbisfile on a platform
// stream, decoded whole when short, streamed by every voice when long.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/platform/audio_internal.h"
#include "engine/platform/store.h"

namespace plat::internal {
namespace {

constexpr int64_t kMaxWavBytes = 64 << 20;  // a sound effect is far smaller
constexpr long kDecodeChunk = 4096;         // frames per vorbisfile read
constexpr int64_t kSeekAhead = 1 << 16;     // a jump further than this seeks instead of decoding

// ---- vorbisfile over a platform stream ----

size_t ReadCb(void* ptr, size_t size, size_t nmemb, void* source) {
  if (size == 0) return 0;
  return static_cast<Stream*>(source)->Read(ptr, size * nmemb) / size;
}
int SeekCb(void* source, ogg_int64_t offset, int whence) {
  return static_cast<Stream*>(source)->Seek(offset, whence) ? 0 : -1;
}
long TellCb(void* source) { return static_cast<long>(static_cast<Stream*>(source)->Tell()); }

// An open Ogg Vorbis file; owns the stream and the decoder state.
class OggFile {
 public:
  OggFile() = default;
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;
  ~OggFile() {
    if (open_) ov_clear(&vf_);
  }
  // Takes over the stream; false when it is not an Ogg Vorbis file.
  bool Open(std::unique_ptr<Stream> stream) {
    stream_ = std::move(stream);
    if (!stream_) return false;
    const ov_callbacks callbacks = {ReadCb, SeekCb, nullptr, TellCb};
    open_ = ov_open_callbacks(stream_.get(), &vf_, nullptr, 0, callbacks) == 0;
    return open_;
  }
  OggVorbis_File* vf() { return &vf_; }

 private:
  std::unique_ptr<Stream> stream_;
  OggVorbis_File vf_{};
  bool open_ = false;
};

class OggStreamDecoder : public StreamDecoder {
 public:
  bool Open(const std::string& path) { return file_.Open(OpenStream(path)); }

  bool Frame(int64_t frame, float& l, float& r) override {
    if (frame < start_ || frame > next_ + kSeekAhead) {
      if (!Seek(frame)) return false;
    }
    while (frame >= next_) {
      if (!Decode()) return false;
    }
    const size_t i = static_cast<size_t>(frame - start_) * 2;
    l = buffer_[i];
    r = buffer_[i + 1];
    return true;
  }

 private:
  bool Seek(int64_t frame) {
    if (ov_pcm_seek(file_.vf(), frame) != 0) return false;
    buffer_.clear();
    start_ = next_ = frame;
    return true;
  }

  // Replaces the buffer with the next chunk, keeping the last frame before it.
  bool Decode() {
    if (buffer_.size() >= 2) {
      const float l = buffer_[buffer_.size() - 2], r = buffer_.back();
      buffer_.assign({l, r});
      start_ = next_ - 1;
    } else {
      buffer_.clear();
      start_ = next_;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
      float** pcm = nullptr;
      int link = 0;
      const long n = ov_read_float(file_.vf(), &pcm, kDecodeChunk, &link);
      if (n == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
      if (n <= 0) return false;
      const vorbis_info* info = ov_info(file_.vf(), link);
      const bool stereo = info && info->channels >= 2;
      for (long i = 0; i < n; ++i) {
        buffer_.push_back(pcm[0][i]);
        buffer_.push_back(stereo ? pcm[1][i] : pcm[0][i]);
      }
      next_ += n;
      return true;
    }
    return false;
  }

  OggFile file_;
  std::vector<float> buffer_;  // interleaved stereo; frame start_ first
  int64_t start_ = 0;
  int64_t next_ = 0;  // the frame the decoder produces next
};

// ---- conversion to the sample format ----

// Converts PCM in any SDL format to interleaved 16-bit values, mono staying mono and anything
// else becoming stereo, at the sound's own rate: the mixer resamples as it plays, so loading
// costs no resampling and a mono sound takes half the memory. 16-bit PCM, what the game's
// sounds are, is taken as it is.
bool ToSampleFormat(SDL_AudioFormat format, int channels, int rate, const uint8_t* data,
                    size_t bytes, int* outChannels, std::vector<int16_t>& out) {
  *outChannels = channels == 1 ? 1 : 2;
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate,
                                       AUDIO_S16SYS, static_cast<Uint8>(*outChannels), rate);
  if (needed < 0 || cvt.len_mult <= 0) return false;
  if (bytes > static_cast<size_t>(INT_MAX / cvt.len_mult)) return false;
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(*outChannels);
  if (needed == 0) {
    out.resize(bytes / frameBytes * static_cast<size_t>(*outChannels));
    if (!out.empty()) std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
    return true;
  }
  std::vector<uint8_t> work(bytes * static_cast<size_t>(cvt.len_mult));
  if (bytes > 0) std::memcpy(work.data(), data, bytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) return false;
  out.resize(static_cast<size_t>(cvt.len_cvt) / frameBytes * static_cast<size_t>(*outChannels));
  if (!out.empty()) std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
  return true;
}

std::unique_ptr<Sample> WholeSample(std::vector<int16_t> pcm, int channels, int rate, bool loop) {
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  if (frames == 0 || rate <= 0) return nullptr;  // no frame at all
  auto sample = std::make_unique<Sample>();
  sample->loop = loop;
  sample->rate = rate;
  sample->channels = channels;
  sample->frames = static_cast<int64_t>(frames);
  sample->pcm = std::move(pcm);
  return sample;
}

std::unique_ptr<Sample> DecodeWav(Stream& stream, bool loop) {
  const int64_t size = stream.Size();
  if (size <= 0 || size > kMaxWavBytes) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (stream.Read(bytes.data(), bytes.size()) != bytes.size()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &format, &data, &length)) return nullptr;
  std::vector<int16_t> pcm;
  int channels = 0;
  const bool ok =
      ToSampleFormat(format.format, format.channels, format.freq, data, length, &channels, pcm);
  SDL_FreeWAV(data);
  return ok ? WholeSample(std::move(pcm), channels, format.freq, loop) : nullptr;
}

// Reads the whole of a short track as 16-bit PCM and converts it.
std::unique_ptr<Sample> DecodeOggWhole(OggFile& file, int channels, int rate, int64_t frames,
                                       bool loop) {
  std::vector<uint8_t> raw;
  const size_t limit = static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2;
  raw.reserve(limit);
  char chunk[16384];
  int link = 0;
  while (raw.size() < limit) {
    const long n = ov_read(file.vf(), chunk, sizeof chunk, 0, 2, 1, &link);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    const size_t take = std::min(static_cast<size_t>(n), limit - raw.size());
    raw.insert(raw.end(), chunk, chunk + take);
  }
  std::vector<int16_t> pcm;
  int outChannels = 0;
  if (!ToSampleFormat(AUDIO_S16LSB, channels, rate, raw.data(), raw.size(), &outChannels, pcm))
    return nullptr;
  return WholeSample(std::move(pcm), outChannels, rate, loop);
}

std::unique_ptr<Sample> DecodeOgg(std::unique_ptr<Stream> stream, const std::string& path,
                                  bool loop) {
  OggFile file;
  if (!file.Open(std::move(stream))) return nullptr;
  const vorbis_info* info = ov_info(file.vf(), -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return nullptr;
  const int64_t frames = ov_pcm_total(file.vf(), -1);
  if (frames <= 0) return nullptr;
  const int rate = static_cast<int>(info->rate);
  if (static_cast<double>(frames) / rate <= kStreamSeconds) {
    return DecodeOggWhole(file, info->channels, rate, frames, loop);
  }
  auto sample = std::make_unique<Sample>();
  sample->loop = loop;
  sample->streamed = true;
  sample->rate = rate;
  sample->frames = frames;
  sample->path = path;
  return sample;
}

}  // namespace

std::unique_ptr<StreamDecoder> OpenStreamDecoder(const Sample& sample) {
  auto decoder = std::make_unique<OggStreamDecoder>();
  if (!decoder->Open(sample.path)) return nullptr;
  return decoder;
}

std::unique_ptr<Sample> DecodeSample(const std::string& path, bool loop) {
  std::unique_ptr<Stream> stream = OpenStream(path);
  if (!stream) return nullptr;
  char magic[4] = {};
  const bool ogg = stream->Read(magic, 4) == 4 && std::memcmp(magic, "OggS", 4) == 0;
  if (!stream->Seek(0, SEEK_SET)) return nullptr;
  // A track's length is found by reading from its end back: a long junk tail would hold the
  // level's start for as long as it takes.
  if (ogg && !CheckSize(*stream, path, readlimit::kMusic).empty()) return nullptr;
  if (ogg) return DecodeOgg(std::move(stream), path, loop);
  return DecodeWav(*stream, loop);
}

}  // namespace plat::internal
