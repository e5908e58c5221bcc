/*
 * Turns an event into one line of JSON and appends it to a file. Event picks the file in the save
 * folder and calls AppendTo, which stamps the time, has Line build the text and writes it. Line
 * touches neither clock nor disk, so the same input gives the same text. The file is opened and
 * closed for each event, so calls share no descriptor or buffer.
 */
#include "engine/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/storage/storage_service.h"

namespace zv {
namespace {

using ordered_json = nlohmann::ordered_json;

std::string IsoNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // gmtime_r breaks the time down in UTC, which the Z suffix promises, and fills the local tm
  // instead of a shared static one.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// A float widened to double prints as 301.5000000002; going through its own shortest text
// keeps the figure the game had.
ordered_json FloatValue(float v) {
  if (!std::isfinite(v)) return nullptr;
  // Widened directly, 0.1f would print as 0.10000000149011612; read back from the text "0.1" it
  // prints as 0.1.
  return std::strtod(ShortestFloatText(v).c_str(), nullptr);
}

ordered_json ToJson(const Analytics::Value& value) {
  struct Visitor {
    ordered_json operator()(std::int64_t v) const { return v; }
    ordered_json operator()(float v) const { return FloatValue(v); }
    ordered_json operator()(double v) const {
      return std::isfinite(v) ? ordered_json(v) : ordered_json(nullptr);
    }
    ordered_json operator()(bool v) const { return v; }
    ordered_json operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace

std::string Analytics::Line(std::string_view time, std::string_view name,
                            const std::vector<Param>& params) {
  ordered_json values = ordered_json::object();
  // ordered_json keeps insertion order where plain json would sort the keys. A repeated key keeps
  // its first place and takes the last value.
  for (const Param& p : params) values[p.key] = ToJson(p.value);
  ordered_json line = {{"time", time}, {"event", name}, {"params", std::move(values)}};
  // Names come from game code; a broken byte must not cost the whole event.
  return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool Analytics::AppendTo(const std::filesystem::path& file, std::string_view name,
                         const std::vector<Param>& params) {
  const std::string line = Line(IsoNow(), name, params) + "\n";
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("analytics: cannot open " + file.string() + ": " + std::strerror(errno) +
               "; event \"" + std::string(name) + "\" dropped");
    return false;
  }
  // One write of the whole line: with O_APPEND it lands at the end in one piece.
  ssize_t written;
  // EINTR with a negative result means no byte went out, so trying again cannot double the line.
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  // close may overwrite errno, so the write's error is saved for the message first.
  const int writeErrno = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size())) {
    Log::Error("analytics: cannot write " + file.string() + ": " +
               (written < 0 ? std::strerror(writeErrno) : "short write") + "; event \"" +
               std::string(name) + "\" dropped");
    return false;
  }
  return true;
}

bool Analytics::Event(std::string_view name, const std::vector<Param>& params) {
  if (Engine::Current() == nullptr) {
    Log::Warning("analytics: no running engine; event \"" + std::string(name) + "\" dropped");
    return false;
  }
  return AppendTo(StorageService::Get().folder() / kFileName, name, params);
}

}  // namespace zv
