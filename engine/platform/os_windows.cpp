// The system calls of Windows. File names are handed over as they are: the program's manifest
// makes UTF-8 its code page, the C library's and SDL's alike.
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/platform/os.h"

namespace plat::os {
namespace {

// The C library's errno for the last failed Windows call.
void SetErrnoFromWindows() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    default:
      errno = EIO;
      break;
  }
}

bool HasHandle(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// A program linked for the window system starts without a console: one started from a console
// prints there, like a console program, unless its output was sent elsewhere.
struct ParentConsole {
  ParentConsole() { UseConsole(false); }
} gParentConsole;

}  // namespace

bool EntryExists(const std::string& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  BY_HANDLE_FILE_INFORMATION info[2];
  const std::string* paths[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    const HANDLE h =
        CreateFileA(paths[i]->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = GetFileInformationByHandle(h, &info[i]) != 0;
    CloseHandle(h);
    if (!ok) return false;
  }
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
         info[0].nFileIndexLow == info[1].nFileIndexLow;
}

bool SyncFile(std::FILE* file) { return _commit(_fileno(file)) == 0; }

std::FILE* CreateUniqueFile(const std::string& path, std::string& made) {
  // _O_EXCL makes only a file that is not there yet; a name that is taken tries the next one.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char ending[32];
    std::snprintf(ending, sizeof ending, ".%lx%x", GetCurrentProcessId(),
                  static_cast<unsigned>(GetTickCount()) * 31u + counter++);
    const std::string name = path + ending;
    const int fd =
        _open(name.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
      _close(fd);
      DeleteFileA(name.c_str());
      errno = EIO;
      return nullptr;
    }
    made = name;
    return file;
  }
  errno = EEXIST;
  return nullptr;
}

bool TakePermissions(std::FILE*, const std::string&) { return true; }  // no modes to keep

void SyncFolder(const std::string&) {}  // MoveFileEx writes the rename through itself

bool MoveReplacing(const std::string& from, const std::string& to) {
  // The C library's rename refuses to replace a file that exists.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  SetErrnoFromWindows();
  return false;
}

bool MakeFolders(const std::string& path) {
  for (size_t cut = path.find_first_of(kSeparators, 1);;
       cut = path.find_first_of(kSeparators, cut + 1)) {
    const std::string part = path.substr(0, cut);
    if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS &&
        GetLastError() != ERROR_ACCESS_DENIED)
      return false;
    if (cut == std::string::npos) break;
  }
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string AccountHome() { return ""; }  // the game keeps its files in %APPDATA% there

bool FolderWritable(const std::string& folder) {
  // Windows' access() sees only the read-only flag, not who may write: try to make a file,
  // which goes again when it is closed.
  const std::string probe = (folder.empty() ? std::string(".\\") : folder) + "qex-probe-" +
                            std::to_string(GetCurrentProcessId()) + ".tmp";
  const HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

void UseConsole(bool own) {
  if (HasHandle(STD_OUTPUT_HANDLE) || HasHandle(STD_ERROR_HANDLE)) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && !(own && AllocConsole())) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

}  // namespace plat::os
#endif
