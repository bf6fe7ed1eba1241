// The system calls of Linux and other POSIX systems.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/os.h"

namespace plat::os {

bool EntryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (a.empty() || b.empty() || stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SyncFile(std::FILE* file) { return fsync(fileno(file)) == 0; }

bool MoveReplacing(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FolderWritable(const std::string& folder) {
  return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

void UseConsole(bool) {}  // a terminal program has the terminal it was started from

}  // namespace plat::os
#endif
