// Replay: one attempt at a level, kept small enough to store with every best time and to mail
// around. It holds what the simulation needs to play the attempt again frame for frame — the
// level, the random source's state when the level was laid out, the saved records as they
// stood then, where the fixed step stood in its period — and what the player did: the frames
// (counted from the level's start) of every press on the touch area and of every pause,
// resume, revive answer and video outcome. Beside those, what came of it: the outcome, the
// frames and seconds it took and the XP it collected, and the ship's position every
// kTrackSeconds of scaled time (the ghost flies along it).
//
// The file is JSON (ReplayToJson / ReplayFromJson):
//   {"format":"zorvane-replay","version":1,"simulation":1,"level":40,
//    "seed":"<32 hex digits>","fixedPhase":0.0123,"afterWin":true,
//    "sky":{"mayChange":false,"index":0},"start":{"<save key>": <value>, ...},
//    "presses":[12, 80, ...],"frameMicros":[16667, 3, -5, ...],
//    "startFrameMicros":16702,"events":[{"frame":300,"kind":"pause"}, ...],
//    "outcome":"win","frames":2400,"seconds":40.0,"xp":12,
//    "track":{"every":0.05,"xy":[x0, y0, dx1, dy1, ...]}}
// Track positions are hundredths of a world unit, each after the first as the step from the one
// before (a flight moves little in a twentieth of a second, so the numbers stay short); frame
// times the same way. "frameMicros" is left out for a run at the sim's steady 1/60 s.
//
// `simulation` is kSimulationVersion of the game that recorded it: a game whose rules differ
// would play it differently, so a replay of another simulation is refused rather than half
// played. Raise kSimulationVersion whenever a change makes any level play differently for the
// same presses; a release that changes no rule keeps every stored best run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/random.h"

namespace zv {

inline constexpr std::int32_t kSimulationVersion = 1;
// The frame time of the sim, the scripts and a replay that recorded no frame times.
inline constexpr float kReplayFrameSeconds = 1.0f / 60.0f;
// A frame time as the window passes it: whole microseconds.
inline float MicrosToSeconds(std::int64_t micros) {
  return static_cast<float>(micros) / 1.0e6f;
}

struct ReplayEvent {
  // "pause" (the pause control), "resume" (the pause board's play control), "revive" (the
  // revive offer's video), "decline" (the offer's refusal), "resumeAfterAds" (the resume
  // control after a revive), "video" (a video's end; `outcome` "complete" or "skip").
  std::string kind;
  std::int64_t frame = 0;
  std::string outcome;

  bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
  static constexpr const char* kFormat = "zorvane-replay";
  static constexpr std::int32_t kFormatVersion = 1;
  // Seconds of scaled time between two points of the track.
  static constexpr float kTrackSeconds = 0.05f;

  std::int32_t simulation = kSimulationVersion;
  std::int32_t level = 0;
  RandomSource::State seed{};  // the random source when the level was laid out
  double fixedPhase = 0.0;     // seconds gathered towards the next fixed step then
  // The level came next after a win (its start runs in the frame's tween step, from the win's
  // delayed call) rather than from a control (in the input step): the new level's objects then
  // have their first update a frame later, which changes where a turning meteor stands.
  bool afterWin = false;
  // The level generator's sky state, which no record keeps: whether this level may change the
  // sky at random (a draw of the random source), and the sky shown.
  bool skyMayChange = false;
  std::int32_t skyIndex = 0;
  // The saved records at the start, by save key, as the JSON text each key holds.
  std::map<std::string, std::string> start;
  // The real time of every frame after the start, in whole microseconds (the window passes its
  // frames' times rounded so), when they were not all the sim's 1/60 s; empty when they were.
  std::vector<std::int64_t> frameMicros;
  // ... and of the start's own frame (what the new level's first updates see); -1 for 1/60 s.
  std::int64_t startFrameMicros = -1;
  std::vector<std::int64_t> presses;  // frames from the level's start, ascending
  std::vector<ReplayEvent> events;    // the same, in the order they happened

  // What came of it. `outcome` is "win" or the cause of the loss: "planet", "meteor", "fuel".
  std::string outcome;
  std::int64_t frames = 0;  // from the level's start to its win or game over
  // Seconds flown: the scaled time from the start to the end, so a pause or a frozen hint
  // counts for nothing and a run at 144 frames a second scores as one at 60.
  double seconds = 0.0;
  std::int32_t xp = 0;           // XP picked up
  std::vector<glm::vec2> track;  // world units, one point every kTrackSeconds

  bool won() const { return outcome == "win"; }
  // The real seconds frame `frame` (0 = the start's own frame, 1 = the first after it) lasted.
  float FrameSeconds(std::int64_t frame) const;
  // The ship's position `seconds` of scaled time after the start, between the track's points
  // (held at the last one after the end); nullopt for an empty track.
  std::optional<glm::vec2> TrackAt(double seconds) const;
};

// The better of two runs of one level: a win over a loss; between wins the fewer seconds to
// the ending area (to the millisecond), then the more XP. A tie keeps the old one.
bool IsBetterRun(const Replay& candidate, const Replay& old);

std::string ReplayToJson(const Replay& replay);
// Reads a replay file's text. On failure returns nullopt and sets `error` to one line saying
// what is wrong ("not JSON", "field 'presses' ...", "recorded by another version of the
// game..."); nothing of a refused file is used.
std::optional<Replay> ReplayFromJson(std::string_view text, std::string* error);

// Save-store keys: the last run of any level, and the best run of each level.
inline constexpr const char* kLastRunKey = "ReplayLastRun";
std::string BestRunKey(std::int32_t level);  // "ReplayBestRun.<level>"

}  // namespace zv
