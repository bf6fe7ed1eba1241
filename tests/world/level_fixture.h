// A fresh, empty working directory per test (level files are read relative to it), and a
// recorder in every command handler slot, so a test sees exactly which commands ran and with
// which arguments.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "world/level.h"

// Tests derive from this to write files, run GLevel and then inspect Calls(). The working
// directory and the handler table belong to the whole process, so both are saved in SetUp and put
// back in TearDown.
class LevelFixture : public ::testing::Test {
 public:
  // Static because Record has no fixture object to write to. The list outlives each test, so SetUp
  // empties it.
  static std::vector<GLevelCall>& Calls() {
    static std::vector<GLevelCall> calls;
    return calls;
  }
  static void Record(const GLevelCall& call) { Calls().push_back(call); }

 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    char pattern[] = "/tmp/qex_level_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a local array and not a
    // literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    for (int i = 0; i < kLevelCommandCount; ++i) {
      saved_[i] = GLevel::Handler(i);
      GLevel::SetHandler(i, &Record);
    }
    Calls().clear();
  }
  void TearDown() override {
    for (int i = 0; i < kLevelCommandCount; ++i) GLevel::SetHandler(i, saved_[i]);
    // The directory is left before it is deleted, and the error_code overload below keeps a failed
    // removal from throwing.
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Replaces an existing file; an empty vector leaves a file of zero bytes.
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  static void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A file that cannot be opened reads as empty.
  static std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  // Lays out each integer low byte first: 5400 is 0x1518 and becomes 24, 21, 0, 0.
  static std::vector<uint8_t> Bytes(const std::vector<int32_t>& ints) {
    std::vector<uint8_t> out;
    for (const int32_t v : ints) {
      for (int s = 0; s < 32; s += 8)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
    }
    return out;
  }
  // The text compiled straight to level 0's record file on disk.
  static void WriteLevel0(const std::string& text) {
    WriteBytes(GLevel::RecordPath(0), Bytes(GLevel::CompileText(text)));
  }

  std::filesystem::path dir_;

 private:
  std::filesystem::path old_;
  std::array<GLevelHandler, kLevelCommandCount> saved_{};
};
