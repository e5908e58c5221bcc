// StatisticUIManager: the statistics screen — the player's totals, the title earned by level,
// and the way to the leaderboard and the achievements. Opened from a menu control with
// UIMoiveIn (the texts are filled first, then the panel slides in); closed by its close control
// (and the back key) with UIMoiveOut. Nothing here changes or saves a record.
//
// "Today" for the daily rows is the Clock service's day.
//
// The leaderboard and achievements views are the game services' own views (GameServices, kept
// on this machine), drawn here as panels of their own over the statistics screen: the manager
// hooks them into the services when first started (SetViewHandlers) and unhooks them when it
// goes. The services show nothing before they are initialised; the first press of either
// control then starts their initialisation, and the next press shows the view.
//
// Every element is a UI model object set by the scene builder (statistic_ui.cpp) and may be
// empty; an operation then skips what it would have done with it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class GameObject;
class Button;
class Text;

class StatisticUIManager : public Singleton<StatisticUIManager> {
  ZV_COMPONENT(StatisticUIManager)

 public:
  StatisticUIManager() = default;
  StatisticUIManager(const StatisticUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> panel;  // the screen; carries a Move ElementAnimation (forward = in)
  Ref<Button> closeButton;
  Ref<Text> playTimeText;
  Ref<Text> highestLevelText;
  Ref<Text> boostTimesText;
  Ref<Text> visitedPlanetsText;
  Ref<Text> traveledGalaxyText;
  Ref<Text> energyCollectedText;
  Ref<Text> titleText;
  Ref<Text> highestCombosText;
  // The daily levels: today's best time (or that it is not won yet) and the streak of days
  // played in a row (daily_record.h).
  Ref<Text> dailyBestText;
  Ref<Text> dailyStreakText;
  Ref<Button> leaderboardButton;
  Ref<Button> achievementButton;

  // The leaderboard view: a panel over the screen, its board's name and one row per score.
  Ref<GameObject> leaderboardView;
  Ref<Button> leaderboardCloseButton;
  Ref<Text> leaderboardBoardText;
  Ref<GameObject> leaderboardList;  // the rows are its children
  Ref<GameObject> leaderboardRowTemplate;
  Ref<Text> leaderboardEmptyText;  // shown while the board has no score
  std::vector<Ref<GameObject>> leaderboardRows;
  // The achievements view: how many are unlocked, and one tile per achievement of the game.
  Ref<GameObject> achievementView;
  Ref<Button> achievementCloseButton;
  Ref<Text> achievementCountText;
  Ref<GameObject> achievementGrid;  // the tiles are its children
  Ref<GameObject> achievementTileTemplate;
  std::vector<Ref<GameObject>> achievementTiles;

  // ---- looks of the tiles (scene data, set by the builder) ----
  glm::vec4 unlockedColor{1.0f};  // the check and the date of an unlocked achievement
  glm::vec4 lockedColor{1.0f};    // the lock, the name and "Locked" of a locked one
  glm::vec4 unlockedTile{1.0f};   // tile backgrounds
  glm::vec4 lockedTile{1.0f};

  // Fills every text from the player record and the current level.
  void RefreshUI();
  void UIMoiveIn();
  // Closes the screen, and any view open over it.
  void UIMoiveOut();
  bool IsOpen() const;

  void OnclickLeaderboardButton();
  void OnclickAchievementButton();

  // The views, as the game services show them (by their view handlers).
  void ShowLeaderboardView(std::string_view board);
  void ShowAchievementsView();
  void CloseLeaderboardView();
  void CloseAchievementsView();
  bool IsLeaderboardViewOpen() const;
  bool IsAchievementsViewOpen() const;

  void Start() override;
  void OnDestroy() override;

  // Every UI field above by its name (named_elements.h); the screen is the own panel, and the
  // two views are panels too ("leaderboardView", "achievementView").
  void NamedElements(NamedElementList& out) const;

  // A play time in seconds as "HHh:MMm:SSs": all the hours (at least two digits, never reduced
  // to the hours of a day), minutes and whole seconds of two digits. A negative or not finite
  // time reads as 0; one past 99,999,999 hours reads as that many.
  static std::string PlayTimeText(double seconds);
  // A daily level's time as the screen shows it: "12.34 s" (hundredths, rounded down).
  static std::string DailyTimeText(double seconds);
  // The two daily rows for the Clock's day.
  void RefreshDailyRows();
  // The localisation term of the title a level earns.
  static const char* TitleTerm(std::int32_t level);
  // A date (Unix seconds, UTC) in the current language: "24 Dec 2026", "24. Dez. 2026".
  static std::string DateText(std::int64_t unixSeconds);

 private:
  void BuildLeaderboardRows(std::string_view board);
  void BuildAchievementTiles();
};

}  // namespace zv
