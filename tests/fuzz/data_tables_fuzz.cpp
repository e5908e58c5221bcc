// The data tables (assets/CSV) as any text: the comma-separated reader of engine/storage/csv.h,
// the level-XP sheet built from it and the game's three table readers (data_tables.cpp).
//
// Checks, besides "never crashes": the lines and fields split back into the text they came
// from; a number field reads the same through every entry point; the level-XP sheet holds a
// cell for every field of every data line; the galaxy and info-item lists hold one entry per
// line that has the fields they need, the first galaxy unlocked.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/csv.h"
#include "engine/storage/spreadsheet.h"
#include "game/data/game_data_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace zv::fuzz {
namespace {

void CheckSplit(std::string_view text) {
  std::string joined;
  const std::vector<std::string_view> lines = csv::SplitLines(text);
  Check(!lines.empty(), "SplitLines gave no line");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += '\n';
    std::string line;
    const std::vector<std::string_view> fields = csv::SplitFields(lines[i]);
    Check(!fields.empty(), "SplitFields gave no field");
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (f) line += ',';
      line += fields[f];
      std::int32_t asInt = 0;
      const bool isInt = csv::TryParseInt(fields[f], &asInt);
      Check(csv::ParseInt(fields[f]) == (isInt ? asInt : 0), "ParseInt and TryParseInt differ");
      float asFloat = 0.0f;
      const bool isFloat = csv::TryParseFloat(fields[f], &asFloat);
      Check(!isFloat || std::isfinite(asFloat), "TryParseFloat accepted a non-finite number");
      const float parsed = csv::ParseFloat(fields[f]);
      Check(parsed == (isFloat ? asFloat : 0.0f), "ParseFloat and TryParseFloat differ");
    }
    Check(line == lines[i], "the fields do not join back into their line");
    joined += line;
  }
  Check(joined == text, "the lines do not join back into the text");

  const std::vector<csv::Row> rows = csv::ParseTable(text);
  Check(rows.size() + 1 == lines.size(), "ParseTable lost or added a line");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Check(rows[r].line == static_cast<int>(r) + 1, "a row has the wrong line number");
    Check(rows[r].Text(rows[r].fields.size()).empty(), "a field past the end is not empty");
  }
}

void CheckTables(std::string_view text) {
  const std::string table(text);
  const std::vector<csv::Row> rows = csv::ParseTable(table);

  GameDataManager data;
  data.ReadLevelXPTable(table);
  for (const csv::Row& row : rows) {
    if (row.line > Spreadsheet::kMaxIndex) break;
    for (std::size_t c = 0; c < row.fields.size() && c <= Spreadsheet::kMaxIndex; ++c) {
      Check(data.levelXPSheet.HasCell(static_cast<int>(c), row.line), "a level-XP cell is missing");
      Check(data.levelXPSheet.GetCell(static_cast<int>(c), row.line) == row.Int(c),
            "a level-XP cell does not hold its field");
    }
  }
  Check(Spreadsheet::FromCsv(table) == data.levelXPSheet, "FromCsv and the level-XP reader differ");

  std::size_t galaxyLines = 0, itemLines = 0;
  for (const csv::Row& row : rows) {
    galaxyLines += row.fields.size() >= 5;
    itemLines += row.fields.size() >= 6;
  }
  data.ReadGalaxyTable(table);
  Check(data.galaxyDataList.size() == (galaxyLines ? galaxyLines : 1),
        "the galaxy list does not hold one entry per usable line");
  Check(data.galaxyDataList.front().isUnlock, "the first galaxy is locked");
  data.ReadInfoItemTable(table);
  Check(data.infoItemDataList.size() == itemLines,
        "the info-item list does not hold one entry per usable line");
  data.ReadGalaxyTable(std::nullopt);
  Check(data.galaxyDataList.size() == 1, "a missing galaxy table gives no stand-in");
}

}  // namespace
}  // namespace zv::fuzz

namespace zv::fuzz {
namespace {
void CheckAll(std::string_view text) {
  CheckSplit(text);
  CheckTables(text);
}
}  // namespace
}  // namespace zv::fuzz

ZV_FUZZ_TEXT_HARNESS(zv::fuzz::CheckAll)
