// The embedded store and file streams. The store keeps pointers into the registered pack,
// which therefore has to outlive every use (the linked pack lives as long as the program).
#include "engine/platform/store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/platform/os.h"

namespace plat {
namespace {

constexpr char kMagic[8] = {'Q', 'E', 'X', 'P', 'A', 'C', 'K', '1'};
constexpr char kStorePrefix[] = "incbin::";
constexpr size_t kStorePrefixLength = sizeof(kStorePrefix) - 1;
// The smallest index entry: name length, an empty name, offset and length.
constexpr size_t kMinEntryBytes = 4 + 8 + 8;

// Built on first use, so a call made during static initialisation already finds a working map.
std::map<std::string, StoreEntry>& Entries() {
  static std::map<std::string, StoreEntry> entries;
  return entries;
}

// Reads little-endian integers from the pack, refusing to run past its end.
class PackReader {
 public:
  PackReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Bytes(size_t n, const uint8_t** out) {
    // Compares with what is left instead of adding n to pos_, as that sum could wrap for a huge n.
    // pos_ never passes size_, so the subtraction cannot wrap.
    if (n > size_ - pos_) return false;
    *out = data_ + pos_;
    pos_ += n;
    return true;
  }
  bool Uint(int bytes, uint64_t* out) {
    const uint8_t* p = nullptr;
    if (!Bytes(static_cast<size_t>(bytes), &p)) return false;
    uint64_t v = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x01 * 256 = 300.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    *out = v;
    return true;
  }
  size_t Remaining() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Reads the magic, a 4-byte count, then for each entry the name's length, the name, and an 8-byte
// offset and length. A failure partway leaves the earlier entries in `out`, so the caller passes a
// map it can throw away.
bool ParsePack(const uint8_t* pack, size_t size, std::map<std::string, StoreEntry>& out) {
  if (pack == nullptr) return false;
  PackReader reader(pack, size);
  const uint8_t* magic = nullptr;
  uint64_t count = 0;
  if (!reader.Bytes(sizeof(kMagic), &magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0)
    return false;
  // Bounds the count by the bytes present: with 100 bytes left, at most 5 entries of 20 bytes can
  // follow.
  if (!reader.Uint(4, &count) || count > reader.Remaining() / kMinEntryBytes) return false;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t nameLength = 0, offset = 0, length = 0;
    const uint8_t* name = nullptr;
    if (!reader.Uint(4, &nameLength) || !reader.Bytes(nameLength, &name)) return false;
    if (!reader.Uint(8, &offset) || !reader.Uint(8, &length)) return false;
    // Offsets count from the start of the pack, header included. The offset is tested first so
    // that size - offset cannot wrap; an empty entry right at the end passes.
    if (offset > size || length > size - offset) return false;
    StoreEntry entry;
    entry.data = pack + offset;
    entry.size = static_cast<size_t>(length);
    // A name that occurs twice keeps its last entry.
    out[std::string(reinterpret_cast<const char*>(name), nameLength)] = entry;
  }
  return true;
}

bool HasStorePrefix(const std::string& path) {
  // A path shorter than the prefix compares unequal, so no length check is needed.
  return path.compare(0, kStorePrefixLength, kStorePrefix) == 0;
}

class MemoryStream : public Stream {
 public:
  explicit MemoryStream(const StoreEntry& entry) : entry_(entry) {}
  size_t Read(void* buffer, size_t bytes) override {
    // Cuts the read to what is left; at the end n is 0, which callers take as the end of the data.
    const size_t n = std::min(bytes, entry_.size - pos_);
    if (n > 0) std::memcpy(buffer, entry_.data + pos_, n);
    pos_ += n;
    return n;
  }
  // SEEK_SET leaves the base at 0. With 100 bytes, SEEK_END and -10 lands on 90; landing on 100
  // itself is allowed, 101 is refused. A refused seek leaves the position where it was.
  bool Seek(int64_t offset, int whence) override {
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(pos_);
    if (whence == SEEK_END) base = static_cast<int64_t>(entry_.size);
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(entry_.size)) return false;
    pos_ = static_cast<size_t>(target);
    return true;
  }
  int64_t Tell() override { return static_cast<int64_t>(pos_); }
  int64_t Size() override { return static_cast<int64_t>(entry_.size); }

 private:
  StoreEntry entry_;
  size_t pos_ = 0;
};

class DiskStream : public Stream {
 public:
  explicit DiskStream(FILE* file) : file_(file) {}
  // The stream owns the FILE, and copying is deleted so that it is closed just once.
  ~DiskStream() override { std::fclose(file_); }
  DiskStream(const DiskStream&) = delete;
  DiskStream& operator=(const DiskStream&) = delete;
  size_t Read(void* buffer, size_t bytes) override { return std::fread(buffer, 1, bytes, file_); }
  bool Seek(int64_t offset, int whence) override {
    return fseeko(file_, static_cast<off_t>(offset), whence) == 0;
  }
  int64_t Tell() override { return static_cast<int64_t>(ftello(file_)); }
  int64_t Size() override {
    struct stat st;
    if (fstat(fileno(file_), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
  }

 private:
  FILE* file_;
};

}  // namespace

bool StoreRegister(const uint8_t* pack, size_t size) {
  std::map<std::string, StoreEntry> parsed;
  if (!ParsePack(pack, size, parsed)) return false;
  // Only a fully parsed pack gets here, so a malformed one leaves the current entries in place.
  // The swap destroys the old map, and with it the entries that earlier StoreFind pointers refer
  // to.
  Entries() = std::move(parsed);
  return true;
}

const StoreEntry* StoreFind(const std::string& name) {
  const auto& entries = Entries();
  const auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

std::vector<std::string> StoreNames() {
  std::vector<std::string> names;
  names.reserve(Entries().size());
  for (const auto& entry : Entries()) names.push_back(entry.first);
  return names;  // a std::map iterates in sorted order
}

FileKind FileType(const std::string& path) {
  struct stat st;
  // stat follows links: a link to a folder counts as a folder, and a dangling link as None.
  // Devices and pipes exist but are None as well.
  if (path.empty() || stat(path.c_str(), &st) != 0) return FileKind::None;
  if (S_ISDIR(st.st_mode)) return FileKind::Folder;
  if (S_ISREG(st.st_mode)) return FileKind::File;
  return FileKind::None;
}

bool PathExists(const std::string& path) { return os::EntryExists(path); }

bool SameFile(const std::string& a, const std::string& b) { return os::SameFile(a, b); }

std::unique_ptr<Stream> OpenStream(const std::string& path) {
  if (HasStorePrefix(path)) {
    const StoreEntry* entry = StoreFind(path.substr(kStorePrefixLength));
    if (entry == nullptr) return nullptr;
    // The stream gets its own copy of the entry, so it stays usable after another StoreRegister as
    // long as the old pack's bytes remain.
    return std::make_unique<MemoryStream>(*entry);
  }
  // A folder opens as a FILE on Linux and then fails every read: refuse it here.
  if (FileType(path) != FileKind::File) return nullptr;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  return std::make_unique<DiskStream>(file);
}

std::unique_ptr<Stream> OpenMemory(const uint8_t* data, size_t size) {
  StoreEntry entry;
  entry.data = data;
  entry.size = size;
  return std::make_unique<MemoryStream>(entry);
}

std::string CheckSize(Stream& stream, const std::string& path, int64_t maxBytes) {
  const int64_t size = stream.Size();
  if (size <= maxBytes) return "";
  const std::string why = "it is larger than " + std::to_string(maxBytes >> 20) +
                          " MB, more than a file of its kind may be";
  std::fprintf(stderr, "qex: %s: %s; it is not read\n", path.c_str(), why.c_str());
  return why;
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& out, int64_t maxBytes,
             std::string* why) {
  out.clear();
  auto stream = OpenStream(path);
  if (!stream) {
    if (why) *why = PathExists(path) ? "it is not a regular file" : "it does not exist";
    return false;
  }
  const std::string tooLarge = CheckSize(*stream, path, maxBytes);
  if (!tooLarge.empty()) {
    if (why) *why = tooLarge;
    return false;
  }
  const int64_t size = stream->Size();
  if (size > 0) out.reserve(static_cast<size_t>(size));
  uint8_t buffer[65536];
  for (;;) {
    const size_t n = stream->Read(buffer, sizeof(buffer));
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
    // A file that grows while it is read stops at the bound too.
    if (static_cast<int64_t>(out.size()) > maxBytes) {
      if (why) *why = "it grew past its bound while it was read";
      out.clear();
      return false;
    }
  }
  return true;
}

namespace {

// The folder part of a path ("." for a bare name), for the new file and the folder sync.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of(os::kSeparators);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

std::string CheckWritable(const std::string& path) {
  if (path.empty()) return "no file name was given";
  if (os::EntryExists(path)) {
    if (FileType(path) != FileKind::File)
      return "it is not a regular file, and only regular files are replaced";
  } else if (FileType(FolderOf(path)) != FileKind::Folder) {
    return "its folder does not exist";
  }
  return "";
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
  const std::string refused = CheckWritable(path);
  if (!refused.empty()) {
    if (error) *error = refused;
    return false;
  }
  int failure = 0;
  // Each step keeps the first reason a step failed for.
  auto step = [&failure](bool ok) {
    if (!ok && failure == 0) failure = errno != 0 ? errno : EIO;
    return ok;
  };
  errno = 0;
  // A new file of a name nobody else has, made in the target's own folder (so that the rename
  // stays on one file system) and never through a link; it replaces the target once whole.
  std::string temp;
  FILE* file = os::CreateUniqueFile(path, temp);
  bool ok = step(file != nullptr);
  if (ok) {
    ok = step(os::TakePermissions(file, path));
    ok = ok && step(size == 0 || std::fwrite(data, 1, size, file) == size);
    ok = step(std::fflush(file) == 0) && ok;
    ok = step(os::SyncFile(file)) && ok;
    ok = step(std::fclose(file) == 0) && ok;
    if (ok) ok = step(os::MoveReplacing(temp, path));
    if (!ok) std::remove(temp.c_str());
    // The file is whole either way; this makes the rename itself survive a sudden stop.
    if (ok) os::SyncFolder(FolderOf(path));
  }
  if (!ok && error) *error = std::strerror(failure);
  return ok;
}

bool FolderWritable(const std::string& folder) { return os::FolderWritable(folder); }

}  // namespace plat
