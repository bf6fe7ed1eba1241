// A fresh temporary folder that the test works in; the previous working folder comes back
// when the test ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The working folder belongs to the whole process, so objects that overlap must end in reverse
// order of creation.
class TempWorkDir {
 public:
  TempWorkDir() : old_(std::filesystem::current_path()) {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/qex-test-XXXXXX";
    path_ = mkdtemp(tmpl);
    std::filesystem::current_path(path_);
  }
  ~TempWorkDir() {
    std::filesystem::current_path(old_);
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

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
  std::string path_;
};
