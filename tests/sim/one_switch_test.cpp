// One-switch play (tests/scripts/one_switch.zvs): with the scan on, a single key takes the game
// from launch through the menus to a won level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/script_parser.h"
#include "tests/sim/script_run.h"

namespace zv {
namespace {

using nlohmann::json;

TEST(OneSwitch, TheScanAndOneKeyWinTheFirstLevelFromLaunch) {
  const std::string text = ScenarioText("one_switch.zvs");
  // The claim rests on the script itself: every input it gives is the one switch.
  const ScriptParseResult parsed = ParseScript(text);
  ASSERT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
  int presses = 0;
  for (const ScriptCommand& c : parsed.commands) {
    using K = ScriptCommand::Kind;
    const bool input = c.kind == K::Press || c.kind == K::Key || c.kind == K::Pad ||
                       c.kind == K::Click || c.kind == K::Drag || c.kind == K::Bot;
    if (!input) continue;
    EXPECT_TRUE(c.kind == K::Key && c.name == "enter") << "line " << c.line << " is another input";
    ++presses;
  }
  EXPECT_GT(presses, 0);

  const ScriptRun run = RunText(text, {}, 540, 960, "one_switch.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The ring walked the menu to Settings, and on to the Access tab, which the switch pressed.
  EXPECT_EQ(lines[0]["settings"]["scanModeOn"], true);
  EXPECT_TRUE(Contains(lines[0]["open"], "SettingUIManager"));
  EXPECT_EQ(lines[0]["focus"], "SettingUIManager.pageTabs[1]");
  EXPECT_EQ(lines[0]["focusShown"], true);
  // The tutorial is won: the level moved on with the stage at Win (a loss would stop it).
  const json& end = lines[1];
  EXPECT_EQ(end["stage"], "Win");
  EXPECT_EQ(end["level"], 1);
}

TEST(OneSwitch, WithoutTheScanTheRingStaysHiddenAndDoesNotMove) {
  // The same wait on a fresh save: the ring never shows and the focus stays on Play.
  const ScriptRun run = RunText("wait 3\nstate\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["focusShown"], false);
  EXPECT_EQ(lines[0]["focus"], "MainMenuUIManager.playButton");
}

}  // namespace
}  // namespace zv
