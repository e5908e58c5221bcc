/*
 * Checks how analytics events become JSON lines in a file of the save folder. Event needs a
 * running engine and appends one line per call. Line only formats, taking the time as text, and
 * AppendTo writes to a given path, so formatting and write failures can be tested without an
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/storage/storage_service.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using nlohmann::json;

// getline drops the line ends, and a final newline does not add an empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Analytics, EventsAreAppendedAsJsonLinesInTheSaveFolder) {
  Log::SetEcho(false);
  test::TempFolder folder;
  Engine engine;
  // Events go to the folder set here, so this must come before the first one.
  StorageService::Get().SetFolder(folder.path());

  ASSERT_TRUE(Analytics::Event("LevelWin", {{"CurrentLevel", 12},
                                            {"PlayerLevel", 3},
                                            {"Coins", 250},
                                            {"PlayeTimesInSecond", 301.7f},
                                            {"GalaxiesFound", 2},
                                            {"HighestCombos", 9}}));
  ASSERT_TRUE(Analytics::Event("Quit"));
  Log::SetEcho(true);

  const std::vector<std::string> lines = Lines(test::ReadFile(folder / Analytics::kFileName));
  ASSERT_EQ(lines.size(), 2u);
  const json first = json::parse(lines[0]);
  EXPECT_EQ(first["event"], "LevelWin");
  // The time varies from run to run, so its length is compared, not its value.
  EXPECT_EQ(first["time"].get<std::string>().size(), std::string("2026-12-23T10:15:00Z").size());
  // The values keep the game's order, and a float keeps the figure the game had.
  EXPECT_NE(lines[0].find(R"("params":{"CurrentLevel":12,"PlayerLevel":3,"Coins":250,)"
                          R"("PlayeTimesInSecond":301.7,"GalaxiesFound":2,"HighestCombos":9})"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(json::parse(lines[1])["params"], json::object());
}

TEST(Analytics, ValuesOfEveryKindAreWritten) {
  const std::string line = Analytics::Line("t", "E",
                                           {{"i", std::int64_t{1} << 40},
                                            {"d", 0.25},
                                            {"b", true},
                                            {"s", "x\"y"},
                                            {"nan", std::nanf("")}});
  EXPECT_EQ(json::parse(line)["params"],
            json::parse(R"({"i":1099511627776,"d":0.25,"b":true,"s":"x\"y","nan":null})"));
}

TEST(Analytics, AnUnwritableFileDropsTheEventWithALogLine) {
  Log::SetEcho(false);
  Log::ClearRecent();
  test::TempFolder folder;
  // The parent folder does not exist and is not created, so the write fails.
  EXPECT_FALSE(Analytics::AppendTo(folder / "missing" / "analytics.log", "LevelWin", {}));
  EXPECT_TRUE(Log::Contains("event \"LevelWin\" dropped"));
  EXPECT_FALSE(Analytics::Event("LevelWin"));  // no engine running
  Log::SetEcho(true);
}

}  // namespace
}  // namespace zv
