// The text form of level files and its compiler to records.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/store.h"
#include "world/level.h"

namespace {

// A level text is a few tens of kilobytes; anything far larger is not a level.
constexpr int64_t kMaxTextBytes = 16 << 20;
constexpr int kRecordInts = 10;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Trim(const std::string& s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsComment(const std::string& line) {
  return std::string("#';").find(line[0]) != std::string::npos;
}

// Appends the ten integers of one text line (nothing for blank and comment lines).
void CompileLine(const std::string& raw, std::vector<int32_t>& out) {
  const std::string line = Trim(raw);
  if (line.empty() || IsComment(line)) return;
  const GKeywordTable* field1 = nullptr;
  int written = 0;
  size_t start = 0;
  for (int i = 0;; ++i) {
    const size_t comma = line.find(',', start);
    const size_t end = comma == std::string::npos ? line.size() : comma;
    std::string field = LowerKeyword(Trim(line.substr(start, end - start)));
    if (i == 0) {
      field = GLevel::CommandNumber(field);
      field1 = gLevelCommandTable[GLevel::FieldValue(field)].field1;
    } else if (i == 1 && field1 != nullptr) {
      field = field1->Number(field);
    }
    if (i < kRecordInts) {
      out.push_back(GLevel::FieldValue(field));
      ++written;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  for (; written < kRecordInts; ++written) out.push_back(0);
}

// The whole text file; false when it is not a readable file of sensible size.
// Why the records may not be written to `out`, "" when they may: they never replace their own
// text, nor anything but a plain file (a device node, a pipe, a folder).
std::string RefusedTarget(const std::string& src, const std::string& out) {
  if (plat::SameFile(src, out)) return "it is the source file";
  if (plat::PathExists(out) && plat::FileType(out) != plat::FileKind::File)
    return "it is not a plain file";
  return "";
}

bool ReadText(const std::string& path, std::string& text) {
  if (plat::FileType(path) != plat::FileKind::File) return false;
  const std::unique_ptr<plat::Stream> stream = plat::OpenStream(path);
  if (!stream) return false;
  const int64_t size = stream->Size();
  if (size < 0 || size > kMaxTextBytes) return false;
  text.assign(static_cast<size_t>(size), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const size_t n = stream->Read(&text[got], text.size() - got);
    if (n == 0) break;
    got += n;
  }
  text.resize(got);
  return true;
}

std::vector<uint8_t> LittleEndian(const std::vector<int32_t>& values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(values.size() * 4);
  for (const int32_t value : values) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
  }
  return bytes;
}

}  // namespace

std::string GLevel::TypeNumber(const std::string& keyword) {
  return kLevelTypeTable.Number(keyword);
}

std::string GLevel::CommandNumber(const std::string& keyword) {
  return kLevelCommandTable.Number(keyword);
}

int32_t GLevel::FieldValue(const std::string& field) {
  size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int base = 10;
  if (i < field.size() && field[i] == '$') {
    base = 16;
    ++i;
  } else if (i < field.size() && field[i] == '%') {
    base = 2;
    ++i;
  }
  uint32_t value = 0;
  for (; i < field.size(); ++i) {
    const int digit = DigitValue(field[i]);
    if (digit < 0 || digit >= base) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::vector<int32_t> GLevel::CompileText(const std::string& text) {
  std::vector<int32_t> records;
  size_t start = 0;
  while (start < text.size()) {
    // Lines end at "\n", "\r\n" or a lone "\r".
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    CompileLine(text.substr(start, end - start), records);
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return records;
}

int GLevel::ConvertText(const std::string& textPath, const std::string& recordPath) {
  std::string text;
  if (!ReadText(textPath, text)) return kConvertNoSource;
  if (!RefusedTarget(textPath, recordPath).empty()) return kConvertNoTarget;
  // Compiled whole before anything is written: a fatal keyword leaves the old records intact.
  const std::vector<uint8_t> bytes = LittleEndian(CompileText(text));
  const std::filesystem::path folder = std::filesystem::path(recordPath).parent_path();
  if (!folder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  if (!plat::WriteFileAtomic(recordPath, bytes.data(), bytes.size())) return kConvertNoTarget;
  return kConvertOk;
}

int GLevel::CompileFile(const std::string& src, const std::string& out) {
  switch (ConvertText(src, out)) {
    case kConvertOk:
      return 0;
    case kConvertNoSource:
      std::fprintf(stderr, "Failed to load file:\n%s\n", src.c_str());
      return 1;
    default: {
      const std::string why = RefusedTarget(src, out);
      std::fprintf(stderr, "Failed to write file:\n%s\n%s", out.c_str(),
                   why.empty() ? "" : ("(" + why + ")\n").c_str());
      return 1;
    }
  }
}
