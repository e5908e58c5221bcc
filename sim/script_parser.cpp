/*
 * Turns script text into a list of commands, or into one error with its line number at the first
 * bad line. ParseScript cuts the text into lines, drops comments, splits the rest into words and
 * gives each line that has words to a new LineParser, which picks a method by the first word.
 * Those methods check the argument count before touching an argument, and on failure leave a
 * message in error_ and return nullopt, which ParseScript turns into the result's error. Words are
 * views into the caller's text, so that text must stay alive during the parse; names kept in a
 * command are copied.
 */
#include "sim/script_parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>

#include "game/ui/screen_elements.h"

namespace zv {
namespace {

constexpr double kFramesPerSecond = 60.0;
// Counts the name as written in the script; the runner adds ".png" after it.
constexpr std::size_t kMaxShotName = 100;

// '\r' separates words too, so a file with CRLF line ends parses like one with plain newlines.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // After trailing blanks nothing is left and i equals start; without this test "wait 2 " would
    // gain an empty third word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A plain decimal: an optional '-' (when allowed), digits, and an optional fraction. No
// exponent, no "inf" or "nan", so what a script says is what it means.
std::optional<double> Decimal(std::string_view w, bool allowSign) {
  std::size_t i = 0;
  if (allowSign && i < w.size() && w[i] == '-') ++i;
  const std::size_t digitsStart = i;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
  // A digit must come before the point: ".5" and a lone "-" are refused.
  if (i == digitsStart) return std::nullopt;
  if (i < w.size() && w[i] == '.') {
    ++i;
    const std::size_t fraction = i;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
    // A point needs a digit after it, so "5." is refused.
    if (i == fraction) return std::nullopt;
  }
  // Anything left over refuses the whole word, such as the "e3" of "1e3" or the "s" of "2s".
  if (i != w.size()) return std::nullopt;
  // The grammar is checked above, so strtod reads exactly these digits (the program never
  // changes the C locale, whose point is '.'): the browser build's library has no floating-point
  // from_chars, and both libraries' strtod round correctly, so every build reads the same value.
  const std::string digits(w);
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  // A digit string too long for a double comes back from strtod as infinity, which is refused
  // here.
  if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The match is exact and case-sensitive: "Escape" is not "escape".
bool OneOf(std::string_view w, std::span<const std::string_view> names) {
  for (std::string_view n : names) {
    if (w == n) return true;
  }
  return false;
}

std::string List(std::span<const std::string_view> names) {
  std::string out;
  for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

// With no slash allowed and no leading '.', a name can't point to another folder, nor be "." or
// "..".
bool IsShotName(std::string_view w) {
  if (w.empty() || w.size() > kMaxShotName || w[0] == '.') return false;
  for (char c : w) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Each name here needs an entry in the runner's SdlKey table: a name missing there is sent as
// SDLK_UNKNOWN with no error.
constexpr std::array<std::string_view, 10> kKeys{"escape", "space", "enter", "tab",   "shift+tab",
                                                 "up",     "down",  "left",  "right", "f11"};
// These names must match the runner's SdlPadButton table in the same way.
constexpr std::array<std::string_view, 7> kPadButtons{"a",    "b",    "start", "up",
                                                      "down", "left", "right"};

// Parses one line and is then dropped. Methods fill command_ as their checks pass, and a copy goes
// out only when all have passed. The field list is held by reference and must outlive the parser.
class LineParser {
 public:
  LineParser(const ScreenFieldNames& fields, std::vector<std::string_view> words, int line)
      : fields_(fields), words_(std::move(words)) {
    // The runner reports this line when the command fails while running.
    command_.line = line;
  }

  // The command, or nullopt with error() set.
  std::optional<ScriptCommand> Parse() {
    // Needs at least one word; ParseScript skips lines that have none.
    const std::string_view verb = words_[0];
    if (verb == "wait") return Wait();
    if (verb == "press") return Bare(ScriptCommand::Kind::Press);
    if (verb == "controls") return Bare(ScriptCommand::Kind::Controls);
    if (verb == "state") return Bare(ScriptCommand::Kind::State);
    if (verb == "key") return KeyOrPad(ScriptCommand::Kind::Key, kKeys, "key");
    if (verb == "pad") return KeyOrPad(ScriptCommand::Kind::Pad, kPadButtons, "gamepad button");
    if (verb == "click") return Click();
    if (verb == "drag") return Drag();
    if (verb == "bot") return Bot();
    if (verb == "video") return Video();
    if (verb == "shot") return Shot();
    return Fail("unknown command '" + std::string(verb) +
                "' (wait, press, key, pad, click, drag, bot, video, shot, controls, state)");
  }

  const std::string& error() const { return error_; }

 private:
  // Returning nullopt_t lets one `return Fail(...)` serve both the command methods and Seconds,
  // whose optionals differ in type.
  std::nullopt_t Fail(std::string message) {
    error_ = std::move(message);
    return std::nullopt;
  }

  // words_ includes the command itself, so "drag" with 4 arguments needs 5 words. Must run before
  // words_[1] or later is read.
  bool Count(std::size_t arguments, const char* usage) {
    if (words_.size() == arguments + 1) return true;
    error_ = std::string(words_[0]) + " takes " +
             (arguments == 0 ? "no" : std::to_string(arguments)) + " argument" +
             (arguments == 1 ? "" : "s") + " (" + usage + "), found " +
             std::to_string(words_.size() - 1);
    return false;
  }

  // Seconds to frames; at least `minFrames`.
  std::optional<std::int64_t> Seconds(std::string_view w, std::int64_t minFrames) {
    // Gives a negative number its own message: "-2" is caught here, while "-x" falls through to
    // the general one. "-0" counts as negative too.
    if (!w.empty() && w[0] == '-' && Decimal(w.substr(1), false)) {
      return Fail(std::string(words_[0]) + ": seconds must not be negative, found " +
                  std::string(w));
    }
    const std::optional<double> s = Decimal(w, false);
    if (!s)
      return Fail(std::string(words_[0]) + ": expected seconds (such as 1.5), found '" +
                  std::string(w) + "'");
    // Checked before rounding, so the frame count stays at or below 3600 * 60 = 216000 and the
    // conversion can't overflow.
    if (*s > kMaxScriptSeconds) {
      return Fail(std::string(words_[0]) + ": at most " +
                  std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds, found " +
                  std::string(w));
    }
    // 1.5 seconds gives 90 frames. 0.005 gives 0.3, which rounds to 0: a wait then runs no frame,
    // while a drag is raised to its minimum of 1.
    return std::max(minFrames, static_cast<std::int64_t>(std::llround(*s * kFramesPerSecond)));
  }

  std::optional<ScriptCommand> Bare(ScriptCommand::Kind kind) {
    if (!Count(0, std::string(words_[0]).c_str())) return std::nullopt;
    command_.kind = kind;
    return command_;
  }

  std::optional<ScriptCommand> Wait() {
    if (!Count(1, "wait SECONDS")) return std::nullopt;
    const auto frames = Seconds(words_[1], 0);
    if (!frames) return std::nullopt;
    command_.kind = ScriptCommand::Kind::Wait;
    command_.frames = *frames;
    return command_;
  }

  std::optional<ScriptCommand> KeyOrPad(ScriptCommand::Kind kind,
                                        std::span<const std::string_view> names, const char* what) {
    if (!Count(1, (std::string(words_[0]) + " NAME").c_str())) return std::nullopt;
    if (!OneOf(words_[1], names)) {
      return Fail("unknown " + std::string(what) + " '" + std::string(words_[1]) + "' (" +
                  List(names) + ")");
    }
    command_.kind = kind;
    command_.name = std::string(words_[1]);
    return command_;
  }

  // "Singleton.field" must be declared; anything else is a scene path, found while running.
  bool ControlName(std::string_view w) {
    const std::string name(w);
    // The runner's Find splits names on the same '.', so the two tests must agree.
    if (name.find('.') != std::string::npos && !IsDeclaredScreenField(fields_, name)) {
      error_ = "unknown control '" + name + "' (no screen declares that field)";
      return false;
    }
    command_.name = name;
    return true;
  }

  std::optional<ScriptCommand> Click() {
    // The order matters: Count proves that words_[1] exists before ControlName reads it.
    if (!Count(1, "click NAME") || !ControlName(words_[1])) return std::nullopt;
    command_.kind = ScriptCommand::Kind::Click;
    return command_;
  }

  std::optional<ScriptCommand> Drag() {
    if (!Count(4, "drag NAME DX DY SECONDS") || !ControlName(words_[1])) return std::nullopt;
    const std::optional<double> dx = Decimal(words_[2], true), dy = Decimal(words_[3], true);
    if (!dx || !dy) {
      return Fail("drag: expected pixels (such as -120 or 40.5), found '" +
                  std::string(!dx ? words_[2] : words_[3]) + "'");
    }
    const auto frames = Seconds(words_[4], 1);
    if (!frames) return std::nullopt;
    command_.kind = ScriptCommand::Kind::Drag;
    // Kept with y down as written; the runner flips the sign for the engine.
    command_.dx = static_cast<float>(*dx);
    command_.dy = static_cast<float>(*dy);
    command_.frames = *frames;
    return command_;
  }

  std::optional<ScriptCommand> Bot() {
    if (!Count(1, "bot on|off")) return std::nullopt;
    // Without this check a misspelt "On" would quietly mean off.
    if (words_[1] != "on" && words_[1] != "off")
      return Fail("bot: expected on or off, found '" + std::string(words_[1]) + "'");
    command_.kind = ScriptCommand::Kind::Bot;
    command_.on = words_[1] == "on";
    return command_;
  }

  std::optional<ScriptCommand> Video() {
    if (!Count(1, "video complete|skip|unready")) return std::nullopt;
    const std::string_view w = words_[1];
    if (w == "complete") {
      command_.video = ScriptCommand::Video::Complete;
    } else if (w == "skip") {
      command_.video = ScriptCommand::Video::Skip;
    } else if (w == "unready") {
      command_.video = ScriptCommand::Video::Unready;
    } else {
      return Fail("video: expected complete, skip or unready, found '" + std::string(w) + "'");
    }
    command_.kind = ScriptCommand::Kind::Video;
    return command_;
  }

  std::optional<ScriptCommand> Shot() {
    if (!Count(1, "shot NAME")) return std::nullopt;
    if (!IsShotName(words_[1])) {
      return Fail("shot: '" + std::string(words_[1]) +
                  "' is not a file name (letters, digits, '_', '-' and '.', not starting with '.', "
                  "at most " +
                  std::to_string(kMaxShotName) + ")");
    }
    command_.kind = ScriptCommand::Kind::Shot;
    command_.name = std::string(words_[1]);
    return command_;
  }

  const ScreenFieldNames& fields_;
  std::vector<std::string_view> words_;
  ScriptCommand command_;
  std::string error_;
};

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
  ScriptParseResult result;
  // Fetched once for the whole text and shared by every line's parser.
  const ScreenFieldNames fields = DeclaredScreenFields();
  int line = 0;
  std::size_t pos = 0;
  // With <=, an empty text or one ending in a newline gets a last empty line, which is skipped
  // below.
  while (pos <= text.size()) {
    // With no newline left, find gives npos, the largest value, so min picks the end of the text.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view content = text.substr(pos, end - pos);
    // Counted before blank lines are skipped, so the number matches the line in the file.
    ++line;
    pos = end + 1;
    // A '#' cuts even inside a word: "click A#B" becomes "click A".
    if (const std::size_t hash = content.find('#'); hash != std::string_view::npos)
      content = content.substr(0, hash);
    std::vector<std::string_view> words = Words(content);
    if (words.empty()) continue;
    LineParser parser(fields, std::move(words), line);
    std::optional<ScriptCommand> command = parser.Parse();
    if (!command) {
      // Commands from earlier lines are dropped, so a failed parse never returns half a script.
      result.commands.clear();
      result.error = parser.error();
      result.errorLine = line;
      return result;
    }
    result.commands.push_back(std::move(*command));
  }
  // A text of only blanks and comments ends here too: ok() is true with no commands.
  return result;
}

}  // namespace zv
