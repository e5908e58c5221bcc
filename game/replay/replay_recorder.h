// ReplayRecorder: rides on the ship and writes down every attempt at a level as a Replay (see
// replay.h), from the level's start to its win or game over: the start (the random source
// before the layout is drawn, the records, the fixed step's phase), each press and pause,
// the revive answers and video outcomes by frame, the ship's track, and the outcome. At the
// end the run is stored as the last run, and as the level's best run when it beats the one
// stored (one transaction for both, as every save point).
//
// The game tells it what happens through the On... hooks, called where the game does each
// thing. It only reads the game: the sim's report is the same with or without it. Hooks reach
// it through Active(), which finds only a recorder of the current scene, so a private world
// (the sponsor clip's) records nothing.
//
// Playback: PlayBack(replay) makes the next level start take the replay's start instead of
// the game's own (random state, player record, fixed-step phase), so the presses, fed in at
// their frames, play the run again; that run is recorded as usual (and not stored), so
// lastRun() then holds what the simulation made of it.
//
// Frames are Time::frameCount() less the frame of the level's start; the track's clock is the
// scaled time since then (a pause stops it). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/replay/replay.h"

namespace zv {

class Collider;

class ReplayRecorder : public Behaviour {
  ZV_COMPONENT(ReplayRecorder)
 public:
  ReplayRecorder() = default;
  ReplayRecorder(const ReplayRecorder&) = default;

  // The recorder of the current scene, or null (none built, or another world is current).
  static ReplayRecorder* Active();
  // What the ship touching `other` crashes into ("planet", "meteor"), or null for anything
  // that does not destroy it (boosting ships pass through everything).
  static const char* CrashCause(const Collider* other);

  // --- hooks ---
  // In the level start, after the player's reset and before the level is laid out; `afterWin`
  // for the start that follows a win (LevelStart(true)).
  void OnLevelStart(bool tutorial, bool afterWin);
  void OnPress();
  // An event of ReplayEvent's kinds; `outcome` only for "video".
  void OnEvent(const char* kind, const char* outcome = "");
  // The ship is lost (before the revive offer or the game over).
  void OnShipLost();
  void OnLevelWin();
  void OnGameOver();

  // --- playback ---
  void PlayBack(Replay replay);
  bool playbackPending() const { return pending_.has_value(); }

  // --- what was recorded ---
  bool running() const { return running_; }
  // Frames since the current (or last) run's start.
  std::int64_t frame() const;
  // Scaled seconds since the current run's start (stops at its end).
  double runSeconds() const { return clock_; }
  const Replay& current() const { return run_; }
  // The last finished run; runs finished so far (a count the sim uses to see a new one).
  const std::optional<Replay>& lastRun() const { return lastRun_; }
  std::int64_t finishedRuns() const { return finished_; }
  // Whether finished runs go into the save store (off while playing a replay back).
  bool storeRuns = true;

  void LateUpdate() override;
  void OnTriggerEnter(Collider* other) override;

 private:
  void Finish(const std::string& outcome);
  void Store(const Replay& run);
  void Sample();
  void NoteFrameTime(float seconds);

  bool running_ = false;
  Replay run_;
  std::int64_t startFrame_ = 0;
  double clock_ = 0.0;
  std::optional<Replay> pending_;
  std::optional<Replay> lastRun_;
  std::int64_t finished_ = 0;
  // What the ship last crashed into, and when; the frame of the latest loss.
  std::string lastCrash_;
  std::int64_t crashFrame_ = -10;
  std::int64_t lostFrame_ = -10;
  // Every frame of the run so far lasted kReplayFrameSeconds; how many there were.
  bool steady_ = true;
  std::int64_t steadyFrames_ = 0;
};

}  // namespace zv
