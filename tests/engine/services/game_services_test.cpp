/*
 * Tests achievements and best scores, which are stored as JSON in the save folder and stamped with
 * the time they were earned. GameRun points storage at a folder and replaces the clock with its
 * own now, so a test sets the time by assigning to it. A second GameRun on the same folder, made
 * once the first is gone, shows what survived. Showing views depends on Initialise; unlocking and
 * scoring do not.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/game_services.h"
#include "engine/storage/storage_service.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using nlohmann::json;
using test::TempFolder;

// A game run on a save folder; a second run on the same folder is a restart of the app.
struct GameRun {
  explicit GameRun(const std::filesystem::path& folder) {
    StorageService::Get().SetFolder(folder);
    // The callback holds this object's address, so a GameRun must stay where it was built and not
    // be copied or moved.
    GameServices::Get().SetClock([this] { return now; });
  }
  GameServices& services() { return GameServices::Get(); }

  // Declared before engine and so destroyed after it; the clock callback reads this value.
  std::int64_t now = 1'000;
  Engine engine;  // members are made before the constructor body, which uses Engine::Current()
};

class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetEcho(true); }
  // Outlives the GameRun objects, which are locals of the test bodies, so the folder is still
  // there while an engine shuts down.
  TempFolder folder_;
};

TEST_F(GameServicesTest, AnAchievementKeepsItsFirstUnlockTime) {
  GameRun run(folder_.path());
  EXPECT_TRUE(run.services().UnlockAchievement("Bouncy"));
  run.now = 2'000;
  // A repeated unlock returns false and leaves the time at 1000; an empty name is refused below.
  EXPECT_FALSE(run.services().UnlockAchievement("Bouncy"));
  EXPECT_TRUE(run.services().UnlockAchievement("Combos"));
  EXPECT_FALSE(run.services().UnlockAchievement(""));

  EXPECT_TRUE(run.services().IsUnlocked("Bouncy"));
  EXPECT_FALSE(run.services().IsUnlocked("Explorer"));
  const auto list = run.services().Achievements();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Bouncy");
  EXPECT_EQ(list[0].unlockedAt, 1'000);
  EXPECT_EQ(list[1].name, "Combos");
  EXPECT_EQ(list[1].unlockedAt, 2'000);
}

struct ScoreCase {
  const char* name;
  std::vector<std::int64_t> reports;  // one per second, from t = 1
  std::int64_t best;
  std::int64_t bestAt;
  friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

class BestScore : public GameServicesTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(BestScore, IsKeptWithTheTimeItWasFirstReached) {
  GameRun run(folder_.path());
  for (std::size_t i = 0; i < GetParam().reports.size(); ++i) {
    // The first report comes at time 1, so {2, 7, 7} reaches its best at 2, and the equal score at
    // 3 must not move it.
    run.now = static_cast<std::int64_t>(i) + 1;
    run.services().ReportScore("Highest Level", GetParam().reports[i]);
  }
  const auto best = run.services().BestScore("Highest Level");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->score, GetParam().best);
  EXPECT_EQ(best->at, GetParam().bestAt);
  EXPECT_FALSE(run.services().BestScore("Other board"));
}

// The Negative case shows that a first report counts even below zero, so a board without scores is
// not the same as one holding 0.
INSTANTIATE_TEST_SUITE_P(
    Reports, BestScore,
    ::testing::Values(ScoreCase{"Single", {5}, 5, 1}, ScoreCase{"Rising", {1, 2, 3}, 3, 3},
                      ScoreCase{"LowerLaterIgnored", {9, 4}, 9, 1},
                      ScoreCase{"EqualKeepsFirstTime", {2, 7, 7}, 7, 2},
                      ScoreCase{"Negative", {-5, -9}, -5, 1},
                      ScoreCase{"BeyondThirtyTwoBits", {3, 5'000'000'000}, 5'000'000'000, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameServicesTest, ProgressSurvivesARestart) {
  {
    // The enclosing block ends this run before the next begins, because the services are reached
    // through one current engine.
    GameRun first(folder_.path());
    first.services().UnlockAchievement("So easy");
    first.now = 1'500;
    first.services().ReportScore("Highest Level", 12);
  }
  GameRun second(folder_.path());
  // A later time, so that a stored time overwritten on loading or by the repeated unlock would
  // show.
  second.now = 9'000;
  EXPECT_TRUE(second.services().IsUnlocked("So easy"));
  EXPECT_FALSE(second.services().UnlockAchievement("So easy"));
  ASSERT_EQ(second.services().Achievements().size(), 1u);
  EXPECT_EQ(second.services().Achievements()[0].unlockedAt, 1'000);
  const auto best = second.services().BestScore("Highest Level");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->score, 12);
  EXPECT_EQ(best->at, 1'500);
  EXPECT_FALSE(second.services().ReportScore("Highest Level", 11));
}

TEST_F(GameServicesTest, AStoredValueThatCannotBeReadIsKeptAside) {
  // Boost has the expected form, while Explorer holds text in place of an object, so just that
  // entry is unreadable.
  const std::string oddAchievements = R"({"Boost":{"unlockedAt":50},"Explorer":"yes"})";
  {
    SaveStore store(folder_.path());
    ASSERT_TRUE(store.Save(GameServices::kAchievementsKey, oddAchievements));
    ASSERT_TRUE(store.Save(GameServices::kLeaderboardsKey, "[12]"));
  }
  GameRun run(folder_.path());
  EXPECT_TRUE(run.services().IsUnlocked("Boost"));
  EXPECT_FALSE(run.services().IsUnlocked("Explorer"));
  EXPECT_FALSE(run.services().BestScore("Highest Level"));
  run.services().UnlockAchievement("Explorer");
  run.services().ReportScore("Highest Level", 3);

  SaveStore& store = StorageService::Get().store();
  std::map<std::string, std::string> aside;
  for (const std::string& key : store.Keys()) {
    if (key.find(".unreadable-") != std::string::npos)
      aside[key.substr(0, key.find(".unreadable-"))] = *store.Load(key);
  }
  ASSERT_EQ(aside.size(), 2u);
  // The copy set aside is a JSON string holding the old text, so it is parsed once to get the
  // string and again to compare its contents.
  EXPECT_EQ(json::parse(json::parse(aside[GameServices::kAchievementsKey]).get<std::string>()),
            json::parse(oddAchievements));
  EXPECT_EQ(json::parse(aside[GameServices::kLeaderboardsKey]).get<std::string>(), "[12]");
  // The readable entry keeps its time of 50, and the new unlock carries the run's initial time of
  // 1000.
  EXPECT_EQ(json::parse(*store.Load(GameServices::kAchievementsKey)),
            json::parse(R"({"Boost":{"unlockedAt":50},"Explorer":{"unlockedAt":1000}})"));
}

TEST_F(GameServicesTest, ViewsShowOnlyOnceInitialised) {
  GameRun run(folder_.path());
  std::vector<std::string> shown;
  run.services().SetViewHandlers(
      [&](std::string_view board) { shown.push_back(std::string(board)); },
      [&] { shown.push_back("achievements"); });
  run.services().UnlockAchievement("Boost");  // accepted before initialisation
  EXPECT_FALSE(run.services().IsInitialised());
  run.services().ShowLeaderboard("Highest Level");
  run.services().ShowAchievements();
  EXPECT_TRUE(shown.empty());

  run.services().Initialise();
  EXPECT_TRUE(run.services().IsInitialised());
  run.services().ShowLeaderboard("Highest Level");
  run.services().ShowAchievements();
  // Exactly two entries: the calls made before Initialise are dropped, not replayed.
  EXPECT_EQ(shown, (std::vector<std::string>{"Highest Level", "achievements"}));
  EXPECT_TRUE(run.services().IsUnlocked("Boost"));
}

}  // namespace
}  // namespace zv
