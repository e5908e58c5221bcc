// The designers' view driven through its controller, without a window: the keys' actions, the
// pace (step, run, slow motion), level and seed changes, the forecast from the ship, and the
// live reload of an edited data folder.
#include "sim/level_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/data/scene_data.h"
#include "game/level/level_scene_data.h"
#include "game/player/player_manager.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

struct KeyCase {
  const char* key;
  ViewAction action;
};

TEST(ViewKeys, NameTheirActions) {
  // The last two rows are the fallback: an unbound key and an empty name must both give None, so a
  // stray key press does nothing.
  for (const KeyCase& c :
       {KeyCase{"Space", ViewAction::RunPause}, KeyCase{".", ViewAction::Step},
        KeyCase{"M", ViewAction::SlowMotion}, KeyCase{"N", ViewAction::NextLevel},
        KeyCase{"P", ViewAction::PreviousLevel}, KeyCase{"R", ViewAction::NewSeed},
        KeyCase{"K", ViewAction::Shot}, KeyCase{"4", ViewAction::ToggleForecast},
        KeyCase{"Return", ViewAction::Launch}, KeyCase{"Escape", ViewAction::Quit},
        KeyCase{"Q", ViewAction::None}, KeyCase{"", ViewAction::None}}) {
    EXPECT_EQ(ActionOfKey(c.key), c.action) << c.key;
  }
}

// gtest builds a new fixture for every test, so each viewer works in its own empty folder. The
// viewer is a local of the test body and is gone before the fixture removes that folder.
class LevelViewerTest : public ::testing::Test {
 protected:
  LevelViewerOptions Options(std::int32_t level) {
    LevelViewerOptions o;
    // The seed is fixed at 5 so levels repeat from run to run; the seed test relies on it when it
    // expects 6 after one NewSeed.
    o.level = level;
    o.seed = 5;
    o.width = 270;
    o.height = 480;
    o.workFolder = work.path();
    return o;
  }
  static std::vector<glm::vec2> FieldCentres(const LevelViewer& v) {
    std::vector<glm::vec2> out;
    for (const OverlayCircle& c : v.Overlay().circles) {
      // rfind with position 0 can only match at the start, which makes this a prefix test.
      if (c.label.rfind("field ", 0) == 0) out.push_back(c.centre);
    }
    return out;
  }
  test::TempFolder work;
};

TEST_F(LevelViewerTest, StepsRunsAndSlowsDown) {
  LevelViewer v(Options(3));
  ASSERT_TRUE(v.Start()) << v.error();
  ASSERT_TRUE(v.running());
  v.Tick();
  EXPECT_EQ(v.frames(), 1);
  EXPECT_DOUBLE_EQ(v.gameSeconds(), LevelViewer::kFrameSeconds);

  v.Handle(ViewAction::RunPause);
  // Taken before the paused ticks, so the difference checked below covers them too: two idle ticks
  // add nothing and the step adds one frame.
  const double before = Time::time();
  v.Tick();
  v.Tick();
  EXPECT_EQ(v.frames(), 1) << "paused: nothing runs";
  v.Handle(ViewAction::Step);
  // Two ticks follow a single Step. The first uses the step up and the second must find the viewer
  // paused again, so the count goes from 1 to 2 and not to 3.
  v.Tick();
  v.Tick();
  EXPECT_EQ(v.frames(), 2) << "a step runs exactly one frame";
  EXPECT_NEAR(Time::time() - before, LevelViewer::kFrameSeconds, 1e-6);

  v.Handle(ViewAction::SlowMotion);
  // The step left the viewer paused, so this press resumes it, now in slow motion.
  v.Handle(ViewAction::RunPause);
  const double slowFrom = v.gameSeconds();
  // Slow motion shortens the time a frame adds, not the number of frames: the count goes from 2 to
  // 6, while game time grows by 4 quarter frames, one kFrameSeconds.
  for (int i = 0; i < 4; ++i) v.Tick();
  EXPECT_EQ(v.frames(), 6);
  EXPECT_NEAR(v.gameSeconds() - slowFrom, LevelViewer::kFrameSeconds, 1e-6)
      << "four slow frames make one";
  v.Handle(ViewAction::Step);
  EXPECT_FALSE(v.running()) << "a step pauses";
}

TEST_F(LevelViewerTest, ChangesLevelAndSeedAndComesBackToTheSameLevel) {
  LevelViewer v(Options(1));
  ASSERT_TRUE(v.Start()) << v.error();
  // The overlay's JSON text stands for the whole level, so one string comparison later shows
  // whether the rebuilt level is the same.
  const std::string first = LevelOverlayJson(v.Overlay());
  // The generation rises by one with a rebuild. It is checked beside the level number because a
  // refused change could still rebuild the same level unnoticed.
  const int generation = v.generation();
  v.Handle(ViewAction::PreviousLevel);
  EXPECT_EQ(v.level(), 1) << "no level below the first";
  EXPECT_EQ(v.generation(), generation) << "nothing rebuilt";

  v.Handle(ViewAction::NextLevel);
  EXPECT_EQ(v.level(), 2);
  EXPECT_EQ(v.generation(), generation + 1);
  EXPECT_GT(FieldCentres(v).size(), 3u) << "level 2 has more planets";
  v.Handle(ViewAction::PreviousLevel);
  EXPECT_EQ(v.level(), 1);
  EXPECT_EQ(LevelOverlayJson(v.Overlay()), first) << "the same level and seed, the same level";

  const std::vector<glm::vec2> before = FieldCentres(v);
  v.Handle(ViewAction::NewSeed);
  EXPECT_EQ(v.seed(), 6u);
  EXPECT_EQ(v.level(), 1);
  EXPECT_NE(FieldCentres(v), before);
}

TEST_F(LevelViewerTest, OverlayKeysSwitchLayersAndTheLegendSaysSo) {
  LevelViewer v(Options(1));
  ASSERT_TRUE(v.Start()) << v.error();
  // Starts from the default layers and clears them all, so any circle seen after the next toggle
  // comes from the triggers layer alone.
  v.Handle(ViewAction::AllOverlays);
  EXPECT_TRUE(v.overlays().Empty());
  EXPECT_TRUE(v.Overlay().circles.empty());
  v.Handle(ViewAction::ToggleTriggers);
  EXPECT_FALSE(v.Overlay().circles.empty());
  const std::vector<std::string> legend = v.LegendLines();
  // The searched text holds one layer that is on and one that is off, so both marks are checked.
  EXPECT_TRUE(std::any_of(legend.begin(), legend.end(), [](const std::string& l) {
    return l.find("1[x] triggers  2[ ] orbits") != std::string::npos;
  }));
  v.Handle(ViewAction::Legend);
  EXPECT_TRUE(v.LegendLines().empty());
  v.Handle(ViewAction::Shot);
  EXPECT_TRUE(v.TakeShot());
  EXPECT_FALSE(v.TakeShot()) << "one shot per press";
}

TEST_F(LevelViewerTest, TheForecastStartsAtTheOrbitingShip) {
  LevelViewer v(Options(3));
  ASSERT_TRUE(v.Start()) << v.error();
  v.Handle(ViewAction::Launch);  // off the start, up into the first planet's field
  const PlayerManager* player = PlayerManager::instance();
  ASSERT_NE(player, nullptr);
  // The limit of 300 frames makes a ship that never reaches a field fail at the assertion below
  // instead of hanging the test.
  for (int f = 0; f < 300 && !player->inGravityEffect; ++f) v.Tick();
  ASSERT_TRUE(player->inGravityEffect);
  v.Tick();
  // Kept in a local because `forecast` is an iterator into its lines and is used until the end of
  // the test.
  const LevelOverlay o = v.Overlay();
  const auto forecast = std::find_if(o.lines.begin(), o.lines.end(), [](const OverlayPolyline& l) {
    return l.layer == OverlayLayer::Forecast;
  });
  ASSERT_NE(forecast, o.lines.end());
  ASSERT_GE(forecast->points.size(), 2u);
  EXPECT_NEAR(glm::distance(forecast->points.front(), glm::vec2(player->transform().position())),
              0.0f, 1e-4f);
  EXPECT_FALSE(forecast->label.empty());
}

class LevelViewerReloadTest : public LevelViewerTest {
 protected:
  // The shipped level data with every ordinary planet's field at `radius`.
  static std::string Level(float radius) {
    LevelSceneData d = ShippedSceneData<LevelSceneData>(kLevelSceneResource);
    // Every template gets the same radius, so the radius of field 0 tells which edit is loaded,
    // whichever template the generator picked for that planet.
    for (PlanetTemplateData& p : d.planets) p.fieldRadius = radius;
    return WriteSceneData(d);
  }
  // Writes the file with a modification time unlike any before it, so the poll sees it even
  // within the file system's clock step.
  void Edit(const std::string& text) {
    const fs::path file = data / "level.json";
    test::WriteFile(file, text);
    // The offset grows with every edit: the first is stamped one second ahead of the clock, the
    // second two, so two edits in the same instant still differ by a second.
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++edits_));
  }
  float Field0Radius(const LevelViewer& v) {
    for (const OverlayCircle& c : v.Overlay().circles) {
      if (c.label == "field 0") return c.radius;
    }
    // No real field has a negative radius, so a missing field 0 fails the comparison.
    return -1.0f;
  }
  test::TempFolder dataFolder;
  // Initialised from dataFolder, so it must stay declared after it.
  fs::path data = dataFolder.path();
  int edits_ = 0;
};

// Each good edit uses a radius of its own (1.5, 1.8, 1.6), so a stale value can't pass for a new
// one.
TEST_F(LevelViewerReloadTest, GoodEditsRebuildBrokenOnesKeepTheLastGoodValues) {
  Edit(Level(1.5f));
  LevelViewerOptions o = Options(2);
  o.dataFolder = data;
  LevelViewer v(o);
  ASSERT_TRUE(v.Start()) << v.error();
  EXPECT_FLOAT_EQ(Field0Radius(v), 1.5f);
  double now = 0.0;
  v.Poll(now);
  // Moves the clock on before polling, so every call comes one full poll interval after the last.
  const auto poll = [&] { v.Poll(now += LevelViewer::kPollSeconds); };

  Edit(Level(1.8f));
  poll();
  EXPECT_FLOAT_EQ(Field0Radius(v), 1.8f) << "a good edit takes";
  const int generation = v.generation();

  Edit("{ \"generator\": ");
  poll();
  EXPECT_EQ(v.generation(), generation) << "a broken edit rebuilds nothing";
  EXPECT_FLOAT_EQ(Field0Radius(v), 1.8f);
  ASSERT_FALSE(v.messages().empty());
  EXPECT_NE(v.messages()[0].find("data/level.json"), std::string::npos) << v.messages()[0];
  const std::vector<std::string> legend = v.LegendLines();
  EXPECT_EQ(legend.back(), "data: " + v.messages().back());
  // Going to level 3 and back rebuilds twice while the file on disk is still broken, so the values
  // must come from memory.
  v.Handle(ViewAction::NextLevel);
  v.Handle(ViewAction::PreviousLevel);
  EXPECT_FLOAT_EQ(Field0Radius(v), 1.8f) << "a rebuild meanwhile keeps the last good values";

  fs::remove(data / "level.json");
  poll();
  EXPECT_FLOAT_EQ(Field0Radius(v), 1.8f) << "a deleted file keeps its values";
  EXPECT_NE(v.messages().back().find("was removed"), std::string::npos);

  Edit(Level(1.6f));
  poll();
  EXPECT_FLOAT_EQ(Field0Radius(v), 1.6f);
  // A good edit also clears the messages left by the broken and the removed file.
  EXPECT_TRUE(v.messages().empty());
}

}  // namespace
}  // namespace zv
