/*
 * Runs the ship and colour list loaders on files written to a temporary assets folder. The ship
 * cases go through one parameterized test: it writes the case's text, loads the list, then checks
 * the log line and either the fallback to the built-in list or the corrected entries. A file that
 * is missing, malformed or of the wrong length gives the built-in list as a whole, while a locked
 * first ship is repaired in place. The colour test shows that the second loader reads its own
 * file.
 */
#include "game/data/configured_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/data/scene_data.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

struct ListFileCase {
  const char* name;
  const char* text;  // nullptr: no file
  bool builtIn;      // the built-in list is used
  const char* logged;
  // May be left empty, as the fallback cases do, because the test calls it only when it holds a
  // function.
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
  // A null text writes no file at all, which is how the missing-file case differs from a file with
  // bad content.
  if (c.text) test::WriteFile(assets_ / "data/ships.json", c.text);
  Resources resources(assets_.path());
  const std::vector<SpaceShipData> ships = LoadConfiguredShips(resources);
  if (c.builtIn) {
    EXPECT_EQ(ships, ShippedSceneData<ShipTable>(kShipListResource).list);
  }
  // The logged text is appended directly to the path, so each case supplies its own separator: a
  // space before "is missing", or a colon with the line number, as in "data/ships.json:1: expected
  // a list".
  EXPECT_TRUE(Log::Contains(std::string("data/ships.json") + c.logged))
      << ::testing::PrintToString(Log::Recent());
  if (c.check) c.check(ships);
}

// Four entries where five are required, so the count is what gets this list rejected, although
// three of them also lack fields.
const char* kFourShips = R"([{"index":0,"isLock":false},{"index":1},{"index":2},{"index":3}])";
// Builds one complete ship object by turning the arguments into text: ZV_SHIP(1, true, 9) gives
// index 1, isLock true, unlockCost 9 and zero for the three bonuses.
#define ZV_SHIP(i, lock, cost)                                      \
  R"({"index":)" #i R"(,"isLock":)" #lock R"(,"unlockCost":)" #cost \
  R"(,"boostAdd":0,"speedAdd":0,"fuelAdd":0})"
// Holds two oddities at once: entry 0 is locked at a cost of 50, and the entry at position 4 calls
// itself index 7. Neither makes the loader drop the list.
const char* kLockedFirst = "[" ZV_SHIP(0, true, 50) "," ZV_SHIP(1, true, 9) "," ZV_SHIP(
    2, true, 1) "," ZV_SHIP(3, true, 1) "," ZV_SHIP(7, true, 1) "]";
// The first four ships are valid; only fuelAdd of the last one is a text, which the message
// locates as [4].fuelAdd.
const char* kBadField = "[" ZV_SHIP(0, false, 0) "," ZV_SHIP(1, true, 9) "," ZV_SHIP(2, true, 1) ","
    ZV_SHIP(3, true, 1) "," R"({"index":4,"isLock":true,"unlockCost":1,"boostAdd":0,"speedAdd":0,"fuelAdd":"lots"}])";
#undef ZV_SHIP

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguredShips,
    ::testing::Values(
        ListFileCase{"Missing", nullptr, true, " is missing; the shipped values are used", {}},
        ListFileCase{"NotJson", "[{\"index\": 0,", true, ":1: expected a key in quotes", {}},
        ListFileCase{
            "NotAList", R"({"ships": []})", true, ":1: expected a list, found an object", {}},
        ListFileCase{"WrongCount",
                     kFourShips,
                     true,
                     ":1: expected a list of exactly 5 entries, found 4",
                     {}},
        // A bad field rejects the whole file: no ship keeps half its values.
        ListFileCase{
            "ABadField", kBadField, true, ":1: [4].fuelAdd: expected a number, found a text", {}},
        ListFileCase{"FirstShipLockedAndAMisnumberedEntry", kLockedFirst, false,
                     ": entry 0 is what a new player starts with; made it unlocked and free",
                     [](const std::vector<SpaceShipData>& ships) {
                       ASSERT_EQ(ships.size(), 5u);
                       EXPECT_FALSE(ships[0].isLock);
                       EXPECT_EQ(ships[0].unlockCost, 0);
                       // Entry 1 keeps its cost of 9, so the repair of entry 0 from 50 to 0 does
                       // not reach the other ships.
                       EXPECT_EQ(ships[1].unlockCost, 9);
                       EXPECT_TRUE(Log::Contains("data/ships.json: entry 4 has index 7"));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfiguredColors, ComeFromTheirOwnFile) {
  Log::SetEcho(false);
  test::TempFolder assets;
  test::WriteFile(
      assets / "data/colors.json",
      R"([{"index":0,"isLock":false,"unlockCost":0},{"index":1,"isLock":true,"unlockCost":5},)"
      R"({"index":2,"isLock":true,"unlockCost":1},{"index":3,"isLock":true,"unlockCost":1},)"
      R"({"index":4,"isLock":true,"unlockCost":7}])");
  Resources resources(assets.path());
  const std::vector<ColorData> colors = LoadConfiguredColors(resources);
  ASSERT_EQ(colors.size(), 5u);
  // Cost 5 here and 7 for the last entry are the values written above, so they show which file was
  // read.
  EXPECT_EQ(colors[1], (ColorData{1, true, 5}));
  EXPECT_EQ(colors[4].unlockCost, 7);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace zv
