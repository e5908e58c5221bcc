// The data shipped in assets/: the three tables, the colour and ship lists and the texts of
// the galaxy and info-item terms. These are what players get, so they must load cleanly and
// keep the promises the game relies on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/storage/csv.h"
#include "game/data/configured_lists.h"
#include "game/data/game_data_manager.h"
#include "game/player/player_data.h"
#include "tests/game/data/data_fixture.h"

namespace zv::test {
namespace {

class ShippedData : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    data_ = StartGame();
  }
  // Texts of assets/Localization/data_terms.csv by key: {en, de}.
  std::map<std::string, std::pair<std::string, std::string>> Terms() {
    std::map<std::string, std::pair<std::string, std::string>> terms;
    const std::optional<std::string> text = Resources::Shared().LoadText("Localization/data_terms");
    EXPECT_TRUE(text.has_value());
    if (!text) return terms;
    EXPECT_EQ(csv::SplitLines(*text).front(), "Key,en,de");
    for (const csv::Row& row : csv::ParseTable(*text)) {
      if (row.fields.size() == 1 && row.fields[0].empty()) continue;  // the closing line feed
      EXPECT_EQ(row.fields.size(), 3u) << "data_terms line " << row.line;
      if (row.fields.size() != 3) continue;
      EXPECT_TRUE(terms.emplace(row.fields[0], std::pair(row.fields[1], row.fields[2])).second)
          << "key given twice: " << row.fields[0];
    }
    return terms;
  }
  void ExpectTranslated(const std::string& key,
                        const std::map<std::string, std::pair<std::string, std::string>>& terms) {
    auto it = terms.find(key);
    ASSERT_NE(it, terms.end()) << "no texts for " << key;
    EXPECT_FALSE(it->second.first.empty()) << key;
    EXPECT_FALSE(it->second.second.empty()) << key;
  }

  GameDataManager* data_ = nullptr;
};

TEST_F(ShippedData, LoadsWithoutAWarning) {
  for (const std::string& line : Log::Recent()) {
    EXPECT_EQ(line.rfind("warning:", 0), std::string::npos) << line;
    EXPECT_EQ(line.rfind("error:", 0), std::string::npos) << line;
  }
}

TEST_F(ShippedData, LevelTableCoversEveryPlayerLevelWithRisingCostsAndAGentleClimb) {
  const Spreadsheet& sheet = data_->levelXPSheet;
  int previousCost = 0;
  int previousMargin = -1;
  for (int level = 1; level <= PlayerData::kMaxPlayerLevel; ++level) {
    SCOPED_TRACE("player level " + std::to_string(level));
    ASSERT_TRUE(sheet.HasCell(2, level));
    EXPECT_GT(sheet.GetCell(1, level), previousCost);
    previousCost = sheet.GetCell(1, level);
    if (level == 1) continue;  // level 1 plays at a fixed speed-add of 5
    // Planets speed up by the base minus the stability a level brings: it must stay small and
    // never fall, so each player level is a little harder than the one before.
    const int margin = sheet.GetCell(2, level) - (level - 1) * 10;
    EXPECT_GE(margin, previousMargin);
    EXPECT_GE(margin, 0);
    EXPECT_LE(margin, 30);
    previousMargin = margin;
  }
}

TEST_F(ShippedData, GalaxiesUnlockFromTheStartToAboutLevelSixty) {
  const auto& galaxies = data_->galaxyDataList;
  ASSERT_GE(galaxies.size(), 8u);
  const auto terms = Terms();
  int previousLevel = -1;
  for (std::size_t i = 0; i < galaxies.size(); ++i) {
    SCOPED_TRACE("galaxy " + std::to_string(i));
    const GalaxyData& g = galaxies[i];
    EXPECT_EQ(g.id, static_cast<int>(i));
    std::int32_t level = -1;
    ASSERT_TRUE(csv::TryParseInt(g.requirementText, &level));
    EXPECT_GT(level, previousLevel);
    previousLevel = level;
    if (i > 0) {
      EXPECT_GT(g.unlockCost, 0);
    }
    ExpectTranslated(g.name, terms);
    ExpectTranslated(g.description, terms);
  }
  // A zone start changes the sky at random among at least two unlocked galaxies.
  EXPECT_LE(csv::ParseInt(galaxies[1].requirementText), 5);
  EXPECT_GE(previousLevel, 50);
}

TEST_F(ShippedData, InfoItemsCanFirstBeFoundAtLevelFive) {
  const auto& items = data_->infoItemDataList;
  ASSERT_GE(items.size(), 20u);
  const auto terms = Terms();
  bool sureFindAtFive = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("info item " + std::to_string(i));
    const InfoItemData& item = items[i];
    EXPECT_EQ(item.id, static_cast<int>(i));
    EXPECT_GT(item.rarityPercetage, 0.0f);
    EXPECT_LE(item.rarityPercetage, 100.0f);
    EXPECT_GT(item.unlockCost, 0);
    sureFindAtFive |= item.unlockLevel <= 5 && item.rarityPercetage == 100.0f;
    ExpectTranslated(item.name, terms);
    ExpectTranslated(item.description, terms);
  }
  // Level 5 always carries an info item when one qualifies; make sure one does.
  EXPECT_TRUE(sureFindAtFive);
}

TEST_F(ShippedData, ColourAndShipListsStartFreeAndPriceTheRest) {
  Log::ClearRecent();
  const std::vector<ColorData> colors = LoadConfiguredColors();
  const std::vector<SpaceShipData> ships = LoadConfiguredShips();
  EXPECT_FALSE(Log::Contains("scene data")) << ::testing::PrintToString(Log::Recent());
  ASSERT_EQ(colors.size(), static_cast<std::size_t>(kCarouselPages));
  ASSERT_EQ(ships.size(), static_cast<std::size_t>(kCarouselPages));
  EXPECT_EQ(ships[0], (SpaceShipData{0, false, 0, 0, 0.0f, 0.0f}));
  EXPECT_EQ(colors[0], (ColorData{0, false, 0}));
  for (int i = 1; i < kCarouselPages; ++i) {
    EXPECT_TRUE(colors[i].isLock && colors[i].unlockCost > colors[i - 1].unlockCost) << i;
    EXPECT_TRUE(ships[i].isLock && ships[i].unlockCost > ships[i - 1].unlockCost) << i;
    // A dearer ship gives more in all, a point of power weighing ten percentage points.
    EXPECT_GT(ships[i].boostAdd * 10 + ships[i].speedAdd + ships[i].fuelAdd,
              ships[i - 1].boostAdd * 10 + ships[i - 1].speedAdd + ships[i - 1].fuelAdd)
        << i;
  }
}

}  // namespace
}  // namespace zv::test
