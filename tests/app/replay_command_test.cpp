// `zorvane replay` and the replays around it as a player or a designer uses them: the sim
// writes one file per attempt, a file played back headless reports the recorded outcome beside
// the simulated one, --verify fails a run whose press was moved by a frame, a damaged or
// foreign file is refused before anything is played, and the save's export carries the
// recorded runs to another folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/save_store.h"
#include "tests/app/command_style.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ProgramResult;

const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

class ReplayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kZorvane)) << "build the zorvane executable first: " << kZorvane;
  }
  ProgramResult Zorvane(const std::vector<std::string>& args) {
    return test::RunProgram(kZorvane, args, dir_.path(),
                            {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}});
  }
  // The replays of a short sim (levels 6 and 7, seed 3), written by --replays.
  fs::path Recorded() {
    const fs::path replays = dir_ / "replays";
    const ProgramResult r = Zorvane({"sim", "--start-level", "6", "--levels", "2", "--seed", "3",
                                     "--replays", replays.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return replays;
  }
  test::TempFolder dir_;
};

TEST_F(ReplayCommandTest, TheSimWritesAReplayPerAttemptThatPlaysBackAsRecorded) {
  const fs::path replays = Recorded();
  const fs::path file = replays / "level-0006-attempt-01.json";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(fs::exists(replays / "level-0007-attempt-01.json"));
  const json recorded = json::parse(test::ReadFile(file));
  EXPECT_EQ(recorded["outcome"], "win");

  const ProgramResult r = Zorvane({"replay", file.string(), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json out = json::parse(r.out);
  EXPECT_EQ(out["level"], 6);
  EXPECT_EQ(out["recorded"]["outcome"], "win");
  EXPECT_EQ(out["outcome"], "win");
  EXPECT_EQ(out["frames"], recorded["frames"]);
  EXPECT_EQ(out["xp"], recorded["xp"]);
  EXPECT_EQ(out["reproduced"], true);
  EXPECT_EQ(Zorvane({"replay", file.string(), "--verify"}).exitCode, 0);
}

TEST_F(ReplayCommandTest, VerifyFailsARunWithAPressMovedByOneFrame) {
  const fs::path file = Recorded() / "level-0006-attempt-01.json";
  json doc = json::parse(test::ReadFile(file));
  ASSERT_GE(doc["presses"].size(), 2u);
  doc["presses"][1] = doc["presses"][1].get<int>() + 1;
  const fs::path moved = dir_ / "moved.json";
  test::WriteFile(moved, doc.dump());

  const ProgramResult r = Zorvane({"replay", moved.string(), "--verify"});
  test::ExpectRunFailure(r, "replay");
  EXPECT_NE(r.err.find("does not reproduce the recorded run"), std::string::npos) << r.err;
  const ProgramResult j = Zorvane({"replay", moved.string(), "--json"});
  ASSERT_EQ(j.exitCode, 0) << j.err;  // without --verify the outcome is only reported
  EXPECT_EQ(json::parse(j.out)["reproduced"], false);
}

TEST_F(ReplayCommandTest, DamagedAndForeignFilesAreRefusedBeforeAnythingPlays) {
  const fs::path file = Recorded() / "level-0006-attempt-01.json";
  const std::string good = test::ReadFile(file);
  json other = json::parse(good);
  other["simulation"] = other["simulation"].get<int>() + 1;
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"cut.json", good.substr(0, good.size() / 2), "not JSON"},
      {"other.json", other.dump(), "another version of the game"},
      {"save.json", R"({"format":"zorvane-save","version":1,"keys":{}})", "not a replay"},
  };
  for (const auto& c : cases) {
    test::WriteFile(dir_ / c.name, c.text);
    for (const char* mode : {"--json", "--verify"}) {
      const ProgramResult r = Zorvane({"replay", (dir_ / c.name).string(), mode});
      test::ExpectRunFailure(r, "replay");
      EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
      EXPECT_NE(r.err.find("nothing was played"), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "") << c.name;
    }
  }
}

TEST_F(ReplayCommandTest, TheSavesExportCarriesTheRecordedRuns) {
  const fs::path save = dir_ / "save";
  ASSERT_EQ(Zorvane({"sim", "--start-level", "6", "--levels", "1", "--seed", "3", "--save-dir",
                     save.string()})
                .exitCode,
            0);
  const fs::path doc = dir_ / "export.json";
  ASSERT_EQ(Zorvane({"save", "export", "--save-dir", save.string(), "-o", doc.string()}).exitCode,
            0);
  const json keys = json::parse(test::ReadFile(doc))["keys"];
  ASSERT_TRUE(keys.contains("ReplayBestRun.6"));
  ASSERT_TRUE(keys.contains("ReplayLastRun"));

  const fs::path restored = dir_ / "restored";
  ASSERT_EQ(Zorvane({"save", "import", doc.string(), "--save-dir", restored.string()}).exitCode, 0);
  const std::optional<std::string> best = SaveStore(restored).Load("ReplayBestRun.6");
  ASSERT_TRUE(best);
  EXPECT_EQ(json::parse(*best), keys["ReplayBestRun.6"]);
  // The restored best time still checks out by re-simulation.
  const fs::path file = dir_ / "best.json";
  test::WriteFile(file, *best);
  EXPECT_EQ(Zorvane({"replay", file.string(), "--verify"}).exitCode, 0);
}

}  // namespace
}  // namespace zv
