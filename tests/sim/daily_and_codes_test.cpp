// The daily and code entries played through as a player does (tests/scripts/daily_and_codes.zvs):
// a mistyped code is refused with its reason, the right one plays its level and the board offers
// it, the main level stays where it was, and the statistics show the day's best and the streak.
#include <gtest/gtest.h>

#include "engine/services/clock.h"
#include "tests/sim/script_run.h"

namespace zv {
namespace {

TEST(DailyAndCodes, ACodeIsPlayedBesideTheMainLevelAndTheDailyRecordShows) {
  const ScriptRun run =
      RunText(ScenarioText("daily_and_codes.zvs"), {}, 540, 960, "daily_and_codes.save.json", false,
              1, DaysFromCivil({2026, 12, 25}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.error;
  const std::vector<nlohmann::json> lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u);

  const nlohmann::json& refused = lines[0];
  EXPECT_EQ(refused["stage"], "Stop");
  EXPECT_TRUE(Contains(refused["open"], "CodeEntryUIManager"));
  EXPECT_EQ(refused["texts"]["CodeEntryUIManager.codeText"], "TTZD-6C47-WCH");
  EXPECT_EQ(refused["texts"]["CodeEntryUIManager.messageText"],
            "Not a valid code: check for a typo");

  EXPECT_EQ(lines[1]["stage"], "Play");
  EXPECT_EQ(lines[1]["level"], 1);
  EXPECT_FALSE(Contains(lines[1]["open"], "CodeEntryUIManager"));

  const nlohmann::json& board = lines[2];
  EXPECT_TRUE(Contains(board["open"], "GameStopUIManager"));
  EXPECT_EQ(board["level"], 12);
  EXPECT_EQ(board["texts"]["GameStopUIManager.levelCodeText"], "TTZD-6C47-WCG");

  const nlohmann::json& stats = lines[3];
  EXPECT_EQ(stats["texts"]["StatisticUIManager.dailyBestText"], "27.45 s");
  EXPECT_EQ(stats["texts"]["StatisticUIManager.dailyStreakText"], "3");
  EXPECT_EQ(stats["level"], 12);
}

}  // namespace
}  // namespace zv
