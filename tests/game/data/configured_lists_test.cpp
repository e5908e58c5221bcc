#include "game/data/configured_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

struct ListFileCase {
  const char* name;
  const char* text;  // nullptr: no file
  bool builtIn;      // the built-in list is used
  const char* logged;
  std::function<void(const std::vector<SpaceShipData>&)> check;
  friend void PrintTo(const ListFileCase& c, std::ostream* os) { *os << c.name; }
};

class ConfiguredShips : public ::testing::TestWithParam<ListFileCase> {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetEcho(true); }
  test::TempFolder assets_;
};

TEST_P(ConfiguredShips, ABrokenFileIsReportedAndTheGameStillHasItsShips) {
  const ListFileCase& c = GetParam();
  if (c.text) test::WriteFile(assets_ / "data/ships.json", c.text);
  Resources resources(assets_.path());
  const std::vector<SpaceShipData> ships = LoadConfiguredShips(resources);
  if (c.builtIn) {
    EXPECT_EQ(ships, BuiltInShips());
  }
  EXPECT_TRUE(Log::Contains(std::string("scene data data/ships") + c.logged))
      << ::testing::PrintToString(Log::Recent());
  if (c.check) c.check(ships);
}

const char* kFourShips = R"([{"index":0,"isLock":false},{"index":1},{"index":2},{"index":3}])";
const char* kLockedFirst =
    R"([{"index":0,"isLock":true,"unlockCost":50},{"index":1,"unlockCost":9},)"
    R"({"index":2},{"index":3},{"index":4,"fuelAdd":"lots"}])";

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguredShips,
    ::testing::Values(
        ListFileCase{"Missing", nullptr, true, " is missing; using the built-in list", {}},
        ListFileCase{"NotJson", "[{\"index\": 0,", true, " is unreadable (not valid JSON)", {}},
        ListFileCase{"NotAList", R"({"ships": []})", true, " is unreadable (expected an array", {}},
        ListFileCase{"WrongCount", kFourShips, true, " holds 4 entries, 5 are needed", {}},
        ListFileCase{"FirstShipLockedAndABadField", kLockedFirst, false,
                     ": entry 0 is what a new player starts with; made it unlocked and free",
                     [](const std::vector<SpaceShipData>& ships) {
                       ASSERT_EQ(ships.size(), 5u);
                       EXPECT_FALSE(ships[0].isLock);
                       EXPECT_EQ(ships[0].unlockCost, 0);
                       EXPECT_EQ(ships[1].unlockCost, 9);
                       EXPECT_EQ(ships[4].fuelAdd, 0.0f);
                       EXPECT_TRUE(Log::Contains("[4].fuelAdd: expected a number"));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfiguredColors, ComeFromTheirOwnFile) {
  Log::SetEcho(false);
  test::TempFolder assets;
  test::WriteFile(assets / "data/colors.json",
                  R"([{"index":0,"isLock":false,"unlockCost":0},{"index":1,"unlockCost":5},)"
                  R"({"index":2},{"index":3},{"index":4,"unlockCost":7}])");
  Resources resources(assets.path());
  const std::vector<ColorData> colors = LoadConfiguredColors(resources);
  ASSERT_EQ(colors.size(), 5u);
  EXPECT_EQ(colors[1], (ColorData{1, true, 5}));
  EXPECT_EQ(colors[4].unlockCost, 7);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace zv
