// The embedded store (every generated data file, packed into the executable at build time) and
// file access. A path that starts with "incbin::" reads the store entry of that name; any other
// path reads the disk relative to the working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Registers every entry of a pack made by tools/pack.cpp. Returns false on a malformed pack
// (nothing is registered then). Registering again replaces the earlier entries.
bool StoreRegister(const uint8_t* pack, size_t size);
// The pack linked into the program (store_blob.S), for StoreRegister; null when not linked.
struct StoreBlob {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

struct StoreEntry {
  const uint8_t* data = nullptr;
  size_t size = 0;
};
// The entry of that exact name (no "incbin::" prefix), or null.
const StoreEntry* StoreFind(const std::string& name);
std::vector<std::string> StoreNames();  // sorted

enum class FileKind { None, File, Folder };
FileKind FileType(const std::string& path);  // disk only
// True when anything at all is at the path on disk (a device node and a named pipe too).
bool PathExists(const std::string& path);
// True when both paths name one file on disk (through links too).
bool SameFile(const std::string& a, const std::string& b);

// A read stream on a disk file or a store entry ("incbin::" + name).
class Stream {
 public:
  virtual ~Stream() = default;
  virtual size_t Read(void* buffer, size_t bytes) = 0;
  virtual bool Seek(int64_t offset, int whence) = 0;  // SEEK_SET / SEEK_CUR / SEEK_END
  virtual int64_t Tell() = 0;
  virtual int64_t Size() = 0;
};
// Null when the file or entry does not exist or cannot be opened.
std::unique_ptr<Stream> OpenStream(const std::string& path);
// A read stream on bytes in memory, which must outlive it.
std::unique_ptr<Stream> OpenMemory(const uint8_t* data, size_t size);
// The most bytes a reader takes of one file of its kind; a larger file is refused whole.
namespace readlimit {
constexpr int64_t kPicture = int64_t{64} << 20;
constexpr int64_t kText = int64_t{1} << 20;  // the text table
constexpr int64_t kScript = int64_t{16} << 20;
constexpr int64_t kLevelRecords = int64_t{16} << 20;
constexpr int64_t kMusic = int64_t{16} << 20;  // a junk tail this long costs a second
}  // namespace readlimit
// "" when the stream's file is at most `maxBytes` long, else why it is not read (also told on
// stderr with the path).
std::string CheckSize(Stream& stream, const std::string& path, int64_t maxBytes);
// The whole content; false when it cannot be opened or is longer than `maxBytes` (then why).
bool ReadAll(const std::string& path, std::vector<uint8_t>& out, int64_t maxBytes,
             std::string* why = nullptr);
// "" when a file may be written at the path (a new file, or a regular one to be replaced), else
// why not: a device, a named pipe or a folder is never replaced by a file.
std::string CheckWritable(const std::string& path);
// Writes a file so that it is never left half-written: the bytes go to a new file of a unique
// name beside it, which is renamed over the old one once complete, and the folder is synced.
// False (and the old file untouched) on any failure, with the reason in `error` when given.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size,
                     std::string* error = nullptr);
// True when new files can be made in the folder ("" is the working folder).
bool FolderWritable(const std::string& folder);

}  // namespace plat
