// The statistics screen's two views of the game services: the leaderboard (a board's best
// score with the date it was reached) and the achievements (every achievement of the game,
// unlocked with its date or locked). Rows and tiles are copies of the builder's templates, made
// on first need and kept: a view shown again fills the same objects.
#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/services/game_services.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/graphic.h"
#include "game/data/achievements.h"
#include "game/ui/statistic_ui_manager.h"

namespace zv {
namespace {

constexpr const char* kDateFormatTerm = "Date_Format";  // "{d} {m} {y}"
constexpr const char* kLockedTerm = "Achievement_Locked";
constexpr const char* kCountTerm = "Achievements_Count";  // "{0} of {1} unlocked"
constexpr const char* kScorePrefix = "Level ";            // as the HUD writes a level
constexpr const char* kCheckIcon = "UI/Icons/check";
constexpr const char* kLockIcon = "UI/Icons/lock";

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

// The Text or Image on the child `name` of `row`.
template <class T>
T* Part(GameObject* row, const char* name) {
  Transform* child = row ? row->transform().Find(name) : nullptr;
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

void SetPart(GameObject* row, const char* name, const std::string& text) {
  if (Text* t = Part<Text>(row, name)) t->text = text;
}

std::string Replace(std::string text, std::string_view key, const std::string& value) {
  const std::size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}

// The `count` copies of `original` under `parent` that `rows` holds, made as needed; the ones
// past `count` are hidden.
void EnsureRows(std::vector<Ref<GameObject>>& rows, const Ref<GameObject>& original,
                const Ref<GameObject>& parent, std::size_t count) {
  Scene* scene = Scene::Current();
  GameObject* from = original.get();
  GameObject* under = parent.get();
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Ref<GameObject>& r) { return !r; }),
             rows.end());
  while (scene && from && under && rows.size() < count) {
    rows.emplace_back(scene->Instantiate(from, &under->transform()));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->SetActive(i < count);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), without the C library's time
// zone: the date is the same wherever the game runs.
struct CivilDate {
  std::int64_t year;
  int month, day;
};
CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::string StatisticUIManager::DateText(std::int64_t unixSeconds) {
  std::int64_t days = unixSeconds / 86400;
  if (unixSeconds % 86400 < 0) days -= 1;
  const CivilDate date = CivilFromDays(days);
  std::string text = Localization::Translate(kDateFormatTerm);
  text = Replace(text, "{d}", std::to_string(date.day));
  text = Replace(text, "{m}", Localization::Translate("Month_" + std::to_string(date.month)));
  return Replace(text, "{y}", std::to_string(date.year));
}

void StatisticUIManager::ShowLeaderboardView(std::string_view board) {
  BuildLeaderboardRows(board);
  if (ElementAnimation* anim = AnimationOf(leaderboardView.get())) anim->PlayForward();
}

void StatisticUIManager::BuildLeaderboardRows(std::string_view board) {
  if (Text* name = leaderboardBoardText.get()) name->text = Localization::Translate(board);
  // The services keep a board's best score with the time it was reached.
  const std::optional<GameServices::Score> best = GameServices::Get().BestScore(board);
  std::vector<GameServices::Score> scores;
  if (best) scores.push_back(*best);
  EnsureRows(leaderboardRows, leaderboardRowTemplate, leaderboardList, scores.size());
  for (std::size_t i = 0; i < scores.size() && i < leaderboardRows.size(); ++i) {
    GameObject* row = leaderboardRows[i].get();
    SetPart(row, "Rank", std::to_string(i + 1));
    SetPart(row, "Score", kScorePrefix + std::to_string(scores[i].score));
    SetPart(row, "Date", DateText(scores[i].at));
  }
  if (Text* empty = leaderboardEmptyText.get()) empty->gameObject()->SetActive(scores.empty());
}

void StatisticUIManager::ShowAchievementsView() {
  BuildAchievementTiles();
  if (ElementAnimation* anim = AnimationOf(achievementView.get())) anim->PlayForward();
}

void StatisticUIManager::BuildAchievementTiles() {
  GameServices& services = GameServices::Get();
  const std::span<const char* const> all = Achievements::All();
  EnsureRows(achievementTiles, achievementTileTemplate, achievementGrid, all.size());
  // The unlock times, by name.
  const std::vector<GameServices::Achievement> unlocked = services.Achievements();
  std::size_t count = 0;
  for (std::size_t i = 0; i < all.size() && i < achievementTiles.size(); ++i) {
    GameObject* tile = achievementTiles[i].get();
    const auto found =
        std::find_if(unlocked.begin(), unlocked.end(),
                     [&](const GameServices::Achievement& a) { return a.name == all[i]; });
    const bool on = found != unlocked.end();
    count += on ? 1 : 0;
    SetPart(tile, "Name", Localization::Translate(all[i]));
    SetPart(tile, "State", on ? DateText(found->unlockedAt) : Localization::Translate(kLockedTerm));
    if (Text* state = Part<Text>(tile, "State")) state->color = on ? unlockedColor : lockedColor;
    if (Text* name = Part<Text>(tile, "Name")) name->color = on ? glm::vec4(1.0f) : lockedColor;
    if (Image* mark = Part<Image>(tile, "Mark")) {
      mark->sprite = on ? kCheckIcon : kLockIcon;
      mark->color = on ? unlockedColor : lockedColor;
    }
    if (Image* face = tile ? tile->GetComponent<Image>() : nullptr)
      face->color = on ? unlockedTile : lockedTile;
  }
  if (Text* c = achievementCountText.get()) {
    std::string text = Replace(Localization::Translate(kCountTerm), "{0}", std::to_string(count));
    c->text = Replace(text, "{1}", std::to_string(all.size()));
  }
}

void StatisticUIManager::CloseLeaderboardView() {
  if (ElementAnimation* anim = AnimationOf(leaderboardView.get())) anim->PlayBackwards();
}

void StatisticUIManager::CloseAchievementsView() {
  if (ElementAnimation* anim = AnimationOf(achievementView.get())) anim->PlayBackwards();
}

}  // namespace zv
