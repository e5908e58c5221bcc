// The statistics screen on the real scene: its texts (play time, title, totals), opening and
// closing, and the leaderboard and achievements views the game services show over it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/services/game_services.h"
#include "engine/services/localization.h"
#include "engine/ui/graphic.h"
#include "game/data/achievements.h"
#include "game/ui/statistic_ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

struct PlayTimeCase {
  const char* name;
  double seconds;
  const char* expected;
};

class StatisticPlayTime : public ::testing::TestWithParam<PlayTimeCase> {};
TEST_P(StatisticPlayTime, ShowsEveryHourAndWholeSeconds) {
  EXPECT_EQ(StatisticUIManager::PlayTimeText(GetParam().seconds), GetParam().expected);
}
// The hours are not wrapped into days, and fractions are cut, not rounded: 3725.4 is 3600 + 2 * 60
// + 5.4, so 01h:02m:05s, and 59.999 stays at 59 seconds. Negative and NaN input reads as zero,
// while infinity stops at a fixed largest text, since converting such values straight to an
// integer is undefined.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticPlayTime,
    ::testing::Values(
        PlayTimeCase{"Nothing", 0.0, "00h:00m:00s"},
        PlayTimeCase{"OneHourTwoMinutesFiveAndABit", 3725.4, "01h:02m:05s"},
        PlayTimeCase{"JustUnderAMinute", 59.999, "00h:00m:59s"},
        PlayTimeCase{"TwentyFiveHoursKeepTheDay", 25.0 * 3600.0, "25h:00m:00s"},
        PlayTimeCase{"PastAHundredHours", 123.0 * 3600.0 + 4.0 * 60.0 + 9.5, "123h:04m:09s"},
        PlayTimeCase{"Negative", -12.0, "00h:00m:00s"},
        PlayTimeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "00h:00m:00s"},
        PlayTimeCase{"Endless", std::numeric_limits<double>::infinity(), "99999999h:59m:59s"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
  std::int32_t level;
  const char* term;
};

class StatisticTitle : public ::testing::TestWithParam<TitleCase> {};
TEST_P(StatisticTitle, ByTheLevelsBoundaries) {
  // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(StatisticUIManager::TitleTerm(GetParam().level), GetParam().term);
}
// The cases sit on both sides of the boundaries at 20, 50 and 100, so a ">" in place of ">=" would
// fail: 19 is still Amateur and 20 already Skillful.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticTitle,
    ::testing::Values(TitleCase{0, "Amateur Zorvaner"}, TitleCase{19, "Amateur Zorvaner"},
                      TitleCase{20, "Skillful Zorvaner"}, TitleCase{49, "Skillful Zorvaner"},
                      TitleCase{50, "Hardcore Zorvaner"}, TitleCase{99, "Hardcore Zorvaner"},
                      TitleCase{100, "Master Zorvaner"}, TitleCase{5000, "Master Zorvaner"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class StatisticWorld : public FlowWorld {
 public:
  StatisticWorld() : FlowWorld(false) {
    // The clock reads the member through this, so a test moves time by changing now. The member
    // already holds its value here, because member initialisers run before the constructor's body.
    GameServices::Get().SetClock([this] { return now; });
  }
  StatisticUIManager& stats() { return *scene.statistics; }
  PlayerData& record() { return *scene.player->playerStatus; }
  // Seconds enough for any panel to slide all the way.
  void Settle() { Seconds(1.0); }

  std::int64_t now = 1798113600;  // 2026-12-24 12:00 UTC
};

TEST(StatisticDate, ReadsInThePlayersLanguage) {
  StatisticWorld w;
  EXPECT_EQ(StatisticUIManager::DateText(1798113600), "24 Dec 2026");
  EXPECT_EQ(StatisticUIManager::DateText(0), "1 Jan 1970");
  // One second before the epoch belongs to the day before. Plain integer division would round -1 /
  // 86400 up to day 0 and give 1 Jan 1970.
  EXPECT_EQ(StatisticUIManager::DateText(-1), "31 Dec 1969");
  // A leap day, to check that February gets its 29th.
  EXPECT_EQ(StatisticUIManager::DateText(1709208000), "29 Feb 2024");
  Localization::Get().SetLanguage("de");
  // German differs in more than the month's name: a dot follows the day and the shortened month.
  EXPECT_EQ(StatisticUIManager::DateText(1798113600), "24. Dez. 2026");
  EXPECT_EQ(StatisticUIManager::DateText(1709208000), "29. Feb. 2024");
}

TEST(StatisticScreen, OpensFilledFromTheRecordAndCloses) {
  StatisticWorld w;
  PlayerData& p = w.record();
  // 90125.4 is 25 * 3600 + 2 * 60 + 5.4 seconds, which gives the 25h:02m:05s below.
  p.totalPlayTime = 90125.4f;
  p.boostTimes = 312;
  p.visitedPlanets = 1843;
  p.totalXP = 5630;
  p.highestCombo = 23;
  // The highest level shown comes from the level manager, not from the player's record. 50 is also
  // the first level of the Hardcore title checked below.
  w.scene.level->currentLevel = 50;
  w.stats().UIMoiveIn();
  // Filled before the slide starts, so the screen never shows old numbers.
  EXPECT_EQ(w.stats().playTimeText->text, "25h:02m:05s");
  EXPECT_EQ(w.stats().highestLevelText->text, "50");
  EXPECT_EQ(w.stats().boostTimesText->text, "312");
  EXPECT_EQ(w.stats().visitedPlanetsText->text, "1843");
  EXPECT_EQ(w.stats().traveledGalaxyText->text, std::to_string(p.TraveledGalaxy()));
  EXPECT_EQ(w.stats().energyCollectedText->text, "5630");
  EXPECT_EQ(w.stats().highestCombosText->text, "23");
  EXPECT_EQ(w.stats().titleText->text, Localization::Translate("Hardcore Zorvaner"));
  // The screen counts as open only once its slide has finished, although its texts are already
  // filled.
  EXPECT_FALSE(w.stats().IsOpen());
  w.Settle();
  EXPECT_TRUE(w.stats().IsOpen());
  w.stats().UIMoiveOut();
  w.Settle();
  EXPECT_FALSE(w.stats().IsOpen());
}

TEST(StatisticLeaderboard, TheFirstPressInitialisesTheSecondShowsTheBest) {
  StatisticWorld w;
  // The score is reported before the services are initialised and must still be on the board
  // afterwards.
  GameServices::Get().ReportScore(GameManager::kHighestLevelBoard, 27);
  w.stats().UIMoiveIn();
  w.Settle();
  // If the services were already initialised, the first press would open the view and the test
  // would prove nothing.
  ASSERT_FALSE(GameServices::Get().IsInitialised());
  w.stats().OnclickLeaderboardButton();
  w.Settle();
  EXPECT_TRUE(GameServices::Get().IsInitialised());
  EXPECT_FALSE(w.stats().IsLeaderboardViewOpen());

  w.stats().OnclickLeaderboardButton();
  w.Settle();
  ASSERT_TRUE(w.stats().IsLeaderboardViewOpen());
  // The size is asserted because the next line takes row 0.
  ASSERT_EQ(w.stats().leaderboardRows.size(), 1u);
  GameObject* row = w.stats().leaderboardRows[0].get();
  // Finds a part of the row by its child name. The result is used unchecked, so a row without that
  // child or its Text would crash here.
  const auto text = [&](const char* part) {
    return row->transform().Find(part)->gameObject()->GetComponent<Text>()->text;
  };
  EXPECT_EQ(text("Score"), "Level 27");
  // The date is that of the test clock, which did not move after the score was reported.
  EXPECT_EQ(text("Date"), "24 Dec 2026");
  EXPECT_FALSE(w.stats().leaderboardEmptyText->gameObject()->activeSelf());

  // Closing the screen takes the view with it.
  w.stats().UIMoiveOut();
  w.Settle();
  EXPECT_FALSE(w.stats().IsLeaderboardViewOpen());
  EXPECT_FALSE(w.stats().IsOpen());
}

TEST(StatisticLeaderboard, WithoutAScoreSaysSoAndListsNoRow) {
  StatisticWorld w;
  // Initialising directly uses up what the first press would do, so a single press opens the view.
  GameServices::Get().Initialise();
  w.stats().OnclickLeaderboardButton();
  w.Settle();
  EXPECT_TRUE(w.stats().IsLeaderboardViewOpen());
  EXPECT_TRUE(w.stats().leaderboardRows.empty());
  EXPECT_TRUE(w.stats().leaderboardEmptyText->gameObject()->activeSelf());
  w.stats().CloseLeaderboardView();
  w.Settle();
  EXPECT_FALSE(w.stats().IsLeaderboardViewOpen());
}

TEST(StatisticAchievements, EveryAchievementWithItsStateAndDate) {
  StatisticWorld w;
  Achievements::Unlock("Bouncy");
  // One day later, so the two achievements must show different dates and a single shared date
  // would fail.
  w.now += 86400;
  Achievements::Unlock("Explorer");
  w.stats().OnclickAchievementButton();
  w.Settle();
  EXPECT_FALSE(w.stats().IsAchievementsViewOpen());  // the first press only initialises
  w.stats().OnclickAchievementButton();
  w.Settle();
  ASSERT_TRUE(w.stats().IsAchievementsViewOpen());

  const auto all = Achievements::All();
  // Equal sizes make the index below valid for both lists; the tiles are expected in the order of
  // All().
  ASSERT_EQ(w.stats().achievementTiles.size(), all.size());
  int unlocked = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    GameObject* tile = w.stats().achievementTiles[i].get();
    const std::string state =
        tile->transform().Find("State")->gameObject()->GetComponent<Text>()->text;
    // Copied into a std::string so that == compares the characters and not the pointers.
    const std::string name = all[i];
    if (name == "Bouncy") {
      EXPECT_EQ(state, "24 Dec 2026");
    } else if (name == "Explorer") {
      EXPECT_EQ(state, "25 Dec 2026");
    } else {
      EXPECT_EQ(state, Localization::Translate("Achievement_Locked")) << name;
    }
    // Counted from what the tiles show, so the total in the count text is checked against the
    // tiles and not against the services.
    unlocked += state != Localization::Translate("Achievement_Locked") ? 1 : 0;
  }
  EXPECT_EQ(unlocked, 2);
  EXPECT_EQ(w.stats().achievementCountText->text,
            "2 of " + std::to_string(all.size()) + " unlocked");

  // Shown again, the same tiles tell what changed since.
  w.stats().CloseAchievementsView();
  // Unlocked while the view is closed, so the new count can only appear if showing the view reads
  // the states again.
  Achievements::Unlock("So easy");
  // One press is enough now that the services are initialised. No Settle follows, so the count has
  // to be right before the slide runs.
  w.stats().OnclickAchievementButton();
  // The number of tiles stays the same: showing the view again must not add a second set.
  EXPECT_EQ(w.stats().achievementTiles.size(), all.size());
  EXPECT_EQ(w.stats().achievementCountText->text,
            "3 of " + std::to_string(all.size()) + " unlocked");
}

TEST(StatisticAchievements, EveryNameHasATextInEveryLanguage) {
  StatisticWorld w;
  const LocalizationTable& table = Localization::Get().table();
  for (const char* name : Achievements::All()) {
    for (const char* language : {"en", "de"}) {
      const LocalizationTable::Lookup found = table.Find(name, table.LanguageIndex(language));
      // A text alone is not enough: a name without a German entry could still return text from
      // another language, and fellBack tells that apart.
      EXPECT_TRUE(found.text && !found.fellBack) << name << " has no " << language << " text";
    }
  }
}

}  // namespace
}  // namespace zv
