// The game's paths made into the system's, and whole files replaced safely.
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace core {

namespace {

bool temporaryFilesRefused = false;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A hidden temporary file beside the target, in the same folder so that the rename
// stays on one file system.
bool OpenTemporary(Replacement& r) {
  if (temporaryFilesRefused) return false;
  std::string name = FolderOf(r.path) + "/." + NameOf(r.path) + ".tmp-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  if (::fchmod(fd, r.mode) != 0) {
    ::close(fd);
    ::unlink(name.c_str());
    return false;
  }
  r.fd = fd;
  r.temporary = name;
  return true;
}

// The file itself, opened without emptying it: the old content stays until the new
// content is written over it. Never blocks on a pipe, and takes only a plain file.
bool OpenInPlace(Replacement& r, bool exists) {
  const int fd = ::open(r.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, r.mode);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  r.fd = fd;
  r.temporary.clear();
  r.madeInPlace = !exists;
  return true;
}

}  // namespace

std::string SystemPath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  std::string converted = path;
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  return converted;
}

bool BeginReplacement(const std::string& path, Replacement& replacement) {
  AbandonReplacement(replacement);
  if (path.empty() || path.back() == '/') return false;
  Replacement r;
  r.path = path;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists) {
    if (!S_ISREG(info.st_mode)) return false;
    r.mode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  } else {
    r.mode = NewFileMode();
  }
  if (!OpenTemporary(r) && !OpenInPlace(r, exists)) return false;
  replacement = std::move(r);
  return true;
}

bool FinishReplacement(Replacement& replacement, const void* content, std::size_t size) {
  if (replacement.fd < 0) return false;
  const auto* const bytes = static_cast<const unsigned char*>(content);
  bool ok = WriteAll(replacement.fd, bytes, size);
  // In place the old content may run on past the new; a temporary file is new.
  if (ok && replacement.temporary.empty()) {
    ok = ::ftruncate(replacement.fd, static_cast<off_t>(size)) == 0;
  }
  ok = ::fsync(replacement.fd) == 0 && ok;
  ok = ::close(replacement.fd) == 0 && ok;
  replacement.fd = -1;
  if (!replacement.temporary.empty()) {
    if (ok) ok = std::rename(replacement.temporary.c_str(), replacement.path.c_str()) == 0;
    if (ok) {
      SyncFolder(FolderOf(replacement.path));
    } else {
      ::unlink(replacement.temporary.c_str());
    }
  }
  replacement = Replacement{};
  return ok;
}

void RefuseTemporaryFiles(bool refuse) { temporaryFilesRefused = refuse; }

void AbandonReplacement(Replacement& replacement) {
  if (replacement.fd >= 0) ::close(replacement.fd);
  if (!replacement.temporary.empty()) ::unlink(replacement.temporary.c_str());
  if (replacement.fd >= 0 && replacement.madeInPlace) ::unlink(replacement.path.c_str());
  replacement = Replacement{};
}

}  // namespace core
