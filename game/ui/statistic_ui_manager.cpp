/*
 * Fills the statistics screen from the live managers and slides the screen and its two views in
 * and out. UIMoiveIn runs RefreshUI before the panel's animation; UIMoiveOut closes both views
 * before the panel. No open flag is kept: a panel counts as open when its local position is the
 * origin. A leaderboard or achievement press only asks GameServices, which comes back through the
 * handlers hooked in Start to show the view, so Start must have run for a press to bring up a
 * panel here.
 */
#include "game/ui/statistic_ui_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/game_services.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/ui/named_elements.h"

namespace zv {
namespace {

// Titles by the lowest level that earns each, highest first.
struct TitleStep {
  // Inclusive: level 20 already earns the title of the step at 20, level 19 does not.
  std::int32_t fromLevel;
  const char* term;
};
// The order matters, as TitleTerm takes the first step that fits. With the lowest first, level 120
// would stop at 20 and never reach the title for 100.
constexpr TitleStep kTitles[] = {
    {100, "Master Zorvaner"},
    {50, "Hardcore Zorvaner"},
    {20, "Skillful Zorvaner"},
};
constexpr const char* kFirstTitle = "Amateur Zorvaner";

// The most hours a play time shows: past it the text would only grow, never be read.
constexpr double kMaxHours = 99999999.0;

// Null for an unset object as well as for one without an animation, so a caller needs one test for
// both.
ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

// Within 0.00001 units of the origin (the limit is on the squared distance), which leaves room for
// rounding at the end of a slide. A panel still on its way in or out is farther off and reads as
// not open, and so does an unset one.
bool AtOrigin(const Ref<GameObject>& field) {
  const GameObject* p = field.get();
  if (!p) return false;
  const glm::vec3 at = p->transform().localPosition();
  return glm::dot(at, at) < 1e-10f;
}

void SetText(const Ref<Text>& field, const std::string& text) {
  if (Text* t = field.get()) t->text = text;
}

}  // namespace

std::string StatisticUIManager::PlayTimeText(double seconds) {
  // NaN fails every comparison, so it lands on 0 with the negative times.
  if (!(seconds > 0.0)) seconds = 0.0;
  // The cap is 99,999,999 hours, 59 minutes and 59 seconds. It also catches infinity before the
  // cast below, which is undefined for a value that does not fit 64 bits.
  const double whole = std::floor(std::min(seconds, kMaxHours * 3600.0 + 3599.0));
  const auto total = static_cast<std::int64_t>(whole);
  char text[48];
  // 3725.9 seconds were floored to 3725: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5
  // give "01h:02m:05s". The casts match %lld, since int64_t is plain long on some platforms.
  std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", static_cast<long long>(total / 3600),
                static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  return text;
}

// Level 57 fails the step at 100 and takes the one at 50. A level below 20, zero and negative ones
// included, passes no step and gets kFirstTitle.
const char* StatisticUIManager::TitleTerm(std::int32_t level) {
  for (const TitleStep& step : kTitles) {
    if (level >= step.fromLevel) return step.term;
  }
  return kFirstTitle;
}

void StatisticUIManager::RefreshUI() {
  const PlayerManager* player = PlayerManager::instance();
  const PlayerData* p = player ? player->playerStatus.get() : nullptr;
  const PlayLevelManager* level = PlayLevelManager::instance();
  // Without a level manager the screen shows level 0 and the first title.
  const std::int32_t currentLevel = level ? level->currentLevel : 0;
  SetText(highestLevelText, std::to_string(currentLevel));
  SetText(titleText, Localization::Translate(TitleTerm(currentLevel)));
  // Level and title do not depend on the player record, so they are written before this test.
  // Without a record the rows below keep the text they had.
  if (!p) return;
  SetText(playTimeText, PlayTimeText(p->totalPlayTime));
  SetText(boostTimesText, std::to_string(p->boostTimes));
  SetText(visitedPlanetsText, std::to_string(p->visitedPlanets));
  SetText(traveledGalaxyText, std::to_string(p->TraveledGalaxy()));
  SetText(energyCollectedText, std::to_string(p->totalXP));
  SetText(highestCombosText, std::to_string(p->highestCombo));
  RefreshDailyRows();
}

// The small addend makes up for binary rounding: 0.29 * 100 comes out just under 29, and a bare
// floor would show 0.28. It is far too small to lift a real 12.349 to 12.35.
std::string StatisticUIManager::DailyTimeText(double seconds) {
  // Hundredths, rounded down, so a shown best is never better than the one run.
  const auto hundredths = static_cast<long long>(std::floor(seconds * 100.0 + 1e-6));
  char text[48];
  std::snprintf(text, sizeof text, "%lld.%02lld s", hundredths / 100, hundredths % 100);
  return text;
}

void StatisticUIManager::RefreshDailyRows() {
  const GameDataManager* data = GameDataManager::instance();
  if (!data) return;
  // Read once, so that the best time and the streak speak of the same day even when midnight
  // passes between them.
  const std::int64_t today = Clock::Get().Today();
  const DailyDay* day = data->dailyRecord.Find(today);
  // Two cases read as "none": no record for today, and a record without a best time. The day must
  // be tested first, as it may be null.
  SetText(dailyBestText, day && day->bestSeconds ? DailyTimeText(*day->bestSeconds)
                                                 : Localization::Translate("Stats_DailyNone"));
  SetText(dailyStreakText, std::to_string(data->dailyRecord.Streak(today)));
}

void StatisticUIManager::UIMoiveIn() {
  RefreshUI();
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayForward();
}

void StatisticUIManager::UIMoiveOut() {
  // A view left open (or still coming in) would stay over whatever the player goes to next;
  // a closed one is not moved by closing it again.
  CloseLeaderboardView();
  CloseAchievementsView();
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayBackwards();
}

bool StatisticUIManager::IsOpen() const {
  return AtOrigin(panel);
}

bool StatisticUIManager::IsLeaderboardViewOpen() const {
  return AtOrigin(leaderboardView);
}

bool StatisticUIManager::IsAchievementsViewOpen() const {
  return AtOrigin(achievementView);
}

void StatisticUIManager::OnclickLeaderboardButton() {
  GameServices& services = GameServices::Get();
  if (!services.IsInitialised()) {
    services.Initialise();
    return;
  }
  // The board given here comes back as the argument of the handler set in Start, which hands it to
  // ShowLeaderboardView.
  services.ShowLeaderboard(GameManager::kHighestLevelBoard);
}

void StatisticUIManager::OnclickAchievementButton() {
  GameServices& services = GameServices::Get();
  if (!services.IsInitialised()) {
    services.Initialise();
    return;
  }
  services.ShowAchievements();
}

void StatisticUIManager::Start() {
  // The handlers hold a Ref instead of a bare this: they are stored in the services, and one
  // called after this manager is gone finds null and does nothing.
  const Ref<StatisticUIManager> self(this);
  GameServices::Get().SetViewHandlers(
      [self](std::string_view board) {
        if (StatisticUIManager* s = self.get()) s->ShowLeaderboardView(board);
      },
      [self] {
        if (StatisticUIManager* s = self.get()) s->ShowAchievementsView();
      });
}

void StatisticUIManager::OnDestroy() {
  // The services outlive the scene's objects only within one engine; without one there is
  // nothing to unhook.
  Engine* engine = Engine::Current();
  if (GameServices* services = engine ? engine->FindExtension<GameServices>() : nullptr) {
    services->SetViewHandlers({}, {});
  }
}

void StatisticUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(panel);
  out.Add("closeButton", closeButton);
  out.Add("playTimeText", playTimeText);
  out.Add("highestLevelText", highestLevelText);
  out.Add("boostTimesText", boostTimesText);
  out.Add("visitedPlanetsText", visitedPlanetsText);
  out.Add("traveledGalaxyText", traveledGalaxyText);
  out.Add("energyCollectedText", energyCollectedText);
  out.Add("titleText", titleText);
  out.Add("highestCombosText", highestCombosText);
  out.Add("dailyBestText", dailyBestText);
  out.Add("dailyStreakText", dailyStreakText);
  out.Add("leaderboardButton", leaderboardButton);
  out.Add("achievementButton", achievementButton);
  out.Add("leaderboardView", leaderboardView, true);
  out.Add("leaderboardCloseButton", leaderboardCloseButton);
  out.Add("leaderboardBoardText", leaderboardBoardText);
  out.Add("leaderboardList", leaderboardList);
  out.Add("leaderboardRowTemplate", leaderboardRowTemplate);
  out.Add("leaderboardEmptyText", leaderboardEmptyText);
  // Rows are made on first need, so what this list holds depends on whether a board with a score
  // has been shown yet. The same goes for the achievement tiles below.
  out.AddList("leaderboardRows", leaderboardRows);
  out.Add("achievementView", achievementView, true);
  out.Add("achievementCloseButton", achievementCloseButton);
  out.Add("achievementCountText", achievementCountText);
  out.Add("achievementGrid", achievementGrid);
  out.Add("achievementTileTemplate", achievementTileTemplate);
  out.AddList("achievementTiles", achievementTiles);
}

}  // namespace zv
