// The data tables' reading rules, through GameDataManager::LoadCSVFile on tables written to a
// temporary assets folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/game_data_manager.h"
#include "tests/game/data/data_fixture.h"

namespace zv::test {
namespace {

constexpr const char* kGalaxyHeader = "Id,Name,Description,UnlockLevel,UnlockCost\n";
constexpr const char* kItemHeader = "Id,Name,Description,UnlockLevel,UnlockCost,Rarity\n";

// One set of table texts with what must come of it. The check sees the loaded manager, and the
// logged lines cover what the lists alone cannot show, such as why a row was skipped.
struct TableCase {
  const char* name;
  std::string levelXP;  // empty: the small 20-level table
  std::string galaxies;
  std::string items;
  std::function<void(const GameDataManager&)> check;
  std::vector<std::string> logged;  // log lines that must appear
  friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the engine and folder fixture with the case parameter, so each case gets its own engine
// and its own temporary tables.
class LoadCSVFile : public DataTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(LoadCSVFile, BuildsTheSheetAndTheListsByTheTableRules) {
  const TableCase& c = GetParam();
  // The tables have to be in place before LoadCSVFile runs. Cases about galaxies or info items
  // leave the level text empty and get the 20-level table, so an unrelated sheet does not distract
  // from them.
  UseTables(c.levelXP.empty() ? SmallLevelXPTable() : c.levelXP, c.galaxies, c.items);
  GameDataManager* data = GameDataManager::instance();  // scene not started: nothing loaded yet
  // Called directly, without StartGame, so the checks see the lists as built from the tables, with
  // no stored list taking part.
  data->LoadCSVFile();
  c.check(*data);
  for (const std::string& line : c.logged) {
    EXPECT_TRUE(Log::Contains(line)) << "missing log line: " << line << "\n"
                                     << ::testing::PrintToString(Log::Recent());
  }
}

// Smallest valid tables, one row each, for the cases that are about another table.
const std::string kOneGalaxy = std::string(kGalaxyHeader) + "0,G0,D0,0,0";
const std::string kOneItem = std::string(kItemHeader) + "0,I0,D0,5,50,100";

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadCSVFile,
    ::testing::Values(
        TableCase{"LevelXPFieldsBecomeCellsByColumnAndLine",
                  "Level,XP,Speed\n1,40,5\n2,60,16\n3,120,7\n4,150,38",
                  kOneGalaxy,
                  kOneItem,
                  [](const GameDataManager& d) {
                    // Cells are addressed as column, then row. Column 1 of row 3 is 120, from the
                    // line "3,120,7".
                    const Spreadsheet& s = d.levelXPSheet;
                    EXPECT_EQ(s.GetCell(0, 3), 3);
                    EXPECT_EQ(s.GetCell(1, 3), 120);
                    EXPECT_EQ(s.GetCell(2, 3), 7);
                    EXPECT_FALSE(s.HasCell(0, 0));  // the header row stays empty
                    // Four data lines give five rows, because the header's row is counted although
                    // no cell is stored for it.
                    EXPECT_EQ(s.RowCount(), 5);
                  },
                  {}},
        TableCase{"LevelXPAcceptsCarriageReturnsSpacesAndAnyLength",
                  "Level,XP,Speed\r\n1, 40 ,5\r\n2,60\r\n3,x,9,11\r\n",
                  kOneGalaxy,
                  kOneItem,
                  [](const GameDataManager& d) {
                    const Spreadsheet& s = d.levelXPSheet;
                    // The spaces around 40 and the carriage return after 5 are ignored when the
                    // numbers are read.
                    EXPECT_EQ(s.GetCell(1, 1), 40);
                    EXPECT_EQ(s.GetCell(2, 1), 5);
                    EXPECT_EQ(s.ColumnCount(2), 2);
                    EXPECT_EQ(s.GetCell(1, 3), 0);  // "x" reads 0
                    // The fourth field lies beyond the header's columns and is still stored. The
                    // unreadable cost in the same row becomes 0, which is also reported as a
                    // missing upgrade cost for level 3.
                    EXPECT_EQ(s.GetCell(3, 3), 11);
                  },
                  {"CSV/LevelXP line 3: field 1 \"x\" is not a whole number",
                   "CSV/LevelXP has no upgrade cost for player level 3"}},
        TableCase{"GalaxyLineFillsItsRecord",
                  "",
                  std::string(kGalaxyHeader) + "0,G0,D0,0,0\n1,G1,D1,5,150\n" +
                      "2,Galaxy_2_Name,Galaxy_2_Desc,10,300",
                  kOneItem,
                  [](const GameDataManager& d) {
                    ASSERT_EQ(d.galaxyDataList.size(), 3u);
                    const GalaxyData& g = d.galaxyDataList[2];
                    EXPECT_EQ(g.id, 2);
                    EXPECT_EQ(g.name, "Galaxy_2_Name");
                    EXPECT_EQ(g.description, "Galaxy_2_Desc");
                    // The unlock level stays a text for galaxies, so a value like "level 3" is
                    // accepted here; info items read the same column as a number.
                    EXPECT_EQ(g.requirementText, "10");
                    EXPECT_EQ(g.unlockCost, 300);
                    // The table has no thumbnail column; the loader makes the path itself, ending
                    // it with the galaxy's number.
                    EXPECT_EQ(g.thumbNail, "Sprites/Galaxy2");
                    EXPECT_FALSE(g.isUnlock);
                    EXPECT_FALSE(g.isRead);
                  },
                  {}},
        TableCase{"FirstGalaxyIsUnlockedAndTextIsTakenAsItStands",
                  "",
                  std::string(kGalaxyHeader) + "0, Spaced Name ,,level 3,abc\r\n1,G1,D1,5,150",
                  kOneItem,
                  [](const GameDataManager& d) {
                    ASSERT_EQ(d.galaxyDataList.size(), 2u);
                    const GalaxyData& g = d.galaxyDataList[0];
                    // The row sets nothing about locking. The first galaxy is opened by the
                    // loader, and the second stays locked.
                    EXPECT_TRUE(g.isUnlock);
                    EXPECT_FALSE(d.galaxyDataList[1].isUnlock);
                    // Text fields keep their spaces and may be empty, unlike the number fields,
                    // which are trimmed before they are read.
                    EXPECT_EQ(g.name, " Spaced Name ");
                    EXPECT_EQ(g.description, "");
                    EXPECT_EQ(g.requirementText, "level 3");
                    EXPECT_EQ(g.unlockCost, 0);  // not the default 100
                  },
                  {"CSV/GalaxyData line 1: unlock cost \"abc\" is not a whole number"}},
        TableCase{"ShortGalaxyLinesAndTheEmptyLastLineAreSkipped",
                  "",
                  std::string(kGalaxyHeader) + "0,G0,D0,0,0\n1,G1,D1,5\n2,G2,D2,10,300,extra\n",
                  kOneItem,
                  [](const GameDataManager& d) {
                    // Four lines follow the header: one complete, one with 4 fields, one with 6
                    // and an empty one after the last line break. Extra fields are ignored and
                    // missing ones drop the line, so two galaxies remain.
                    ASSERT_EQ(d.galaxyDataList.size(), 2u);
                    // Skipping a line moves the later ones up: id 2 now sits at position 1. The id
                    // is kept as written, and the mismatch is only logged.
                    EXPECT_EQ(d.galaxyDataList[1].id, 2);
                    EXPECT_EQ(d.galaxyDataList[1].unlockCost, 300);
                  },
                  {"CSV/GalaxyData line 2: 4 fields, 5 needed; line skipped",
                   "CSV/GalaxyData line 4: empty line skipped",
                   "CSV/GalaxyData line 3: id 2 is at position 1"}},
        TableCase{"InfoItemLineFillsItsRecord",
                  "",
                  kOneGalaxy,
                  std::string(kItemHeader) + "0,I0,D0,5,50,100\n1,InfoItem_1_Name,D1,12,220,12.5",
                  [](const GameDataManager& d) {
                    ASSERT_EQ(d.infoItemDataList.size(), 2u);
                    const InfoItemData& i = d.infoItemDataList[1];
                    EXPECT_EQ(i.id, 1);
                    EXPECT_EQ(i.name, "InfoItem_1_Name");
                    EXPECT_EQ(i.description, "D1");
                    EXPECT_EQ(i.unlockLevel, 12);
                    EXPECT_EQ(i.unlockCost, 220);
                    // Rarity may have a fraction. 12.5 has an exact float value, so a plain
                    // equality check is enough.
                    EXPECT_EQ(i.rarityPercetage, 12.5f);
                    EXPECT_EQ(i.thumbNail, "Sprites/InfoItem1");
                    EXPECT_FALSE(i.isUnlock);
                    EXPECT_FALSE(d.infoItemDataList[0].isUnlock);  // only galaxy 0 starts open
                  },
                  {}},
        TableCase{"InfoItemRarityThatIsNotANumberReadsZero",
                  "",
                  kOneGalaxy,
                  std::string(kItemHeader) + "0,I0,D0,5,50,rare\r\n1,I1,D1,6,60, 7.5 \r",
                  [](const GameDataManager& d) {
                    ASSERT_EQ(d.infoItemDataList.size(), 2u);
                    EXPECT_EQ(d.infoItemDataList[0].rarityPercetage, 0.0f);
                    // Spaces and the carriage return around 7.5 are dropped before reading, while
                    // the word "rare" in the line before gives 0 and a log line without losing the
                    // item.
                    EXPECT_EQ(d.infoItemDataList[1].rarityPercetage, 7.5f);
                  },
                  {"CSV/InfoItemData line 1: rarity \"rare\" is not a number"}},
        TableCase{"ShortInfoItemLinesAreSkipped",
                  "",
                  kOneGalaxy,
                  std::string(kItemHeader) + "0,I0,D0,5,50\n1,I1,D1,6,60,50\n",
                  [](const GameDataManager& d) {
                    // Five fields are enough for a galaxy but one short for an info item, so only
                    // the second line survives.
                    ASSERT_EQ(d.infoItemDataList.size(), 1u);
                    EXPECT_EQ(d.infoItemDataList[0].id, 1);
                  },
                  {"CSV/InfoItemData line 1: 5 fields, 6 needed; line skipped",
                   "CSV/InfoItemData line 3: empty line skipped"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DataTables : public DataTest {};

TEST_F(DataTables, TheSheetIsCopiedToTheSaveFolderAtEveryStart) {
  UseSmallTables();
  // Old content in the copy must be replaced, not kept because the file already exists.
  WriteFile(save_ / GameDataManager::kLevelXPSheetFile, "stale");
  GameDataManager* data = GameDataManager::instance();
  data->LoadCSVFile();
  EXPECT_EQ(ReadFile(save_ / GameDataManager::kLevelXPSheetFile), data->levelXPSheet.ToCsv());
  // Row 20 is player level 20, since the header takes row 0, and its upgrade cost in the small
  // table is 20 * 10 = 200.
  EXPECT_EQ(data->levelXPSheet.GetCell(1, 20), 200);
}

TEST_F(DataTables, LoadCSVReadsOnlyPlainFileNamesOfTheAssetsFolder) {
  UseSmallTables();
  WriteFile(assets_ / "Extra.csv", "Level,XP\n1,40\n2,65");
  // This file really exists, with a cost of 999, so the empty result below comes from refusing the
  // name and not from a file that could not be found.
  WriteFile(save_ / "Outside.csv", "Level,XP\n1,999");
  GameDataManager* data = GameDataManager::instance();
  const Spreadsheet sheet = data->LoadCSV("Extra.csv");
  EXPECT_EQ(sheet.GetCell(1, 2), 65);
  EXPECT_TRUE(Log::Contains("LoadCSV Extra.csv row 2: 65"));
  const std::string outside = "../" + save_.path().filename().string() + "/Outside.csv";
  // Three refused forms: a path that climbs out through the parent folder, a file inside the
  // assets folder but below a subfolder, and the bare parent name. The sheet comes back with no
  // rows, and the log names the text that was passed.
  for (const std::string& name : {outside, std::string("CSV/LevelXP.csv"), std::string("..")}) {
    EXPECT_EQ(data->LoadCSV(name).RowCount(), 0) << name;
    EXPECT_TRUE(Log::Contains("LoadCSV: \"" + name + "\" is not a plain file name")) << name;
  }
}

}  // namespace
}  // namespace zv::test
