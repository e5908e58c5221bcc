/*
 * Checks a sparse integer grid addressed as (column, row): how it grows, what reading outside it
 * does, and how it is saved to and loaded from CSV. The fixture fills a sheet with uneven rows,
 * and the tests use the gaps to tell an empty row from a row holding zeros. The file tests write
 * into a temporary folder and compare exact bytes before loading the text back.
 */
#include "engine/storage/spreadsheet.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class SpreadsheetTest : public ::testing::Test {
 protected:
  // Clearing the recent log here means a later Log::Contains can only match a message from the
  // same test. The cells set below give row lengths 0, 2, 0 and 3.
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    sheet_.SetCell(0, 3, 3);
    sheet_.SetCell(1, 3, 120);
    sheet_.SetCell(2, 3, 7);
    sheet_.SetCell(1, 1, 10);
  }
  void TearDown() override { Log::SetEcho(true); }

  Spreadsheet sheet_;
};

TEST_F(SpreadsheetTest, SettingACellGrowsTheSheet) {
  EXPECT_EQ(sheet_.RowCount(), 4);
  EXPECT_EQ(sheet_.ColumnCount(), 3);
  EXPECT_EQ(sheet_.GetCell(1, 3), 120);
  EXPECT_EQ(sheet_.GetCell(2, 3), 7);
  EXPECT_EQ(sheet_.ColumnCount(0), 0);  // row 0 stays empty
  EXPECT_EQ(sheet_.ColumnCount(1), 2);
  EXPECT_EQ(sheet_.GetCell(0, 1), 0);  // inside a row, cells never set read 0
  sheet_.SetCell(1, 3, -5);
  EXPECT_EQ(sheet_.GetCell(1, 3), -5);
}

struct Cell {
  int column;
  int row;
};

class SpreadsheetOutside : public SpreadsheetTest, public ::testing::WithParamInterface<Cell> {};

TEST_P(SpreadsheetOutside, ReadingThrowsAnOutOfRangeNamingTheCell) {
  const Cell cell = GetParam();
  EXPECT_FALSE(sheet_.HasCell(cell.column, cell.row));
  try {
    (void)sheet_.GetCell(cell.column, cell.row);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    const std::string want =
        "(column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row) + ")";
    EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << e.what();
    const auto* specific = dynamic_cast<const CellOutOfRange*>(&e);
    ASSERT_NE(specific, nullptr);
    EXPECT_EQ(specific->column(), cell.column);
    EXPECT_EQ(specific->row(), cell.row);
  }
}

// Each pair misses in its own way: {0, 0} lies in an empty row, {1, 4} is one row too far, {3, 3}
// is one column past the longest row, and {2, 1} has a column that row 3 reaches but row 1 does
// not. Bounds are therefore per row, not per sheet.
INSTANTIATE_TEST_SUITE_P(Cells, SpreadsheetOutside,
                         ::testing::Values(Cell{0, 0}, Cell{1, 4}, Cell{3, 3}, Cell{2, 1},
                                           Cell{0, 21}, Cell{-1, 3}, Cell{1, -1}));

TEST_F(SpreadsheetTest, MisuseOfSetCellIsLoggedAndIgnored) {
  const Spreadsheet before = sheet_;
  sheet_.SetCell(-1, 0, 1);
  sheet_.SetCell(0, Spreadsheet::kMaxIndex + 1, 1);
  EXPECT_EQ(sheet_, before);
  EXPECT_TRUE(Log::Contains("ignored a cell set"));
}

TEST_F(SpreadsheetTest, SavesAsCommaSeparatedTextThatReadsBackEqual) {
  TempFolder dir;
  ASSERT_TRUE(sheet_.SaveCsv(dir / "saves", "LevelXPSheet.csv"));
  // Rows are joined by line breaks with none after the last, so the empty rows 0 and 2 show up
  // only as bare breaks. Cell (0, 1) was never set and is written as 0.
  EXPECT_EQ(ReadFile(dir / "saves/LevelXPSheet.csv"), "\n0,10\n\n3,120,7");
  std::optional<Spreadsheet> back = Spreadsheet::LoadCsv(dir / "saves/LevelXPSheet.csv");
  ASSERT_TRUE(back);
  // The empty row 2 comes back as one 0 cell (an empty line is one empty field); once it
  // holds that cell the sheet reads back equal.
  EXPECT_EQ(back->ColumnCount(2), 1);
  sheet_.SetCell(0, 2, 0);
  EXPECT_EQ(*back, sheet_);

  // Written again at the next start: replaced whole, no temporary file left behind.
  Spreadsheet smaller;
  smaller.SetCell(0, 1, 9);
  ASSERT_TRUE(smaller.SaveCsv(dir / "saves", "LevelXPSheet.csv"));
  EXPECT_EQ(ReadFile(dir / "saves/LevelXPSheet.csv"), "\n9");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "saves")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(SpreadsheetTest, SaveFailuresKeepTheEarlierFile) {
  TempFolder dir;
  ASSERT_TRUE(sheet_.SaveCsv(dir.path(), "LevelXPSheet.csv"));
  const std::string before = ReadFile(dir / "LevelXPSheet.csv");
  // An empty name, a name with a folder part, an absolute path and a parent reference are all
  // refused before the file from the first save is touched.
  for (const char* name : {"", "../LevelXPSheet.csv", "sub/LevelXPSheet.csv", "/tmp/x.csv", ".."}) {
    Log::ClearRecent();
    EXPECT_FALSE(Spreadsheet().SaveCsv(dir.path(), name)) << name;
    EXPECT_TRUE(Log::Contains("not a plain file name")) << name;
  }
  // A regular file stands where the folder would have to be, so this save fails on the file system
  // and not on the name.
  WriteFile(dir / "blocker", "a file, not a folder");
  EXPECT_FALSE(sheet_.SaveCsv(dir / "blocker", "LevelXPSheet.csv"));
  EXPECT_TRUE(Log::Contains("could not save"));
  EXPECT_EQ(ReadFile(dir / "LevelXPSheet.csv"), before);
  EXPECT_EQ(Spreadsheet::LoadCsv(dir / "missing.csv"), std::nullopt);
}

}  // namespace
}  // namespace zv
