// `zorvane sim` as a player or a script runs it: byte-identical JSON for one seed, the
// documented fields, a temporary save folder that does not outlive the run, a save folder that
// is played on, and clear refusals of bad arguments.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/save_store.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using test::ProgramResult;

const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

class SimCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kZorvane)) << "build the zorvane executable first: " << kZorvane;
    fs::create_directories(tmp_);
  }
  ProgramResult Sim(std::vector<std::string> args) {
    args.insert(args.begin(), "sim");
    // The run's temporary folder goes under our own scratch folder, so we can look for it.
    return test::RunProgram(kZorvane, args, scratch_.path(), {{"TMPDIR", tmp_.string()}});
  }

  test::TempFolder scratch_;
  fs::path tmp_ = scratch_ / "tmp";
};

TEST_F(SimCommandTest, SameSeedGivesTheSameBytes) {
  const ProgramResult a = Sim({"--start-level", "2", "--levels", "3", "--seed", "9", "--json"});
  const ProgramResult b = Sim({"--start-level", "2", "--levels", "3", "--seed", "9", "--json"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_TRUE(fs::is_empty(tmp_));  // the temporary save folder was removed

  const ordered_json report = ordered_json::parse(a.out);
  std::vector<std::string> keys;
  for (const auto& item : report.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"seed", "attempts", "final"}));
  EXPECT_EQ(report["seed"], 9);
  ASSERT_FALSE(report["attempts"].empty());
  std::vector<std::string> fields;
  for (const auto& item : report["attempts"][0].items()) fields.push_back(item.key());
  EXPECT_EQ(fields, (std::vector<std::string>{"level", "result", "cause", "frames", "seconds",
                                               "planetsVisited", "comboMax", "xp", "coins",
                                               "revived", "boostHops", "portalsUsed",
                                               "rewardZones", "infoItemsFound",
                                               "tasksCompleted"}));
  std::vector<std::string> finals;
  for (const auto& item : report["final"].items()) finals.push_back(item.key());
  EXPECT_EQ(finals, (std::vector<std::string>{"currentLevel", "playerlevels", "totalXP", "coins",
                                               "highestCombo", "visitedPlanets",
                                               "unlockedGalaxies", "activeTasks"}));
  EXPECT_EQ(report["final"]["unlockedGalaxies"][0], 0);  // the first galaxy is always there
  EXPECT_EQ(report["final"]["activeTasks"].size(), 3u);
  EXPECT_EQ(report["attempts"][0]["level"], 2);
  int wins = 0;
  for (const auto& attempt : report["attempts"]) {
    wins += attempt["result"] == "win" ? 1 : 0;
    EXPECT_EQ(attempt["cause"].is_null(), attempt["result"] == "win");
  }
  EXPECT_EQ(wins, 3);
  EXPECT_EQ(report["final"]["currentLevel"], 5);
}

TEST_F(SimCommandTest, PlaysOnTheProgressOfASaveFolder) {
  test::TempFolder save;
  const ProgramResult first = Sim({"--start-level", "6", "--save-dir", save.path().string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("level 6: win"), std::string::npos) << first.out;
  {
    SaveStore store(save.path());
    EXPECT_EQ(store.LoadInt("CurrentLevel", -1), 7);
    // Past the tutorial for good: the next run must not play it at level 7.
    EXPECT_NE(store.Load("SaveSettingDatakey").value_or("").find("\"tutorialOn\":false"),
              std::string::npos);
  }
  // Without --start-level the saved level is played next.
  const ProgramResult second = Sim({"--save-dir", save.path().string()});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.out.rfind("level 7: ", 0), 0u) << second.out;
}

TEST_F(SimCommandTest, RefusesBadArguments) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--levels", "0"}, {"--levels", "two"}, {"--seed", "-3"},
        {"--start-level", "1.5"}, {"--revive", "maybe"}, {"--frobnicate"}}) {
    const ProgramResult r = Sim(args);
    EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
}

}  // namespace
}  // namespace zv
