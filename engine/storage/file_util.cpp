/*
 * Reads files whole, replaces them atomically and picks names for damaged ones.
 * WriteFileAtomically works in a fixed order: inspect the target, fill a temporary file beside it,
 * set its mode, sync, close, rename, then sync the folder. Until the rename, each failure leaves
 * the target as it was. Failures are returned as false, and the functions that take an `error`
 * string fill it with the reason if the pointer is not null. Nothing is shared between calls.
 */
#include "engine/storage/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace zv::storage {
namespace {

// Reads errno at the moment of the call, so it has to run before another system call can overwrite
// the cause.
std::string ErrnoText(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// After a rename the new directory entry is durable only once the folder itself is synced.
void SyncFolder(const std::filesystem::path& folder) {
  // An empty folder means the target was a bare file name, which lives in the current directory. A
  // failed open is ignored because the rename has already taken place.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
  // What is there now decides whether it may be replaced: renaming over a link, a device node
  // or a pipe would silently turn it into a plain file.
  mode_t finalMode = 0644;
  struct stat existing {};
  // lstat looks at the link itself; stat would follow it, and the S_ISLNK test could not hold.
  if (::lstat(path.c_str(), &existing) == 0) {
    if (S_ISLNK(existing.st_mode)) {
      SetError(error, path.string() + " is a symbolic link; not written through it");
      return false;
    }
    if (!S_ISREG(existing.st_mode)) {
      SetError(error, path.string() +
                          (S_ISDIR(existing.st_mode) ? " is a folder" : " is not a regular file") +
                          "; not replaced");
      return false;
    }
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    finalMode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    // ENOENT just means a new file, for which 0644 stands. With another error the kind of target
    // is unknown, so nothing is written.
    SetError(error, ErrnoText("cannot look at", path));
    return false;
  }

  // mkostemp creates the file with O_EXCL under a name nobody can guess, so nothing planted
  // beforehand (a link to another file) can receive the bytes.
  const std::filesystem::path folder = path.parent_path();
  // The temporary file shares the target's folder because rename can't cross file systems. For
  // "prefs.json" the pattern is ".prefs.json.tmp-XXXXXX"; mkostemp overwrites the X's in place, so
  // `tmp` is taken only after the call.
  std::string pattern = ((folder.empty() ? std::filesystem::path(".") : folder) /
                         ("." + path.filename().string() + ".tmp-XXXXXX"))
                            .string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  const std::filesystem::path tmp = pattern;
  if (fd < 0) {
    SetError(error, ErrnoText("cannot create a temporary file in", folder.empty() ? "." : folder));
    return false;
  }
  const auto fail = [&](const char* what, const std::filesystem::path& about) {
    // The message comes first, since close and unlink may change errno.
    SetError(error, ErrnoText(what, about));
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write", tmp);
    }
    // write may take fewer bytes than offered, so the pointer and the remainder move by what was
    // accepted and the loop goes on.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // fchmod is not subject to the umask, so the file gets exactly finalMode, and gets it before it
  // appears under its real name.
  if (::fchmod(fd, finalMode) != 0) return fail("cannot set the mode of", tmp);
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // incomplete content.
  if (::fsync(fd) != 0) return fail("cannot sync", tmp);
  const int closed = ::close(fd);
  // Cleared even when close failed, so `fail` does not close the same number again after it may
  // have been reused.
  fd = -1;
  if (closed != 0) return fail("cannot close", tmp);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace", path);
  SyncFolder(folder);
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit on `ss`, not on `in`, so it still counts as read and yields
  // "".
  if (in.bad()) return false;
  *out = std::move(ss).str();
  return true;
}

bool ReadFileAtMost(const std::filesystem::path& path, std::size_t maxBytes, std::string* out,
                    std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, ErrnoText("cannot read", path));
    return false;
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, ErrnoText("cannot read", path));
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The size is counted from what was read, not asked of the file beforehand, so an endless
    // device stops here too. Exactly maxBytes bytes are accepted, and `out` is left alone on
    // failure.
    if (text.size() > maxBytes) {
      ::close(fd);
      // A limit of 2097152 is reported as "2 MiB", one of 1500 as "1500 bytes".
      const bool mebibytes = maxBytes % (1024 * 1024) == 0;
      SetError(error, path.string() + " is larger than " +
                          (mebibytes ? std::to_string(maxBytes / (1024 * 1024)) + " MiB"
                                     : std::to_string(maxBytes) + " bytes"));
      return false;
    }
  }
  ::close(fd);
  *out = std::move(text);
  return true;
}

std::filesystem::path DamagedName(const std::filesystem::path& path,
                                  std::chrono::system_clock::time_point when) {
  std::filesystem::path base = path;
  base += ".damaged-" + UtcStamp(when);
  std::filesystem::path candidate = base;
  std::error_code ec;
  // A name is also taken when only its "-wal" companion exists, so the kept file is not paired
  // with a leftover. Each try starts again from `base`, giving "-1" then "-2", not "-1-2". Only
  // the name is chosen here; the caller does the rename.
  for (int n = 1; std::filesystem::exists(candidate, ec) ||
                  std::filesystem::exists(candidate.string() + "-wal", ec);
       ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace zv::storage
