// The keyboard walk (tests/scripts/walk.zvs): every screen opened, used and left with the keys
// alone, checked state by state: which panels are open, the stage, where the focus is, and the
// diamonds, the ship in use and the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/script_parser.h"
#include "tests/sim/script_run.h"

namespace zv {
namespace {

using nlohmann::json;

// Runs the walk script once and compares each state it reports with a fixed table, row by row. The
// script is parsed first to check which kinds of command it uses, then the same text is run and
// its output lines are split into states and control listings. States are matched to the table by
// position alone, so each state the script reports needs one row here, in the same order.
struct Step {
  // Never compared: it only labels the row in a failure's trace, as in "20: after two presses".
  const char* what;
  const char* stage;
  // Compared as an ordered array, so the order counts: the rows list names alphabetically, with a
  // panel before its own sub-view. An empty list requires an empty array, and a missing field
  // fails.
  std::vector<std::string> open;
  const char* focus;
  // The ship is an index from 0, so buying the second ship turns 0 into 1.
  int coins, ship, level;
};

const std::vector<Step>& WalkSteps() {
  static const std::string kMenu = "MainMenuUIManager", kChar = "CharacterUIManager";
  static const std::string kBoard = "GameStopUIManager";
  // Each row holds the whole expected state, not a change, so a new amount must be carried through
  // the later rows. The purchase takes 450 to 150, which stays until the win gives 161 and the
  // next level 186.
  static const std::vector<Step> steps{
      {"launch", "Stop", {kMenu}, "MainMenuUIManager.playButton", 450, 0, 3},
      {"settings", "Stop", {kMenu, "SettingUIManager"}, "SettingUIManager.closeButton", 450, 0, 3},
      {"settings closed", "Stop", {kMenu}, "MainMenuUIManager.playButton", 450, 0, 3},
      {"statistics",
       "Stop",
       {kMenu, "StatisticUIManager"},
       "StatisticUIManager.leaderboardButton",
       450,
       0,
       3},
      {"leaderboard",
       "Stop",
       {kMenu, "StatisticUIManager", "StatisticUIManager.leaderboardView"},
       "StatisticUIManager.leaderboardCloseButton",
       450,
       0,
       3},
      {"leaderboard closed",
       "Stop",
       {kMenu, "StatisticUIManager"},
       "StatisticUIManager.closeButton",
       450,
       0,
       3},
      {"statistics closed", "Stop", {kMenu}, "MainMenuUIManager.playButton", 450, 0, 3},
      {"shop", "Stop", {kMenu, "ShopUIManager"}, "ShopUIManager.closeButton", 450, 0, 3},
      {"shop closed", "Stop", {kMenu}, "MainMenuUIManager.playButton", 450, 0, 3},
      {"character screen", "Stop", {kChar, kMenu}, "CharacterUIManager.closeButton", 450, 0, 3},
      {"second ship, on the carousel",
       "Stop",
       {kChar, kMenu},
       "SpaceShipBoardStrollviewController.scrollRect",
       450,
       0,
       3},
      {"bought: 150 left, in use",
       "Stop",
       {kChar, kMenu},
       "SpaceShipBoardStrollviewController.scrollRect",
       150,
       1,
       3},
      {"third ship (a video): the focus stays",
       "Stop",
       {kChar, kMenu},
       "SpaceShipBoardStrollviewController.scrollRect",
       150,
       1,
       3},
      {"fourth ship: the price disabled",
       "Stop",
       {kChar, kMenu},
       "SpaceShipBoardStrollviewController.scrollRect",
       150,
       1,
       3},
      {"Enter buys nothing",
       "Stop",
       {kChar, kMenu},
       "SpaceShipBoardStrollviewController.scrollRect",
       150,
       1,
       3},
      {"a grid cell",
       "Stop",
       {kChar, kMenu},
       "CharacterUIManager.galaxyItems[0].showInfoButton",
       150,
       1,
       3},
      {"its information panel",
       "Stop",
       {kChar, "GalaxyInfoUI", kMenu},
       "GalaxyInfoUI.closeButton",
       150,
       1,
       3},
      {"panel closed", "Stop", {kChar, kMenu}, "CharacterUIManager.closeButton", 150, 1, 3},
      {"character screen closed", "Stop", {kMenu}, "MainMenuUIManager.playButton", 150, 1, 3},
      {"playing", "Play", {}, "UIManager.PauseButton", 150, 1, 3},
      {"after two presses", "Play", {}, "UIManager.PauseButton", 150, 1, 3},
      {"paused", "Pause", {kBoard, kMenu}, "GameStopUIManager.playButton", 150, 1, 3},
      {"resumed", "Play", {}, "UIManager.PauseButton", 150, 1, 3},
      {"lost: the board", "Stop", {kBoard, kMenu}, "GameStopUIManager.playButton", 150, 1, 3},
      {"the level again", "Play", {}, "UIManager.PauseButton", 150, 1, 3},
      {"won: the task list", "Win", {"TaskListManager"}, "TaskListManager.closeButton", 161, 1, 4},
      {"list closed, the next level", "Play", {}, "UIManager.PauseButton", 186, 1, 4},
  };
  return steps;
}

TEST(KeyboardWalk, EveryScreenWithTheKeysAlone) {
  const std::string text = ScenarioText("walk.zvs");
  // Only keys, the gamepad and the bot's flight: no click, drag or touch press.
  const ScriptParseResult parsed = ParseScript(text);
  ASSERT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
  // A non-fatal check, so one run reports each command of another kind with its script line.
  for (const ScriptCommand& c : parsed.commands) {
    using Kind = ScriptCommand::Kind;
    EXPECT_TRUE(c.kind == Kind::Key || c.kind == Kind::Pad || c.kind == Kind::Wait ||
                c.kind == Kind::Bot || c.kind == Kind::State || c.kind == Kind::Controls)
        << "line " << c.line;
  }

  const ScriptRun run = RunText(text, {}, 540, 960, "walk.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  std::vector<json> s, controls;
  // Any line without a "controls" key counts as a state, so one more line of output of another
  // sort would break the count below.
  for (const json& j : run.Lines()) (j.contains("controls") ? controls : s).push_back(j);
  const std::vector<Step>& want = WalkSteps();
  // Fatal, because the loop and the later look at s[20] index without a bounds check.
  ASSERT_EQ(s.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(std::to_string(i) + ": " + want[i].what);
    EXPECT_EQ(s[i]["stage"], want[i].stage);
    EXPECT_EQ(s[i]["open"], json(want[i].open));
    EXPECT_EQ(s[i]["focus"], want[i].focus);
    EXPECT_EQ(s[i]["player"]["coins"], want[i].coins);
    EXPECT_EQ(s[i]["player"]["currentSpaceShipIndex"], want[i].ship);
    EXPECT_EQ(s[i]["level"], want[i].level);
  }
  // At the fourth ship its price control is shown but cannot be pressed.
  ASSERT_EQ(controls.size(), 1u);
  // Without this flag the loop would pass when the button is missing from the listing altogether.
  bool priceShown = false;
  for (const json& c : controls[0]["controls"]) {
    if (c["name"] != "SpaceShipBoardStrollviewController.buyButton") continue;
    priceShown = true;
    EXPECT_EQ(c["interactable"], false);
  }
  EXPECT_TRUE(priceShown);
  // Space launched the ship in play.
  bool blastOff = false;
  // Index 20 is the row "after two presses"; adding or removing a row before it means changing
  // this number too. A state with no "sfx" gives an empty loop, and the check then fails.
  for (const json& e : s[20]["sfx"]) blastOff = blastOff || e == "BlastOff";
  EXPECT_TRUE(blastOff);
}

}  // namespace
}  // namespace zv
