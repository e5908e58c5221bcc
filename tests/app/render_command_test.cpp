// `zorvane render`: a level drawn headless into a PNG of the asked size, the game's state
// reported with --json, and bad arguments refused as usage errors (exit status 2).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdl/rgba_image.h"
#include "tests/app/command_style.h"
#include "tests/app/run_program.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kZorvane = fs::path(ZV_TEST_BIN_DIR) / ".." / "zorvane";

class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kZorvane)) << "build the zorvane executable first: " << kZorvane;
  }
  test::ProgramResult Render(const std::vector<std::string>& args) {
    std::vector<std::string> all{"render"};
    all.insert(all.end(), args.begin(), args.end());
    // No display at all: the offscreen renderer needs none.
    return test::RunProgram(kZorvane, all, dir_.path(),
                            {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}});
  }
  test::TempFolder dir_;
};

TEST_F(RenderCommand, DrawsTheStartedLevelAndReportsItsState) {
  const fs::path file = dir_ / "level3.png";
  const auto r =
      Render({"--level", "3", "--frames", "90", "--seed", "4", "-o", file.string(), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const RgbaImage img = ReadPng(file);
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  const json j = json::parse(r.out);
  EXPECT_EQ(j["level"], 3);
  EXPECT_EQ(j["frames"], 90);
  EXPECT_EQ(j["state"]["level"], 3);
  EXPECT_EQ(j["state"]["stage"], "Play");
  // Ninety frames of the bot: the ship has been launched.
  EXPECT_TRUE(j["state"]["ship"].is_object());
  // The picture is more than a blank sky: some pixels are bright (planets, HUD text).
  int bright = 0;
  for (size_t i = 0; i < img.pixels.size(); i += 4)
    bright += img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2] > 600;
  EXPECT_GT(bright, 500);
}

TEST_F(RenderCommand, SameLevelAndSeedGiveTheSamePicture) {
  const fs::path a = dir_ / "a.png", b = dir_ / "b.png";
  ASSERT_EQ(
      Render({"--level", "7", "--frames", "30", "--size", "270x480", "-o", a.string()}).exitCode,
      0);
  ASSERT_EQ(
      Render({"--level", "7", "--frames", "30", "--size", "270x480", "-o", b.string()}).exitCode,
      0);
  const RgbaImage ia = ReadPng(a), ib = ReadPng(b);
  EXPECT_EQ(ia.width, 270);
  EXPECT_EQ(ia.height, 480);
  EXPECT_EQ(ia.pixels, ib.pixels);
}

TEST_F(RenderCommand, OverlaysAreDrawnOverTheSameFrame) {
  const fs::path plain = dir_ / "plain.png", over = dir_ / "over.png";
  const std::vector<std::string> frame{"--level", "27", "--seed", "3", "--size", "270x480"};
  auto args = frame;
  args.insert(args.end(), {"-o", plain.string()});
  ASSERT_EQ(Render(args).exitCode, 0);
  args = frame;
  args.insert(args.end(), {"-o", over.string(), "--overlays", "triggers,zones", "--json"});
  const auto r = Render(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(json::parse(r.out)["overlays"], "triggers, zones");
  const RgbaImage a = ReadPng(plain), b = ReadPng(over);
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  long differ = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4) differ += a.pixels[i] != b.pixels[i];
  // Outlines of every field, body and zone: a few thousand pixels, not the whole picture.
  EXPECT_GT(differ, 1000);
  EXPECT_LT(differ, static_cast<long>(a.pixels.size() / 4 / 2));
}

TEST_F(RenderCommand, AnUnwritableFileFailsWithExitOne) {
  const auto r =
      Render({"--level", "1", "-o", (dir_ / "no" / "such" / "folder" / "x.png").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot"), std::string::npos) << r.err;
}

struct BadArgs {
  const char* name;
  std::vector<std::string> args;
  friend void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.name; }
};

class RenderBadArguments : public RenderCommand, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(RenderBadArguments, AreRefusedAsUsageErrors) {
  std::vector<std::string> args = GetParam().args;
  test::ExpectUsageError(Render(args), "render");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBadArguments,
    ::testing::Values(BadArgs{"NoLevel", {"-o", "x.png"}}, BadArgs{"NoOutput", {"--level", "2"}},
                      BadArgs{"NegativeLevel", {"--level", "-1", "-o", "x.png"}},
                      BadArgs{"LevelNotANumber", {"--level", "two", "-o", "x.png"}},
                      BadArgs{"SizeTooSmall", {"--level", "2", "--size", "8x8", "-o", "x.png"}},
                      BadArgs{"SizeNotWxH", {"--level", "2", "--size", "540", "-o", "x.png"}},
                      BadArgs{"FramesNotANumber",
                              {"--level", "2", "--frames", "1e3", "-o", "x.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayCommand, BadArgumentsAreRefusedBeforeAnyWindowOpens) {
  test::TempFolder dir;
  const std::vector<std::vector<std::string>> cases{
      {"play", "--size", "huge"},
      {"play", "--seed", "-4"},
      {"play", "--lang", "xx", "--save-dir", (dir / "save").string()}};
  for (const auto& args : cases) {
    const auto r = test::RunProgram(kZorvane, args, dir.path(),
                                    {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}});
    EXPECT_EQ(r.exitCode, 2) << args[1] << ": " << r.err;
    EXPECT_FALSE(r.err.empty());
  }
}

TEST(PlayCommand, QuitsAfterTheAskedFramesWithTheStateAndTheLastFrame) {
  test::TempFolder dir;
  const fs::path state = dir / "state.json", shot = dir / "shot.png";
  // SDL's dummy video driver opens a window nobody sees: enough to run the real loop. A wide
  // window keeps the game's 9:16 screen between bars.
  const auto r = test::RunProgram(
      kZorvane,
      {"play", "--frames", "5", "--software", "--size", "800x600", "--save-dir",
       (dir / "save").string(), "--state-file", state.string(), "--screenshot", shot.string()},
      dir.path(), {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = json::parse(test::ReadFile(state));
  EXPECT_EQ(j["frame"], 5);
  EXPECT_EQ(j["stage"], "Stop");  // the main menu is still up
  const RgbaImage img = ReadPng(shot);
  EXPECT_EQ(img.width, 338);
  EXPECT_EQ(img.height, 600);
  long sum = 0;
  for (size_t i = 0; i < img.pixels.size(); i += 4)
    sum += img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2];
  EXPECT_GT(sum, 0) << "the captured frame is black";
}

// `zorvane` is `zorvane play`: play's options work without the command word. The start is
// quiet: the diagnostics go to zorvane.log, and to the terminal only with --verbose. The sound
// driver is left to choose, so on a machine without a sound card the audio library's probing
// ("ALSA lib ...") is tried too, and must not reach the terminal either.
TEST(PlayCommand, OptionsWithoutTheCommandWordStartTheGameQuietly) {
  const std::map<std::string, std::string> env{
      {"DISPLAY", ""}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", ""}};
  for (const std::vector<std::string>& first :
       {std::vector<std::string>{"--seed", "3"}, {"--fullscreen"}}) {
    test::TempFolder dir;
    std::vector<std::string> args = first;
    args.insert(args.end(), {"--frames", "2", "--software", "--save-dir", (dir / "save").string()});
    const auto r = test::RunProgram(kZorvane, args, dir.path(), env);
    ASSERT_EQ(r.exitCode, 0) << first[0] << ": " << r.err;
    EXPECT_EQ(r.err, "") << first[0];
    EXPECT_NE(test::ReadFile(dir / "save" / "zorvane.log"), "");
  }
  test::TempFolder dir;
  const auto verbose = test::RunProgram(
      kZorvane,
      {"play", "--verbose", "--frames", "2", "--software", "--save-dir", (dir / "save").string()},
      dir.path(), env);
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_NE(verbose.err, "");
}

}  // namespace
}  // namespace zv
