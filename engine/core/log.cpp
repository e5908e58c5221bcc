#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace zv {
namespace {

// The audio thread may log too, so the log has its own lock.
struct LogState {
  std::mutex mutex;
  bool echo = true;
  bool echoInfo = true;
  int fd = -1;
  std::filesystem::path refused;  // the log file last refused, warned about once
  std::deque<std::string> recent;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

// Appends the whole line; a log that cannot keep up loses the line rather than the game.
void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Opens `file` for appending, never through a symbolic link (a link planted there would have
// the game append to whatever it points at) and only as a regular file (a pipe would block
// the game, a device would take the lines). -1 with `why` set otherwise.
int OpenLogFile(const std::filesystem::path& file, std::string* why) {
  // O_NONBLOCK keeps the open of a pipe without a reader from waiting for ever.
  const int fd = ::open(file.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    *why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = "it is not a regular file";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  std::string text = std::string(Prefix(level)) + std::string(line);
  std::lock_guard lock(s.mutex);
  text += '\n';
  if (s.echo && (s.echoInfo || level != LogLevel::Info)) WriteAll(STDERR_FILENO, text);
  if (s.fd >= 0) WriteAll(s.fd, text);
  text.pop_back();
  s.recent.push_back(std::move(text));
  if (s.recent.size() > 256) s.recent.pop_front();
}

void Log::SetFolder(const std::filesystem::path& dir) {
  std::string warning;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "zorvane.log";
    std::string why;
    s.fd = OpenLogFile(file, &why);
    if (s.fd < 0 && s.refused != file) {
      s.refused = file;
      warning =
          "log: cannot write " + file.string() + " (" + why + "); logging to standard error only";
    }
  }
  if (!warning.empty()) Warning(warning);
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

void Log::SetEchoInfo(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echoInfo = echo;
}

std::vector<std::string> Log::Recent() {
  std::lock_guard lock(State().mutex);
  return {State().recent.begin(), State().recent.end()};
}

void Log::ClearRecent() {
  std::lock_guard lock(State().mutex);
  State().recent.clear();
}

bool Log::Contains(std::string_view needle) {
  std::lock_guard lock(State().mutex);
  for (const auto& l : State().recent) {
    if (l.find(needle) != std::string::npos) return true;
  }
  return false;
}

}  // namespace zv
