/*
 * Keeps achievements and best scores in memory and writes them to the save store as JSON, under
 * one key for each kind. Stored data is read once, on the first call that needs it; from then on a
 * change updates its map and rewrites the whole value through SaveValue. Stored text that cannot
 * be read whole waits in a damaged field until SaveValue has put it under a key of its own. The
 * Show methods need Initialise first, then call the installed handler or log a line.
 */
#include "engine/services/game_services.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/file_util.h"
#include "engine/storage/storage_service.h"

namespace zv {
namespace {

using nlohmann::json;

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Names become JSON object keys, which must be valid UTF-8 to be written at all.
bool IsUsableName(std::string_view name) {
  if (name.empty()) return false;
  // A trial dump is the test, as nlohmann's default dump throws on invalid UTF-8. A bad name let
  // into a map would make each later save of that map throw.
  try {
    (void)json(std::string(name)).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// The stored text of `key` as a JSON object, or nullopt when missing or not an object.
// `damaged` is set when a value exists but cannot be used whole.
std::optional<json> LoadObject(std::string_view key, std::optional<std::string>* damaged) {
  std::optional<std::string> text = StorageService::Get().store().Load(key);
  if (!text) return std::nullopt;
  // The false turns parse exceptions off: broken text comes back as a discarded value, which is
  // not an object and takes the branch below.
  json doc = json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    Log::Warning("game services: the stored \"" + std::string(key) +
                 "\" is not a JSON object; it is kept aside and starts empty");
    *damaged = *text;
    return std::nullopt;
  }
  return doc;
}

bool IsInteger(const json& value) {
  // A float such as 12.0 fails too, so the conversions to int64 have no fraction to cut off.
  return value.is_number_integer();
}

}  // namespace

GameServices& GameServices::Get() {
  return Engine::Current()->Extension<GameServices>();
}

void GameServices::Initialise() {
  EnsureLoaded();
  if (!initialised_) Log::Info("game services: ready (kept in the save store)");
  initialised_ = true;
}

void GameServices::EnsureLoaded() {
  if (loaded_) return;
  // Set before the loads, so a value that could not be read is not tried again; its map starts
  // empty.
  loaded_ = true;
  LoadAchievements();
  LoadLeaderboards();
}

void GameServices::LoadAchievements() {
  std::optional<json> doc = LoadObject(kAchievementsKey, &achievementsDamaged_);
  if (!doc) return;
  bool bad = false;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const json& entry = it.value();
    // Entries are judged one by one, so a bad one costs only itself. contains must come before the
    // lookup, because [] on a const json requires the key to exist.
    if (it.key().empty() || !entry.is_object() || !entry.contains("unlockedAt") ||
        !IsInteger(entry["unlockedAt"])) {
      bad = true;
      continue;
    }
    achievements_[it.key()] = entry["unlockedAt"].get<std::int64_t>();
  }
  if (bad) {
    Log::Warning(
        "game services: some stored achievements could not be read; the stored value is kept "
        "aside");
    // The whole document is kept, good entries included, since the next save replaces all of it.
    achievementsDamaged_ = doc->dump();
  }
}

void GameServices::LoadLeaderboards() {
  std::optional<json> doc = LoadObject(kLeaderboardsKey, &leaderboardsDamaged_);
  if (!doc) return;
  bool bad = false;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const json& entry = it.value();
    // Both numbers are required: an entry with a score but no "at" is skipped and marks the
    // document as damaged.
    if (it.key().empty() || !entry.is_object() || !entry.contains("score") ||
        !IsInteger(entry["score"]) || !entry.contains("at") || !IsInteger(entry["at"])) {
      bad = true;
      continue;
    }
    leaderboards_[it.key()] =
        Score{entry["score"].get<std::int64_t>(), entry["at"].get<std::int64_t>()};
  }
  if (bad) {
    Log::Warning(
        "game services: some stored scores could not be read; the stored value is kept aside");
    leaderboardsDamaged_ = doc->dump();
  }
}

bool GameServices::SaveValue(const char* key, const std::string& text,
                             std::optional<std::string>* damaged) {
  SaveStore& store = StorageService::Get().store();
  // Writing the key would drop what could not be read (and the store's own backup of a value
  // that was not JSON at all); it goes under a dated key of its own first.
  std::optional<std::string> old = *damaged ? *damaged : store.LoadDamagedText(key);
  if (old) {
    const std::string aside = std::string(key) + ".unreadable-" + storage::UtcStamp();
    // The old text is wrapped as a JSON string, which is valid JSON whatever the text holds; bytes
    // that are not UTF-8 become replacement characters instead of throwing.
    if (!store.Save(aside, json(*old).dump(-1, ' ', false, json::error_handler_t::replace))) {
      Log::Error("game services: could not keep the unreadable \"" + std::string(key) +
                 "\" aside; the change stays unsaved for now");
      // Leaves the value under the key and *damaged as they were, so the next change tries again.
      return false;
    }
    Log::Warning("game services: kept the unreadable \"" + std::string(key) + "\" as \"" + aside +
                 "\"");
    // Cleared only once the copy is stored; clearing it earlier would lose the text when that save
    // fails.
    damaged->reset();
  }
  return store.Save(key, text);
}

void GameServices::SaveAchievements() {
  // The full map is written each time, so an unlock whose save failed goes out with the next one
  // that succeeds.
  json doc = json::object();
  for (const auto& [name, at] : achievements_) doc[name] = {{"unlockedAt", at}};
  SaveValue(kAchievementsKey, doc.dump(), &achievementsDamaged_);
}

void GameServices::SaveLeaderboards() {
  json doc = json::object();
  for (const auto& [board, best] : leaderboards_)
    doc[board] = {{"score", best.score}, {"at", best.at}};
  SaveValue(kLeaderboardsKey, doc.dump(), &leaderboardsDamaged_);
}

std::int64_t GameServices::Now() const {
  return clock_ ? clock_() : NowSeconds();
}

bool GameServices::UnlockAchievement(std::string_view name) {
  if (!IsUsableName(name)) {
    Log::Warning("game services: refused to unlock an achievement with an empty or non-UTF-8 name");
    return false;
  }
  EnsureLoaded();
  // A repeated unlock keeps the first time and writes nothing.
  if (achievements_.find(name) != achievements_.end()) return false;
  achievements_.emplace(std::string(name), Now());
  Log::Info("game services: achievement unlocked: " + std::string(name));
  SaveAchievements();
  // True means newly unlocked in memory; it does not tell whether the save succeeded.
  return true;
}

bool GameServices::ReportScore(std::string_view board, std::int64_t score) {
  if (!IsUsableName(board)) {
    Log::Warning(
        "game services: refused a score for a leaderboard with an empty or non-UTF-8 name");
    return false;
  }
  EnsureLoaded();
  auto it = leaderboards_.find(board);
  // A tie is not a new best, so the earlier time stays: with 500 stored, 500 is refused and 501
  // replaces it. The first score on a board is taken whatever its value, even a negative one.
  if (it != leaderboards_.end() && it->second.score >= score) return false;
  leaderboards_[std::string(board)] = Score{score, Now()};
  Log::Info("game services: new best on \"" + std::string(board) + "\": " + std::to_string(score));
  SaveLeaderboards();
  return true;
}

bool GameServices::IsUnlocked(std::string_view name) {
  EnsureLoaded();
  return achievements_.find(name) != achievements_.end();
}

std::vector<GameServices::Achievement> GameServices::Achievements() {
  EnsureLoaded();
  std::vector<Achievement> list;
  for (const auto& [name, at] : achievements_) list.push_back({name, at});
  // The map is in name order, so a stable sort by time leaves ties by name.
  std::stable_sort(list.begin(), list.end(), [](const Achievement& a, const Achievement& b) {
    return a.unlockedAt < b.unlockedAt;
  });
  return list;
}

std::optional<GameServices::Score> GameServices::BestScore(std::string_view board) {
  EnsureLoaded();
  auto it = leaderboards_.find(board);
  // nullopt keeps a board without scores apart from one whose best is 0.
  if (it == leaderboards_.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, GameServices::Score, std::less<>> GameServices::Leaderboards() {
  EnsureLoaded();
  // Returns a copy, so a caller can walk it while new scores are reported.
  return leaderboards_;
}

void GameServices::ShowLeaderboard(std::string_view board) {
  if (!initialised_) {
    Log::Info("game services: not initialised; the leaderboard is not shown");
    return;
  }
  if (showLeaderboard_) {
    showLeaderboard_(board);
    return;
  }
  std::optional<Score> best = BestScore(board);
  Log::Info("game services: leaderboard \"" + std::string(board) +
            "\": " + (best ? "best " + std::to_string(best->score) : std::string("no score yet")));
}

void GameServices::ShowAchievements() {
  if (!initialised_) {
    Log::Info("game services: not initialised; the achievements are not shown");
    return;
  }
  if (showAchievements_) {
    showAchievements_();
    return;
  }
  Log::Info("game services: achievements: " + std::to_string(Achievements().size()) + " unlocked");
}

void GameServices::SetViewHandlers(std::function<void(std::string_view)> leaderboard,
                                   std::function<void()> achievements) {
  // Each view is handled on its own: an empty function brings back the log line for that view.
  showLeaderboard_ = std::move(leaderboard);
  showAchievements_ = std::move(achievements);
}

}  // namespace zv
