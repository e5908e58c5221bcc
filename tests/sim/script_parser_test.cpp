// The script format: every command in its good forms, and bad lines refused with their line
// number before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "sim/script_parser.h"

namespace zv {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommand) {
  const ScriptParseResult r = ParseScript(
      "# a comment line\n"
      "\n"
      "wait 1.5   # 90 frames\n"
      "wait 0\n"
      "press\n"
      "key f11\n"
      "pad start\n"
      "click GameStopUIManager.playButton\n"
      "click TaskListManager.rows[2]\n"
      "click GameStopBoard/PlayButton\n"
      "\tdrag UIManager.PauseButton -40 12.5 0.01\n"
      "bot on\n"
      "bot off\n"
      "video skip\n"
      "video unready\n"
      "shot board-1.v2\n"
      "controls\n"
      "state");
  ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
  // Stops the test on a wrong count, since the checks below index up to c[15].
  ASSERT_EQ(r.commands.size(), 16u);
  const auto& c = r.commands;
  EXPECT_EQ(c[0].kind, Kind::Wait);
  // Waits are given in seconds and kept in frames, 60 to the second: 1.5 * 60 = 90.
  EXPECT_EQ(c[0].frames, 90);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].frames, 0);
  EXPECT_EQ(c[2].kind, Kind::Press);
  EXPECT_EQ(c[3].kind, Kind::Key);
  EXPECT_EQ(c[3].name, "f11");
  EXPECT_EQ(c[4].kind, Kind::Pad);
  EXPECT_EQ(c[4].name, "start");
  EXPECT_EQ(c[5].name, "GameStopUIManager.playButton");
  EXPECT_EQ(c[6].name, "TaskListManager.rows[2]");
  EXPECT_EQ(c[7].name, "GameStopBoard/PlayButton");
  EXPECT_EQ(c[8].kind, Kind::Drag);
  EXPECT_FLOAT_EQ(c[8].dx, -40.0f);
  EXPECT_FLOAT_EQ(c[8].dy, 12.5f);
  // 0.01 seconds is only 0.6 of a frame.
  EXPECT_EQ(c[8].frames, 1);  // a drag moves over at least one frame
  EXPECT_TRUE(c[9].on);
  EXPECT_FALSE(c[10].on);
  EXPECT_EQ(c[11].video, ScriptCommand::Video::Skip);
  EXPECT_EQ(c[12].video, ScriptCommand::Video::Unready);
  EXPECT_EQ(c[13].name, "board-1.v2");
  EXPECT_EQ(c[14].kind, Kind::Controls);
  EXPECT_EQ(c[15].kind, Kind::State);
  EXPECT_EQ(c[15].line, 18);
}

// Covers the forms a control name can take: a plain field, an element of a list, and a field of a
// list's element.
TEST(ScriptParser, DeclaredFieldsOfEveryScreenAreKnown) {
  for (const char* name :
       {"UIManager.PauseButton", "UIManager.playRewardVideoButton", "UIManager.adsCancelButton",
        "UIManager.travelMarkList[4]", "GameStopUIManager.rewardVideoButton",
        "MainMenuUIManager.playButton", "TaskListManager.closeButton",
        "TaskListManager.rows[0].description", "StatisticUIManager.leaderboardButton",
        "StatisticUIManager.achievementTiles[3]", "ShopUIManager.adscoinButton"}) {
    const ScriptParseResult r = ParseScript(std::string("click ") + name);
    EXPECT_TRUE(r.ok()) << name << ": " << r.error;
  }
}

struct BadLine {
  const char* text;
  // Counted from 1, with blank and comment lines included.
  int line;
  const char* says;  // a part of the message
};

// Adds nothing of its own; TEST_P needs a fixture class that carries the parameter type.
class ScriptParserBad : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserBad, StopsAtTheLineWithAReason) {
  const BadLine& b = GetParam();
  const ScriptParseResult r = ParseScript(b.text);
  EXPECT_FALSE(r.ok());
  // A bad script yields no commands at all, not even the good ones before the bad line, as with
  // "wait 1" ahead of "jump".
  EXPECT_TRUE(r.commands.empty());
  EXPECT_EQ(r.errorLine, b.line);
  // Only a part of the message is compared, so its other wording can change without touching the
  // table.
  EXPECT_NE(r.error.find(b.says), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserBad,
    ::testing::Values(
        BadLine{"wait 1\njump\n", 2, "unknown command 'jump'"},
        BadLine{"WAIT 1", 1, "unknown command"}, BadLine{"wait", 1, "takes 1 argument"},
        BadLine{"wait 1 2", 1, "found 2"},
        BadLine{"\n\n# only comments\nwait -1", 4, "must not be negative"},
        BadLine{"wait 1e3", 1, "expected seconds"}, BadLine{"wait nan", 1, "expected seconds"},
        BadLine{"wait .5", 1, "expected seconds"}, BadLine{"wait 3601", 1, "at most 3600"},
        BadLine{"press now", 1, "takes no argument"}, BadLine{"key F11", 1, "unknown key 'F11'"},
        BadLine{"key backspace", 1, "unknown key"},
        BadLine{"pad x", 1, "unknown gamepad button 'x'"}, BadLine{"click", 1, "takes 1 argument"},
        BadLine{"click UIManager.PauseButon", 1, "unknown control 'UIManager.PauseButon'"},
        BadLine{"click NoSuchUIManager.playButton", 1, "unknown control"},
        BadLine{"click UIManager.travelMarkList", 1, "unknown control"},
        BadLine{"click UIManager.travelMarkList[x]", 1, "unknown control"},
        BadLine{"click TaskListManager.rows[1].", 1, "unknown control"},
        BadLine{"drag UIManager.PauseButton 10 10", 1, "takes 4 arguments"},
        BadLine{"drag UIManager.PauseButton 10 down 1", 1, "expected pixels"},
        BadLine{"drag UIManager.PauseButton 10 10 -1", 1, "must not be negative"},
        BadLine{"bot maybe", 1, "expected on or off"},
        BadLine{"video later", 1, "expected complete, skip or unready"},
        BadLine{"shot ../escape", 1, "is not a file name"},
        BadLine{"shot .hidden", 1, "is not a file name"},
        BadLine{"shot a/b", 1, "is not a file name"},
        BadLine{"state\r\nstate all", 2, "takes no argument"}));

}  // namespace
}  // namespace zv
