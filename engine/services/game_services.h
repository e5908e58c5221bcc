// GameServices: the player's achievements and leaderboard scores, kept on this machine in the
// save store (no network). An engine extension of Engine::Current(), stored through
// StorageService::Get().store() under two keys of its own:
//   "GameServices.Achievements"  {"<name>": {"unlockedAt": <Unix seconds>}, ...}
//   "GameServices.Leaderboards"  {"<board>": {"score": <int64>, "at": <Unix seconds>}, ...}
//
// Contracts:
// - UnlockAchievement records the first unlock of a name with its time; later unlocks of the
//   same name change nothing. ReportScore keeps the best (highest) score of a board with the
//   time it was first reached; an equal or lower score changes nothing.
// - Every change is saved before the call returns. A failing save is logged; the change is
//   still kept for this run.
// - Unlocks and scores are accepted whether or not Initialise has run, as the game hands them
//   over whatever the facility's state. Initialise only reads what is stored (it runs by itself
//   on first use) and makes IsInitialised true; the views are shown only once initialised.
// - Nothing stored is thrown away: before a key is written over, a stored value that could not
//   be read whole (the wrong shape, or text the save store set aside as not JSON) is kept as a
//   JSON string under "<key>.unreadable-<UTC stamp>". The entries that could be read are used.
// - Names are any non-empty text; an empty name is logged and ignored.
// - Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace zv {

class GameServices : public EngineExtension {
 public:
  static constexpr const char* kAchievementsKey = "GameServices.Achievements";
  static constexpr const char* kLeaderboardsKey = "GameServices.Leaderboards";

  struct Achievement {
    std::string name;
    std::int64_t unlockedAt = 0;  // Unix seconds, UTC
  };
  struct Score {
    std::int64_t score = 0;
    std::int64_t at = 0;  // Unix seconds, UTC, when this best score was reached
  };

  static GameServices& Get();  // of Engine::Current()

  bool IsInitialised() const { return initialised_; }
  void Initialise();

  // True when `name` was unlocked by this call (false: already unlocked, or an empty name).
  bool UnlockAchievement(std::string_view name);
  // True when `score` became the board's best.
  bool ReportScore(std::string_view board, std::int64_t score);

  bool IsUnlocked(std::string_view name);
  // Every unlocked achievement, oldest first (ties by name).
  std::vector<Achievement> Achievements();
  std::optional<Score> BestScore(std::string_view board);
  // Every board with its best score, by board name.
  std::map<std::string, Score, std::less<>> Leaderboards();

  // The views. Until a statistics screen hooks in (SetViewHandlers) they write a log line.
  // Nothing is shown before Initialise: the caller starts the initialisation instead.
  void ShowLeaderboard(std::string_view board);
  void ShowAchievements();
  void SetViewHandlers(std::function<void(std::string_view board)> leaderboard,
                       std::function<void()> achievements);

  // The clock that stamps unlocks and scores (Unix seconds); tests set their own.
  void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

 private:
  void EnsureLoaded();
  void LoadAchievements();
  void LoadLeaderboards();
  void SaveAchievements();
  void SaveLeaderboards();
  bool SaveValue(const char* key, const std::string& text, std::optional<std::string>* damaged);
  std::int64_t Now() const;

  bool initialised_ = false;
  bool loaded_ = false;
  std::map<std::string, std::int64_t, std::less<>> achievements_;
  std::map<std::string, Score, std::less<>> leaderboards_;
  // Stored text that could not be read whole, to keep aside at the next save of its key.
  std::optional<std::string> achievementsDamaged_, leaderboardsDamaged_;
  std::function<std::int64_t()> clock_;
  std::function<void(std::string_view)> showLeaderboard_;
  std::function<void()> showAchievements_;
};

}  // namespace zv
