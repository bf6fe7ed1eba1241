/*
 * Writes float stereo frames to a 16-bit WAV file that takes its final name only when complete.
 * Open starts a temporary file with a header for zero frames, Write appends samples and counts
 * frames, and Close returns to the start to rewrite the header with the real sizes. A failed write
 * is only remembered in failed_, which makes Close delete the temporary file instead of renaming
 * it.
 */
#include "engine/platform/mix_capture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/platform/os.h"

namespace plat {
namespace {

constexpr int kHeaderBytes = 44;

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> Header(int rate, uint32_t frames) {
  const uint32_t data = frames * 4;
  std::vector<uint8_t> h;
  h.insert(h.end(), {'R', 'I', 'F', 'F'});
  // This size leaves out the first 8 of the 44 header bytes: 100 frames give 36 + 400 = 436.
  Put(h, 36 + data, 4);
  h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(h, 16, 4);
  Put(h, 1, 2);  // PCM
  Put(h, 2, 2);  // stereo
  Put(h, static_cast<uint32_t>(rate), 4);
  Put(h, static_cast<uint32_t>(rate) * 4, 4);
  Put(h, 4, 2);
  Put(h, 16, 2);
  h.insert(h.end(), {'d', 'a', 't', 'a'});
  Put(h, data, 4);
  return h;
}

}  // namespace

MixCapture::~MixCapture() { Close(); }

bool MixCapture::Open(const std::string& path, int rate) {
  Close();
  path_ = path;
  frames_ = 0;
  failed_ = false;
  // A new file of its own beside the target (never a link or a file that is there), renamed
  // over the target once it is whole.
  file_ = os::CreateUniqueFile(path, temp_);
  if (!file_) return false;
  if (!os::TakePermissions(file_, path)) failed_ = true;
  const std::vector<uint8_t> h = Header(rate, 0);
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
  rate_ = rate;
  return true;
}

void MixCapture::Write(const float* stereo, int frames) {
  if (!file_ || frames <= 0) return;
  // A WAV's sizes are 32-bit: a capture stops growing short of 4 GB.
  const uint32_t room = (std::numeric_limits<uint32_t>::max() - kHeaderBytes) / 4 - frames_;
  frames = static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(frames), room));
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(frames) * 4);
  for (int i = 0; i < 2 * frames; ++i) {
    const float v = std::clamp(stereo[i], -1.0f, 1.0f);
    // An input of -1 becomes -32767, stored low byte first as 01 80.
    Put(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 32767))), 2);
  }
  if (std::fwrite(out.data(), 1, out.size(), file_) != out.size()) failed_ = true;
  frames_ += static_cast<uint32_t>(frames);
}

bool MixCapture::Close() {
  if (!file_) return true;
  const std::vector<uint8_t> h = Header(rate_, frames_);
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size())
    failed_ = true;
  // Buffered data may fail to be written only at the flush or the close, so both are checked
  // before the rename.
  if (std::fflush(file_) != 0 || !os::SyncFile(file_)) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (!failed_ && os::MoveReplacing(temp_, path_)) return true;
  std::remove(temp_.c_str());
  return false;
}

}  // namespace plat
