// The engine log: plain text lines to stderr and, once a save folder is known, appended to
// `zorvane.log` inside it. Every call writes a whole line (one write per destination, so lines
// of two threads never mix) and returns after writing it.
//
// The game reports no failure to the player: diagnostics go here. Tests can silence stderr
// (`SetEcho(false)`) and read the last lines back (`Recent`).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Starts appending to DIR/zorvane.log (the folder is created if needed). An empty path stops
  // writing to a file. A log file that cannot be opened, or that is a symbolic link or anything
  // but a regular file (it is never followed), leaves the log on stderr alone, with one
  // warning per such file.
  static void SetFolder(const std::filesystem::path& dir);
  // Whether lines are echoed to stderr (on by default).
  static void SetEcho(bool echo);
  // Whether Info lines are echoed too (on by default); warnings and errors are echoed whenever
  // SetEcho is on. The commands turn it off unless --verbose is given: the diagnostics stay in
  // the log file.
  static void SetEchoInfo(bool echo);
  // The last lines written (at most 256), oldest first; for tests and the debug overlay.
  static std::vector<std::string> Recent();
  static void ClearRecent();
  // True when a line containing `needle` was written since the last ClearRecent.
  static bool Contains(std::string_view needle);
};

}  // namespace zv
