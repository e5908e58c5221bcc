/*
 * Writes a recorded run as JSON, reads it back, and answers questions about a loaded one: where
 * the ship was at a time, how long a frame lasted, which of two runs is better. Frame times and
 * track points are stored as differences from the value before, and the reader adds them up again,
 * so both sides must change together. Reading checks format, version and simulation before the
 * rest and stops at the first bad field with its reason. The track is the exception: a bad one is
 * dropped and the run is kept.
 */
#include "game/replay/replay.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace zv {

namespace {

using nlohmann::json;
using ordered_json = nlohmann::ordered_json;

constexpr float kTrackUnit = 100.0f;  // stored positions are hundredths of a world unit
// Far beyond any level (a level is a few hundred units tall), and well inside 32 bits.
constexpr std::int64_t kMaxTrackValue = 100000000;
constexpr std::int64_t kMaxFrames = 60LL * 60 * 60 * 24;  // a day of play
constexpr std::int64_t kMaxFrameMicros = 1000000;

// Each 32-bit word becomes eight digits with leading zeros, so 1 is written 00000001. ParseSeed
// cuts the text at fixed places and relies on that padding.
std::string SeedText(const RandomSource::State& s) {
  char text[40];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", s[0], s[1], s[2], s[3]);
  return text;
}

// Words are stored in `out` as they are parsed, so on failure it may be half filled and must be
// dropped. Upper-case digits are refused.
bool ParseSeed(const std::string& text, RandomSource::State* out) {
  if (text.size() != 32) return false;
  for (size_t part = 0; part < 4; ++part) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 8; ++i) {
      const char c = text[part * 8 + i];
      int d;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else {
        return false;
      }
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    (*out)[part] = v;
  }
  return true;
}

// Every field read from a file is checked for its type: a damaged file is refused with the
// field's name instead of throwing half way.
struct Reader {
  const json& doc;
  std::string* error;

  bool Fail(const std::string& what) {
    if (error) *error = what;
    return false;
  }
  const json* Field(const char* key, json::value_t type, const char* expected) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
      Fail(std::string("field '") + key + "' is missing");
      return nullptr;
    }
    // The JSON parser keeps non-negative whole numbers as unsigned and negative ones as signed, so
    // a whole number may be either. Where a real number is asked for, a whole one such as 0 will
    // do; the other types must match exactly.
    const bool ok =
        type == json::value_t::number_integer
            ? it->is_number_integer()
            : (type == json::value_t::number_float ? it->is_number() : it->type() == type);
    if (!ok) {
      Fail(std::string("field '") + key + "' is not " + expected);
      return nullptr;
    }
    return &*it;
  }
  bool Int(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t* out) {
    const json* v = Field(key, json::value_t::number_integer, "a whole number");
    if (!v) return false;
    // An unsigned value above `hi` is turned into hi + 1 before the signed conversion, which could
    // wrap it: 18446744073709551615 would become -1. With a limit of 1000 it becomes 1001 and
    // fails the range test. This needs `hi` to be non-negative and below the 64-bit maximum.
    const std::int64_t n =
        v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
            ? hi + 1
            : v->get<std::int64_t>();
    if (n < lo || n > hi) {
      return Fail(std::string("field '") + key + "' is out of range (" + std::to_string(lo) +
                  " to " + std::to_string(hi) + ")");
    }
    *out = n;
    return true;
  }
};

// Frames may repeat but not go back: 5, 5, 9 passes and 5, 4 fails. `last` starts at 0, so
// negative frames fail too. On failure `out` keeps the frames read so far.
bool FramesList(const json& list, const char* key, std::vector<std::int64_t>* out,
                std::string* error) {
  std::int64_t last = 0;
  for (const json& v : list) {
    if (!v.is_number_integer() || v.get<std::int64_t>() < last ||
        v.get<std::int64_t>() > kMaxFrames) {
      if (error)
        *error = std::string("field '") + key +
                 "' holds a frame that is not a whole "
                 "number in order";
      return false;
    }
    last = v.get<std::int64_t>();
    out->push_back(last);
  }
  return true;
}

bool IsKnownEvent(const std::string& kind) {
  return kind == "pause" || kind == "resume" || kind == "revive" || kind == "decline" ||
         kind == "resumeAfterAds" || kind == "video";
}

bool IsKnownOutcome(const std::string& outcome) {
  return outcome == "win" || outcome == "planet" || outcome == "meteor" || outcome == "fuel";
}

}  // namespace

// Interpolates between the two points around the time: 2.25 spacings in gives point 2 plus a
// quarter of the way to point 3. An empty track has no position; GhostShip drops such tracks
// beforehand and so dereferences the result directly.
std::optional<glm::vec2> Replay::TrackAt(double seconds) const {
  if (track.empty()) return std::nullopt;
  // Written as a negation so that a NaN time also lands on the first point.
  if (!(seconds > 0.0)) return track.front();
  const double at = seconds / kTrackSeconds;
  // A hair of slack: a frame that lands on a point by the clock reads that point exactly.
  const double whole = std::floor(at + 1e-6);
  const auto i = static_cast<size_t>(whole);
  // Holds the last point once the time passes it, and keeps the read of i + 1 below inside the
  // list.
  if (i + 1 >= track.size()) return track.back();
  // The slack can round up past `at`: 2.9999999 counts as 3, which makes the difference slightly
  // negative, so it is clamped to 0.
  const float t = static_cast<float>(std::max(0.0, at - whole));
  return track[i] + (track[i + 1] - track[i]) * t;
}

// Frames count from 1, so frame 1 reads entry 0; a frame below 1 takes the start frame's time.
// With recorded times of 16000 and 17000, frame 2 and any later one last 17000 microseconds. An
// empty list or a negative start time falls back to kReplayFrameSeconds.
float Replay::FrameSeconds(std::int64_t frame) const {
  if (frame < 1)
    return startFrameMicros < 0 ? kReplayFrameSeconds : MicrosToSeconds(startFrameMicros);
  if (frameMicros.empty()) return kReplayFrameSeconds;
  const auto at = static_cast<size_t>(frame - 1);
  return MicrosToSeconds(at < frameMicros.size() ? frameMicros[at] : frameMicros.back());
}

// A win beats a loss, and of two losses neither is better. Wins compare by whole milliseconds,
// then by xp: 12.3401 and 12.3404 seconds both give 12340, so the higher xp decides. A full tie
// returns false. Levels are not compared, so the caller has to pass runs of one level.
bool IsBetterRun(const Replay& candidate, const Replay& old) {
  if (candidate.won() != old.won()) return candidate.won();
  if (!candidate.won()) return false;
  const auto ms = [](const Replay& r) { return std::llround(r.seconds * 1000.0); };
  if (ms(candidate) != ms(old)) return ms(candidate) < ms(old);
  return candidate.xp > old.xp;
}

// GhostShip loads its run under this key, level 7 as ReplayBestRun.7, so a changed prefix would
// leave stored runs unfound.
std::string BestRunKey(std::int32_t level) {
  return "ReplayBestRun." + std::to_string(level);
}

std::string ReplayToJson(const Replay& r) {
  ordered_json doc;
  doc["format"] = Replay::kFormat;
  doc["version"] = Replay::kFormatVersion;
  doc["simulation"] = r.simulation;
  doc["level"] = r.level;
  doc["seed"] = SeedText(r.seed);
  doc["fixedPhase"] = r.fixedPhase;
  doc["afterWin"] = r.afterWin;
  doc["sky"] = ordered_json{{"mayChange", r.skyMayChange}, {"index", r.skyIndex}};
  ordered_json start = ordered_json::object();
  for (const auto& [key, text] : r.start) {
    // Values are the store's own JSON; one that is not is left out rather than written broken.
    ordered_json value = ordered_json::parse(text, nullptr, false);
    if (!value.is_discarded()) start[key] = std::move(value);
  }
  doc["start"] = std::move(start);
  doc["presses"] = r.presses;
  // Stored as steps from the frame before, the first from 0: 16667, 16667, 16600 becomes 16667, 0,
  // -67. An empty list is left out, and FrameSeconds then uses the fixed frame length.
  if (!r.frameMicros.empty()) {
    std::vector<std::int64_t> steps;
    std::int64_t last = 0;
    for (std::int64_t us : r.frameMicros) {
      steps.push_back(us - last);
      last = us;
    }
    doc["frameMicros"] = std::move(steps);
  }
  if (r.startFrameMicros >= 0) doc["startFrameMicros"] = r.startFrameMicros;
  ordered_json events = ordered_json::array();
  for (const ReplayEvent& e : r.events) {
    ordered_json j{{"frame", e.frame}, {"kind", e.kind}};
    if (!e.outcome.empty()) j["outcome"] = e.outcome;
    events.push_back(std::move(j));
  }
  doc["events"] = std::move(events);
  doc["outcome"] = r.outcome;
  doc["frames"] = r.frames;
  doc["seconds"] = r.seconds;
  doc["xp"] = r.xp;
  std::vector<std::int64_t> xy;
  xy.reserve(r.track.size() * 2);
  std::int64_t lastX = 0, lastY = 0;
  for (const glm::vec2& p : r.track) {
    // Positions are rounded first and subtracted afterwards, so rounding errors do not add up
    // along the track: 1.234 and 1.239 become 123 and 124, stored as 123 and 1.
    const auto x = static_cast<std::int64_t>(std::lround(p.x * kTrackUnit));
    const auto y = static_cast<std::int64_t>(std::lround(p.y * kTrackUnit));
    xy.push_back(x - lastX);
    xy.push_back(y - lastY);
    lastX = x;
    lastY = y;
  }
  doc["track"] = ordered_json{{"every", Replay::kTrackSeconds}, {"xy", std::move(xy)}};
  return doc.dump() + "\n";
}

std::optional<Replay> ReplayFromJson(std::string_view text, std::string* error) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not a replay: the file is not JSON";
    return std::nullopt;
  }
  // The order matters: indexing a const JSON object by a key it lacks is undefined, so `contains`
  // has to come first.
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != Replay::kFormat) {
    if (error) *error = "not a replay: no \"format\": \"zorvane-replay\"";
    return std::nullopt;
  }
  Reader in{doc, error};
  std::int64_t n = 0;
  if (!in.Int("version", 0, std::numeric_limits<std::int32_t>::max(), &n)) return std::nullopt;
  // Compared before the remaining fields, so a file of another layout is refused by its version
  // and not by some field it lacks.
  if (n != Replay::kFormatVersion) {
    if (error) {
      *error = "the replay file is version " + std::to_string(n) + "; this game reads version " +
               std::to_string(Replay::kFormatVersion);
    }
    return std::nullopt;
  }
  Replay r;
  if (!in.Int("simulation", 0, std::numeric_limits<std::int32_t>::max(), &n)) return std::nullopt;
  if (n != kSimulationVersion) {
    if (error) {
      *error = "the replay was recorded by another version of the game (simulation " +
               std::to_string(n) + "; this game plays simulation " +
               std::to_string(kSimulationVersion) + "), so it would not play the same";
    }
    return std::nullopt;
  }
  r.simulation = static_cast<std::int32_t>(n);
  if (!in.Int("level", 0, std::numeric_limits<std::int32_t>::max(), &n)) return std::nullopt;
  r.level = static_cast<std::int32_t>(n);
  const json* seed = in.Field("seed", json::value_t::string, "a string");
  if (!seed) return std::nullopt;
  if (!ParseSeed(seed->get<std::string>(), &r.seed)) {
    in.Fail("field 'seed' is not 32 lower-case hex digits");
    return std::nullopt;
  }
  const json* phase = in.Field("fixedPhase", json::value_t::number_float, "a number");
  if (!phase) return std::nullopt;
  r.fixedPhase = phase->get<double>();
  if (!(r.fixedPhase >= 0.0 && r.fixedPhase < 1.0)) {
    in.Fail("field 'fixedPhase' is out of range (0 to 1)");
    return std::nullopt;
  }
  const json* afterWin = in.Field("afterWin", json::value_t::boolean, "true or false");
  if (!afterWin) return std::nullopt;
  r.afterWin = afterWin->get<bool>();
  const json* sky = in.Field("sky", json::value_t::object, "an object");
  if (!sky) return std::nullopt;
  Reader skyIn{*sky, error};
  const json* mayChange = skyIn.Field("mayChange", json::value_t::boolean, "true or false");
  if (!mayChange || !skyIn.Int("index", 0, 1000, &n)) {
    // Both readers write to the same string, so the nested message gets its prefix here, as in:
    // field 'sky': field 'index' is missing.
    if (error) *error = "field 'sky': " + *error;
    return std::nullopt;
  }
  r.skyMayChange = mayChange->get<bool>();
  r.skyIndex = static_cast<std::int32_t>(n);
  const json* start = in.Field("start", json::value_t::object, "an object");
  if (!start) return std::nullopt;
  for (const auto& [key, value] : start->items()) {
    if (key.empty()) {
      in.Fail("field 'start' holds an empty key");
      return std::nullopt;
    }
    // Kept as JSON text, the form ReplayToJson parses again; a string therefore keeps its quotes.
    r.start[key] = value.dump();
  }
  const json* presses = in.Field("presses", json::value_t::array, "a list");
  if (!presses || !FramesList(*presses, "presses", &r.presses, error)) return std::nullopt;
  if (const auto micros = doc.find("frameMicros"); micros != doc.end()) {
    if (!micros->is_array()) {
      in.Fail("field 'frameMicros' is not a list");
      return std::nullopt;
    }
    std::int64_t us = 0;
    for (const json& step : *micros) {
      // A frame lasts from nothing (the window's first) to the engine's cap of a third of a
      // second, so no step between two is longer than a second; anything else was not written
      // by the game.
      const bool ok = step.is_number_unsigned()
                          ? step.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxFrameMicros)
                          : step.is_number_integer() &&
                                step.get<std::int64_t>() >= -kMaxFrameMicros &&
                                step.get<std::int64_t>() <= kMaxFrameMicros;
      if (!ok) {
        in.Fail("field 'frameMicros' holds something that is not a frame time");
        return std::nullopt;
      }
      us += step.get<std::int64_t>();
      // The step's own limit does not bound the sum: 100 followed by -200 is two valid steps but a
      // negative frame time.
      if (us < 0 || us > kMaxFrameMicros) {
        in.Fail("field 'frameMicros' holds something that is not a frame time");
        return std::nullopt;
      }
      r.frameMicros.push_back(us);
    }
  }
  if (doc.contains("startFrameMicros")) {
    if (!in.Int("startFrameMicros", 0, kMaxFrameMicros, &r.startFrameMicros)) return std::nullopt;
  }
  const json* events = in.Field("events", json::value_t::array, "a list");
  if (!events) return std::nullopt;
  std::int64_t lastEvent = 0;
  for (const json& e : *events) {
    Reader ev{e, error};
    ReplayEvent event;
    if (!e.is_object()) {
      in.Fail("field 'events' holds something that is not an event");
      return std::nullopt;
    }
    const json* kind = ev.Field("kind", json::value_t::string, "a string");
    // The previous event's frame is the lower limit, so events may share a frame but not go back.
    if (!kind || !ev.Int("frame", lastEvent, kMaxFrames, &event.frame)) {
      if (error) *error = "an event: " + *error;
      return std::nullopt;
    }
    event.kind = kind->get<std::string>();
    if (!IsKnownEvent(event.kind)) {
      in.Fail("an event of unknown kind '" + event.kind + "'");
      return std::nullopt;
    }
    if (event.kind == "video") {
      const json* outcome = ev.Field("outcome", json::value_t::string, "a string");
      if (!outcome || (*outcome != "complete" && *outcome != "skip")) {
        in.Fail("a video event needs an outcome of \"complete\" or \"skip\"");
        return std::nullopt;
      }
      event.outcome = outcome->get<std::string>();
    }
    lastEvent = event.frame;
    r.events.push_back(std::move(event));
  }
  const json* outcome = in.Field("outcome", json::value_t::string, "a string");
  if (!outcome) return std::nullopt;
  r.outcome = outcome->get<std::string>();
  if (!IsKnownOutcome(r.outcome)) {
    in.Fail("field 'outcome' is not \"win\", \"planet\", \"meteor\" or \"fuel\"");
    return std::nullopt;
  }
  if (!in.Int("frames", 0, kMaxFrames, &r.frames)) return std::nullopt;
  // FramesList has made sure the presses are in order, so the last one is the largest. The test
  // waits until here because `frames` has just been read.
  if (!r.presses.empty() && r.presses.back() > r.frames) {
    in.Fail("field 'presses' holds a frame after the run's end");
    return std::nullopt;
  }
  const json* seconds = in.Field("seconds", json::value_t::number_float, "a number");
  if (!seconds) return std::nullopt;
  r.seconds = seconds->get<double>();
  if (!(r.seconds >= 0.0 && r.seconds <= static_cast<double>(kMaxFrames))) {
    in.Fail("field 'seconds' is out of range");
    return std::nullopt;
  }
  if (!in.Int("xp", 0, std::numeric_limits<std::int32_t>::max(), &n)) return std::nullopt;
  r.xp = static_cast<std::int32_t>(n);
  // The track only draws the ghost: an old or odd one is dropped, the run itself still plays.
  if (const auto t = doc.find("track"); t != doc.end() && t->is_object() && t->contains("xy") &&
                                        (*t)["xy"].is_array() && (*t)["xy"].size() % 2 == 0) {
    std::int64_t x = 0, y = 0;
    const json& xy = (*t)["xy"];
    const auto every = t->find("every");
    // TrackAt assumes this spacing, so a track recorded with another one would play at the wrong
    // speed. Exact equality works because the writer's numbers read back unchanged.
    bool ok = every != t->end() && every->is_number() &&
              every->get<double>() == static_cast<double>(Replay::kTrackSeconds);
    auto step = [](const json& v) {
      return v.is_number_integer() && !v.is_number_unsigned()
                 ? std::abs(v.get<std::int64_t>()) <= kMaxTrackValue
                 : v.is_number_unsigned() &&
                       v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxTrackValue);
    };
    for (size_t i = 0; ok && i < xy.size(); i += 2) {
      ok = step(xy[i]) && step(xy[i + 1]);
      if (!ok) break;
      x += xy[i].get<std::int64_t>();
      y += xy[i + 1].get<std::int64_t>();
      ok = std::abs(x) <= kMaxTrackValue && std::abs(y) <= kMaxTrackValue;
      if (ok) {
        r.track.emplace_back(static_cast<float>(x) / kTrackUnit,
                             static_cast<float>(y) / kTrackUnit);
      }
    }
    // One bad step discards the points already added, so a track is whole or empty; GhostShip
    // shows nothing for an empty one.
    if (!ok) r.track.clear();
  }
  return r;
}

}  // namespace zv
