// A fresh temporary folder that the test works in; the previous working folder comes back
// when the test ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// A new folder under /tmp, removed with everything in it by the process that made it (a death
// test's child leaves its parent's folders alone when it exits).
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "qex-test") : owner_(getpid()) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    if (getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  pid_t owner_;
  std::string path_;
};

class TempWorkDir {
 public:
  TempWorkDir() : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
  }
  ~TempWorkDir() { std::filesystem::current_path(old_); }
  const std::string& path() const { return folder_.path(); }

  static void Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::filesystem::path p(name);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  static std::vector<unsigned char> Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path old_;
  TempFolder folder_;
};
