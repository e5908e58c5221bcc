/*
 * Checks how records and lists of records turn into JSON text and back through ToJsonText and
 * FromJsonText. Typed tests run the same round trip and the same unusable texts over each listed
 * type, with input from Sample<T>; the other tests pin stored names and tolerant reads.
 * FromJsonText returns false and leaves its target alone when the top level can't be used;
 * otherwise it returns true, gives unreadable fields their defaults and reports them in the
 * problem list.
 */
#include "game/data/record_json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zv {
namespace {

// Samples in which every stored field differs from its default, so a field that is not
// written or not read back breaks the round trip.
PlayerData SamplePlayer() {
  PlayerData p;
  p.totalXP = 1234;
  p.currentXP = 56;
  p.remainXP = 789;
  p.currentCoins = 12;
  p.coins = 3456;
  p.playerlevels = 7;
  p.power = 9;
  p.playerColorType = PlayerColorType::Yellow;
  p.currentSpaceShipIndex = 3;
  p.highestCombo = 17;
  p.skyboxesIndexList = {0, 2, 1};
  p.currentSkyboxIndex = 2;
  // Neither this value nor the 0.1f below is exact in binary, so the written text needs enough
  // digits to bring back the same float.
  p.totalPlayTime = 3601.37f;
  p.boostTimes = 44;
  p.visitedPlanets = 321;
  p.spaceShipBoostAdd = 2;
  p.spaceShipStabilityAdd = 12.5f;
  p.spaceShipFuelAdd = 0.1f;
  return p;
}
SettingData SampleSettings() {
  return {false, false, false, false};
}
ColorData SampleColor() {
  return {3, false, 400};
}
SpaceShipData SampleShip() {
  return {4, false, 1500, 2, 20.25f, -3.5f};
}
// The quotes and the character outside ASCII check that text is escaped and encoded without loss.
GalaxyData SampleGalaxy() {
  return {7,   "Galaxy_7_Name", "Galaxy_7_Desc \"quoted\" ☄", "Sprites/Galaxy7", true, true, 1100,
          "44"};
}
InfoItemData SampleItem() {
  return {21, "InfoItem_21_Name", "", "Sprites/InfoItem21", true, true, 400, 55, 12.5f};
}

// Declared without a body, so a type added to RecordTypes without a sample stops at compile time.
template <class T>
struct Sample;
template <>
struct Sample<PlayerData> {
  static PlayerData Make() { return SamplePlayer(); }
};
template <>
struct Sample<SettingData> {
  static SettingData Make() { return SampleSettings(); }
};
template <>
struct Sample<ColorData> {
  static ColorData Make() { return SampleColor(); }
};
template <>
struct Sample<SpaceShipData> {
  static SpaceShipData Make() { return SampleShip(); }
};
template <>
struct Sample<GalaxyData> {
  static GalaxyData Make() { return SampleGalaxy(); }
};
template <>
struct Sample<InfoItemData> {
  static InfoItemData Make() { return SampleItem(); }
};
template <class E>
struct Sample<std::vector<E>> {
  // Default entries on both sides of the sample show that a list keeps its length and order and
  // that one entry's values don't leak into the next.
  static std::vector<E> Make() { return {E(), Sample<E>::Make(), E()}; }
};

template <class T>
class RecordRoundTrip : public ::testing::Test {};

using RecordTypes =
    ::testing::Types<PlayerData, SettingData, ColorData, SpaceShipData, GalaxyData, InfoItemData,
                     std::vector<ColorData>, std::vector<SpaceShipData>, std::vector<GalaxyData>,
                     std::vector<InfoItemData>>;
TYPED_TEST_SUITE(RecordRoundTrip, RecordTypes);

TYPED_TEST(RecordRoundTrip, ReadingWhatWasWrittenGivesAnEqualRecord) {
  const TypeParam sample = Sample<TypeParam>::Make();
  ASSERT_NE(sample, TypeParam());  // the sample must be worth comparing
  TypeParam read;
  std::vector<std::string> problems;
  ASSERT_TRUE(FromJsonText(ToJsonText(sample), read, &problems));
  EXPECT_EQ(read, sample);
  EXPECT_TRUE(problems.empty());
}

TYPED_TEST(RecordRoundTrip, UnusableTextLeavesTheRecordUntouched) {
  const TypeParam sample = Sample<TypeParam>::Make();
  // A top level of the other kind: an array for a record, an object for a list.
  const bool isList = ToJsonText(sample).front() == '[';
  for (const char* text : {"{\"coins\": 3", "", "42", "\"text\"", isList ? "{}" : "[]"}) {
    // Starts from the sample, not from a default record, so a reader that cleared its target
    // before failing would be caught.
    TypeParam read = sample;
    std::vector<std::string> problems;
    EXPECT_FALSE(FromJsonText(text, read, &problems)) << text;
    EXPECT_EQ(read, sample) << text;
    EXPECT_FALSE(problems.empty()) << text;
  }
}

// These keys are the storage format: after a change to one, data written earlier would hold an
// unknown field and its value would fall back to the default. The colour is stored as its number,
// 3 for Yellow.
TEST(RecordJson, PlayerRecordIsStoredUnderItsFieldNames) {
  const nlohmann::json j = nlohmann::json::parse(ToJsonText(SamplePlayer()));
  EXPECT_EQ(j.at("playerlevels"), 7);
  EXPECT_EQ(j.at("playerColorType"), 3);
  EXPECT_EQ(j.at("skyboxesIndexList"), nlohmann::json::array({0, 2, 1}));
  EXPECT_FALSE(j.contains("upgradeXP"));  // caches are not stored
  EXPECT_FALSE(j.contains("canBeUpgrade"));
  EXPECT_EQ(nlohmann::json::parse(ToJsonText(SampleSettings())).count("viberationOn"), 1u);
  EXPECT_EQ(nlohmann::json::parse(ToJsonText(SampleItem())).count("rarityPercetage"), 1u);
}

// Forgiving reads of a player record: which fields keep their defaults and which complain.
struct LenientCase {
  const char* name;
  const char* text;
  std::function<void(PlayerData&)> expected;  // applied to a default record
  std::vector<const char*> problemsAbout;     // each must appear in one problem line
  friend void PrintTo(const LenientCase& c, std::ostream* os) { *os << c.name; }
};

class LenientPlayerRead : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientPlayerRead, KeepsDefaultsForWhatCannotBeRead) {
  const LenientCase& c = GetParam();
  // The target starts filled while the expectation starts from a default record, so a field that
  // is absent or unreadable must be reset and not keep its old value.
  PlayerData read = SamplePlayer();
  std::vector<std::string> problems;
  ASSERT_TRUE(FromJsonText(c.text, read, &problems));
  PlayerData expected;
  c.expected(expected);
  EXPECT_EQ(read, expected);
  // Stops here on a count mismatch, since the loop indexes both lists together. Problems must also
  // come in the order listed.
  ASSERT_EQ(problems.size(), c.problemsAbout.size()) << ::testing::PrintToString(problems);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_NE(problems[i].find(c.problemsAbout[i]), std::string::npos) << problems[i];
  }
}

// A number must fit its field: 1.5 isn't cut down to 1, and 4294967296, which is 2 to the power
// 32, isn't wrapped to 0. A whole 12 is fine in a decimal field. A refusal stays with its own
// field, so boostTimes still reads as -3 beside the bad totalXP.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientPlayerRead,
    ::testing::Values(
        LenientCase{"EmptyObjectIsANewRecord", "{}", [](PlayerData&) {}, {}},
        LenientCase{"UnknownFieldsAreIgnored",
                    R"({"coins": 5, "nextSeasonPass": {"tier": 3}, "playerlevels": 2})",
                    [](PlayerData& p) {
                      p.coins = 5;
                      p.playerlevels = 2;
                    },
                    {}},
        LenientCase{"TextWhereANumberBelongs",
                    R"({"coins": "120", "playerlevels": 4})",
                    [](PlayerData& p) { p.playerlevels = 4; },
                    {"coins: expected an integer"}},
        LenientCase{
            "FractionInAnIntegerField", R"({"remainXP": 1.5})", [](PlayerData&) {}, {"remainXP"}},
        LenientCase{"IntegerBeyond32Bits",
                    R"({"totalXP": 4294967296, "boostTimes": -3})",
                    [](PlayerData& p) { p.boostTimes = -3; },
                    {"totalXP"}},
        LenientCase{"WholeNumberInADecimalField",
                    R"({"totalPlayTime": 12})",
                    [](PlayerData& p) { p.totalPlayTime = 12.0f; },
                    {}},
        LenientCase{"ColourOutsideTheEnumeration",
                    R"({"playerColorType": 5, "currentSpaceShipIndex": 1})",
                    [](PlayerData& p) { p.currentSpaceShipIndex = 1; },
                    {"playerColorType"}},
        LenientCase{"NullField", R"({"coins": null})", [](PlayerData&) {}, {"coins"}},
        LenientCase{"BadEntryOfTheGalaxyListIsDropped",
                    R"({"skyboxesIndexList": [0, "2", 3]})",
                    [](PlayerData& p) {
                      // The bad entry is removed, so 3 moves from position 2 to 1, while the
                      // problem names the position in the text.
                      p.skyboxesIndexList = {0, 3};
                    },
                    {"skyboxesIndexList[1]"}},
        LenientCase{"GalaxyListThatIsNotAList",
                    R"({"skyboxesIndexList": 3})",
                    [](PlayerData&) {},
                    {"skyboxesIndexList"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 0 isn't taken as false, nor is "no": both fields keep true and give one problem each. The
// field missing from the text also stays true but isn't reported.
TEST(RecordJson, SettingsTakeOnlyTrueOrFalse) {
  SettingData read;
  std::vector<std::string> problems;
  ASSERT_TRUE(
      FromJsonText(R"({"musicOn": 0, "soundOn": false, "viberationOn": "no"})", read, &problems));
  EXPECT_EQ(read, (SettingData{true, false, true, true}));
  EXPECT_EQ(problems.size(), 2u);
}

// Unlike the plain numbers of skyboxesIndexList, records keep their place: dropping the 7 would
// shift the entry with id 2 to position 1.
TEST(RecordJson, ListEntryThatIsNotARecordKeepsItsPositionWithDefaults) {
  std::vector<GalaxyData> read;
  std::vector<std::string> problems;
  ASSERT_TRUE(FromJsonText(
      R"([{"id": 0, "isUnlock": true}, 7, {"id": 2, "unlockCost": "300", "name": "G2"}])", read,
      &problems));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_TRUE(read[0].isUnlock);
  EXPECT_EQ(read[1], GalaxyData());
  EXPECT_EQ(read[2].id, 2);
  EXPECT_EQ(read[2].name, "G2");
  EXPECT_EQ(read[2].unlockCost, 100);  // the record default, not 0
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("[1]"), std::string::npos);
  EXPECT_NE(problems[1].find("[2].unlockCost"), std::string::npos);
}

}  // namespace
}  // namespace zv
