// `zorvane view`: the overlay of the first frame as JSON (no window), a broken data file
// reported while the last good values are shown, and the real window loop saving a frame.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/data/scene_data.h"
#include "game/level/level_scene_data.h"
#include "platform/sdl/rgba_image.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts the built program's view command and checks what a user gets back: JSON describing the
// overlay, or a saved picture. The fixture supplies the command word, a temporary folder and dummy
// video and sound drivers, so no screen is needed. The JSON tests parse the overlay's labelled
// shapes and its messages, and the last test reads the PNG back and counts pixels.
const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

class ViewCommand : public ::testing::Test {
 protected:
  test::ProgramResult View(std::vector<std::string> args) {
    args.insert(args.begin(), "view");
    return test::RunProgram(kZorvane, args, dir.path(),
                            {{"DISPLAY", ""},
                             {"SDL_VIDEODRIVER", "dummy"},
                             {"SDL_AUDIODRIVER", "dummy"},
                             {"TMPDIR", dir.path().string()}});
  }
  // Googletest builds a new fixture for each test, so data files and pictures from one test are
  // not seen by another.
  test::TempFolder dir;
};

TEST_F(ViewCommand, JsonGivesTheFirstFramesOverlayOfTheLayersAsked) {
  const auto r = View({"--level", "27", "--seed", "3", "--overlays", "zones,deadzone", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = json::parse(r.out);
  EXPECT_EQ(j["level"], 27);
  // The argument has no space after the comma but the report does, so this is the program's own
  // list of layers and not an echo.
  EXPECT_EQ(j["overlays"], "zones, deadzone");
  // Neither layer asked for draws circles; a circle here would mean that another layer was drawn
  // too.
  EXPECT_TRUE(j["overlay"]["circles"].empty());
  std::set<std::string> labels;
  // A set, because a feature may have several rectangles and only its presence counts.
  for (const json& rect : j["overlay"]["rects"]) labels.insert(rect["label"].get<std::string>());
  for (const char* feature : {"power-up", "meteor", "lightning", "diamond", "moving", "bouncy",
                              "reward zone", "portal", "info item", "dead zone"}) {
    EXPECT_TRUE(labels.contains(feature)) << feature;
  }
  EXPECT_EQ(j["messages"], json::array());
}

TEST_F(ViewCommand, ABrokenDataFileIsReportedAndTheShippedValuesStay) {
  // The JSON stops after the colon, so it cannot be parsed.
  test::WriteFile(dir / "data" / "level.json", "{ \"generator\": ");
  const auto r = View({"--level", "2", "--data", (dir / "data").string(), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = json::parse(r.out);
  ASSERT_FALSE(j["messages"].empty());
  EXPECT_NE(j["messages"][0].get<std::string>().find("data/level.json"), std::string::npos);
  std::set<float> radii;
  for (const json& c : j["overlay"]["circles"]) {
    // rfind with position 0 tests for a prefix, so only labels starting with "field " count.
    if (c["label"].get<std::string>().rfind("field ", 0) == 0)
      radii.insert(c["radius"].get<float>());
  }
  // The expected radii are read from the shipped resource, so retuning the level data does not
  // break this test.
  const LevelSceneData shipped = ShippedSceneData<LevelSceneData>(kLevelSceneResource);
  for (float r : radii) {
    EXPECT_TRUE(r == shipped.planets[0].fieldRadius || r == shipped.planets[1].fieldRadius ||
                r == shipped.planets[2].fieldRadius || r == shipped.powerUp.fieldRadius ||
                r == shipped.endingArea.planet.fieldRadius)
        << r;
  }
}

TEST_F(ViewCommand, TheWindowSavesTheAskedFrameWithItsLegend) {
  const fs::path shot = dir / "view.png";
  // The frame count makes the window loop end by itself.
  const auto r = View({"--level", "4", "--size", "270x480", "--software", "--frames", "3",
                       "--screenshot", shot.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const RgbaImage img = ReadPng(shot);
  // These must hold before the pixel loop, which reads the corner up to x 129 and y 39.
  ASSERT_EQ(img.width, 270);
  ASSERT_EQ(img.height, 480);
  // The legend's light text on its dark band, in the upper-left corner.
  int light = 0;
  for (int y = 0; y < 40; ++y) {
    // Each pixel adds 0 or 1, so more than 50 of the 5200 have to be light, about one in a
    // hundred.
    for (int x = 0; x < 130; ++x) light += img.Get(x, y).r > 0.8f && img.Get(x, y).b > 0.8f;
  }
  EXPECT_GT(light, 50);
}

}  // namespace
}  // namespace zv
