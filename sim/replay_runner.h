// Playing a replay again: the presses and answers of a recorded run fed back into the real
// game scene at the frames they were made, from the recorded start.
//
// ReplayDriver does the feeding for any backend: built on a scene whose save store already holds
// the replay's start records (PrepareReplaySave, before the scene is built), it is called before
// every frame. It starts the level from the main menu, and from the level's start on, in the
// input phase of the recorded frames, it runs the handlers of the touch area and of the pause,
// resume and revive controls that the recorder heard (the recorder restores the random state, the
// player record and the fixed step's phase at that start). The recorder records the run as it
// plays; once that run ends, done() is true and played() holds it.
//
// RunReplay does the whole of it headless at 60 frames per second: a fresh Engine on `saveDir`
// (a scratch folder the caller makes and removes), the run played to its end. Same replay,
// same result, frame for frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/replay/replay.h"

namespace zv {

struct GameScene;
class ReplayRecorder;
class ReplayInput;

// Writes the replay's start records into the store of the current engine's save folder (set
// it first). False with `error` set when the store refuses them.
bool PrepareReplaySave(const Replay& replay, std::string* error);

class ReplayDriver {
 public:
  // Built while the scene's engine is current; lives no longer than that engine.
  ReplayDriver(const Replay& replay, GameScene& scene);
  ~ReplayDriver();
  ReplayDriver(const ReplayDriver&) = delete;
  ReplayDriver& operator=(const ReplayDriver&) = delete;

  // Call before every frame: the menu's play control until the level starts, and the end.
  void BeforeFrame();
  // The real time the coming frame must pass to the engine (call after BeforeFrame).
  float NextFrameSeconds() const;
  // The recorded presses and answers due in this frame; run by the engine's input phase.
  void OnInput();

  bool done() const { return done_; }
  // Set when the run cannot be played (the menu never started the level); done() is true
  // then too. A run that goes on a minute past its recorded end is played() with the outcome
  // kUnfinished.
  const std::string& error() const { return error_; }
  // The run as this playback recorded it (valid once done() without an error).
  const std::optional<Replay>& played() const { return played_; }

 private:
  const Replay& replay_;
  GameScene& scene_;
  ReplayRecorder* recorder_ = nullptr;
  ReplayInput* input_ = nullptr;
  void Arm();

  bool armed_ = false;
  bool startAsked_ = false;  // the level's start was asked for: it comes in the coming frame
  bool started_ = false;
  bool done_ = false;
  std::int64_t menuFrames_ = 0;
  std::int64_t finishedBefore_ = 0;
  size_t nextPress_ = 0;
  size_t nextEvent_ = 0;
  std::string error_;
  std::optional<Replay> played_;
};

// The outcome of a playback that went on a minute past the recorded end without one.
inline constexpr const char* kUnfinished = "unfinished";

struct ReplayRunResult {
  std::string error;  // empty when the run was played to its end
  Replay played;      // what the simulation made of it
};

// `afterFrame`, when given, is called after every frame of the level (tests look at the ghost).
ReplayRunResult RunReplay(const Replay& replay, const std::filesystem::path& saveDir,
                          const std::function<void(GameScene&)>& afterFrame = {});

}  // namespace zv
