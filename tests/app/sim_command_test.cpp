// `zorvane sim` as a player or a script runs it: byte-identical JSON for one seed, the
// documented fields, a temporary save folder that does not outlive the run, a save folder that
// is played on, and clear refusals of bad arguments.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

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
                                              "revived", "boostHops", "portalsUsed", "rewardZones",
                                              "infoItemsFound", "tasksCompleted"}));
  std::vector<std::string> finals;
  for (const auto& item : report["final"].items()) finals.push_back(item.key());
  EXPECT_EQ(finals, (std::vector<std::string>{"currentLevel", "playerlevels", "totalXP", "coins",
                                              "highestCombo", "visitedPlanets", "unlockedGalaxies",
                                              "activeTasks"}));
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

TEST_F(SimCommandTest, PlayedLikeAPersonReportsTheHand) {
  const std::vector<std::string> args = {
      "--start-level",   "2",   "--levels",          "2",  "--seed",     "9", "--human",
      "--reaction-mean", "180", "--reaction-spread", "20", "--misjudge", "5"};
  std::vector<std::string> json = args;
  json.push_back("--json");
  const ProgramResult r = Sim(json);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const ordered_json report = ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& item : report.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"seed", "human", "attempts", "final"}));
  const ordered_json& hand = report["human"];
  EXPECT_EQ(hand["reactionMeanMs"], 180);
  EXPECT_EQ(hand["reactionSpreadMs"], 20);
  EXPECT_EQ(hand["misjudgePercent"], 5);
  ASSERT_GT(hand["presses"].get<int>(), 4);
  EXPECT_NEAR(hand["meanReactionMs"].get<double>(), 180.0, 25.0);

  const ProgramResult text = Sim(args);
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("played like a person: reaction 180 ms (spread 20 ms), misjudging 5 %; " +
                          std::to_string(hand["presses"].get<int>()) + " presses"),
            std::string::npos)
      << text.out;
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
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--levels", "0"},
                                               {"--levels", "two"},
                                               {"--seed", "-3"},
                                               {"--start-level", "1.5"},
                                               {"--revive", "maybe"},
                                               {"--frobnicate"}}) {
    const ProgramResult r = Sim(args);
    EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
}

// Wins reported while nothing reaches the disk would be progress lost while reporting success:
// the run still prints its report, and fails with the reason.
TEST_F(SimCommandTest, FailsWhenTheProgressCannotBeSaved) {
  const std::vector<std::pair<const char*, void (*)(const fs::path&)>> cases{
      {"StoreIsAFolder", [](const fs::path& dir) { fs::create_directories(dir / "save.db"); }},
      {"StoreIsADanglingLink",
       [](const fs::path& dir) { fs::create_symlink(dir / "gone" / "save.db", dir / "save.db"); }},
  };
  for (const auto& [name, make] : cases) {
    test::TempFolder save;
    make(save.path());
    const ProgramResult r = Sim({"--start-level", "2", "--save-dir", save.path().string()});
    EXPECT_EQ(r.exitCode, 1) << name << ": " << r.err;
    EXPECT_NE(r.out.find("level 2: win"), std::string::npos) << name << ": " << r.out;
    const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
    EXPECT_EQ(last.rfind("zorvane sim: the progress was not saved: ", 0), 0u)
        << name << ": " << r.err;
  }
}

// A disk that fills up: the write-ahead log takes the little room there is and the player
// record and level are never written. Needs a small tmpfs, so root and a working mount.
TEST_F(SimCommandTest, FailsWhenTheDiskIsFull) {
  const fs::path full = scratch_ / "full";
  fs::create_directories(full);
  if (::geteuid() != 0 || ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "needs root and tmpfs to make a small full disk";
  }
  const ProgramResult r = Sim({"--start-level", "2", "--levels", "2", "--save-dir", full.string()});
  ::umount2(full.c_str(), MNT_DETACH);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("zorvane sim: the progress was not saved: "), std::string::npos) << r.err;
}

// Quiet by default: only the report reaches the terminal; the diagnostics are in the log.
TEST_F(SimCommandTest, IsQuietUnlessVerbose) {
  test::TempFolder save;
  const ProgramResult quiet = Sim({"--start-level", "2", "--save-dir", save.path().string()});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  EXPECT_NE(test::ReadFile(save / "zorvane.log"), "");
  const ProgramResult verbose = Sim({"--start-level", "2", "--verbose"});
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_NE(verbose.err, "");
  EXPECT_EQ(verbose.out, quiet.out);
}

}  // namespace
}  // namespace zv
