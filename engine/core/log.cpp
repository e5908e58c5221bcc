#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace zv {
namespace {

// The audio thread may log too, so the log has its own lock.
struct LogState {
  std::mutex mutex;
  bool echo = true;
  std::ofstream file;
  std::deque<std::string> recent;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  std::string text = std::string(Prefix(level)) + std::string(line);
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  if (s.file.is_open()) {
    s.file << text << '\n';
    s.file.flush();
  }
  s.recent.push_back(std::move(text));
  if (s.recent.size() > 256) s.recent.pop_front();
}

void Log::SetFolder(const std::filesystem::path& dir) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  s.file.open(dir / "zorvane.log", std::ios::app);
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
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
