// GameDataManager: the three data tables shipped with the game (assets/CSV/).
//
//   CSV/LevelXP       every field an integer; field c of line r is cell (c, r) of levelXPSheet
//   CSV/GalaxyData    id, name term, description term, unlock level (text), unlock cost
//   CSV/InfoItemData  id, name term, description term, unlock level, unlock cost, rarity %
//
// Line 0 of each table is its header. Fields split at every comma, with no quoting; text fields
// are taken as they stand and numbers that do not parse read 0 (csv.h). A galaxy line with
// fewer than 5 fields or an info-item line with fewer than 6 cannot fill its record and is
// skipped with a log line naming the table and the line; an empty last line is skipped the
// same way.
#include <string>

#include "engine/core/log.h"
#include "engine/storage/csv.h"
#include "engine/storage/resources.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"

namespace zv {
namespace {

constexpr std::size_t kGalaxyFields = 5;
constexpr std::size_t kInfoItemFields = 6;

// A field as a log line shows it: without the white space around it (a carriage return
// would garble the line).
std::string Shown(const std::string& field) {
  const std::size_t first = field.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return field.substr(first, field.find_last_not_of(" \t\r") - first + 1);
}

std::string At(const char* table, int line) {
  return std::string(table) + " line " + std::to_string(line);
}

bool IsBlank(const csv::Row& row) {
  for (const std::string& f : row.fields) {
    if (f.find_first_not_of(" \t\r") != std::string::npos) return false;
  }
  return true;
}

// A numeric field; one that does not parse reads 0 and is reported, so a typo in a table is
// found at the next start rather than as a free galaxy.
std::int32_t IntField(const csv::Row& row, std::size_t index, const char* table, const char* what) {
  std::int32_t value = 0;
  if (!csv::TryParseInt(row.fields[index], &value)) {
    Log::Warning(At(table, row.line) + ": " + what + " \"" + Shown(row.fields[index]) +
                 "\" is not a whole number; reads 0");
  }
  return value;
}

float FloatField(const csv::Row& row, std::size_t index, const char* table, const char* what) {
  float value = 0.0f;
  if (!csv::TryParseFloat(row.fields[index], &value)) {
    Log::Warning(At(table, row.line) + ": " + what + " \"" + Shown(row.fields[index]) +
                 "\" is not a number; reads 0");
  }
  return value;
}

// True when the line has the fields its record needs; otherwise logs why it is skipped.
bool HasFields(const csv::Row& row, std::size_t needed, const char* table) {
  if (row.fields.size() >= needed) return true;
  if (IsBlank(row)) {
    Log::Info(At(table, row.line) + ": empty line skipped");
  } else {
    Log::Warning(At(table, row.line) + ": " + std::to_string(row.fields.size()) + " fields, " +
                 std::to_string(needed) + " needed; line skipped");
  }
  return false;
}

void WarnIfIdIsNotPosition(std::int32_t id, std::size_t position, const csv::Row& row,
                           const char* table) {
  if (id != static_cast<std::int32_t>(position)) {
    Log::Warning(At(table, row.line) + ": id " + std::to_string(id) + " is at position " +
                 std::to_string(position) + "; the game addresses entries by position");
  }
}

std::optional<std::string> LoadTable(const char* table) {
  std::optional<std::string> text = Resources::Shared().LoadText(table);
  if (!text) Log::Error(std::string("data table ") + table + " is missing");
  return text;
}

}  // namespace

void GameDataManager::LoadCSVFile() {
  ReadLevelXPTable(LoadTable(kLevelXPTable));
  // 2. A copy for designers beside the save; nothing reads it back.
  levelXPSheet.SaveCsv(StorageService::Get().folder(), kLevelXPSheetFile);
  ReadGalaxyTable(LoadTable(kGalaxyTable));
  ReadInfoItemTable(LoadTable(kInfoItemTable));
}

void GameDataManager::ReadLevelXPTable(const std::optional<std::string>& text) {
  // 1. The level-XP table: every line, whatever its length, becomes a row of the sheet.
  if (text) {
    for (const csv::Row& row : csv::ParseTable(*text)) {
      const bool blank = IsBlank(row);
      for (std::size_t c = 0; c < row.fields.size(); ++c) {
        std::int32_t value = 0;
        if (!csv::TryParseInt(row.fields[c], &value) && !blank) {
          Log::Warning(At(kLevelXPTable, row.line) + ": field " + std::to_string(c) + " \"" +
                       Shown(row.fields[c]) + "\" is not a whole number; reads 0");
        }
        levelXPSheet.SetCell(static_cast<int>(c), row.line, value);
      }
    }
  }
  // Upgrades read the row of every player level up to the top one; say so now rather than
  // when a player reaches the gap.
  for (int level = 1; level <= PlayerData::kMaxPlayerLevel; ++level) {
    if (!levelXPSheet.HasCell(1, level) || levelXPSheet.GetCell(1, level) <= 0) {
      Log::Error(std::string(kLevelXPTable) + " has no upgrade cost for player level " +
                 std::to_string(level));
      break;
    }
  }
}

void GameDataManager::ReadGalaxyTable(const std::optional<std::string>& text) {
  // 3-4. Galaxies, the first one unlocked.
  std::vector<GalaxyData> galaxies;
  if (text) {
    for (const csv::Row& row : csv::ParseTable(*text)) {
      if (!HasFields(row, kGalaxyFields, kGalaxyTable)) continue;
      GalaxyData g;
      g.id = IntField(row, 0, kGalaxyTable, "id");
      g.name = row.fields[1];
      g.description = row.fields[2];
      g.requirementText = row.fields[3];
      g.unlockCost = IntField(row, 4, kGalaxyTable, "unlock cost");
      g.thumbNail = GalaxyThumbnailPath(g.id);
      WarnIfIdIsNotPosition(g.id, galaxies.size(), row, kGalaxyTable);
      galaxies.push_back(std::move(g));
    }
  }
  galaxyTableLoaded_ = !galaxies.empty();
  if (galaxies.empty()) {
    // The sky and the collection address galaxy 0; a stand-in keeps them working this run.
    Log::Error(std::string(kGalaxyTable) + " gave no galaxy; a stand-in galaxy is used");
    GalaxyData standIn;
    standIn.thumbNail = GalaxyThumbnailPath(0);
    galaxies.push_back(std::move(standIn));
  }
  galaxies.front().isUnlock = true;
  galaxyDataList = std::move(galaxies);
}

void GameDataManager::ReadInfoItemTable(const std::optional<std::string>& text) {
  // 5. Info items.
  std::vector<InfoItemData> items;
  if (text) {
    for (const csv::Row& row : csv::ParseTable(*text)) {
      if (!HasFields(row, kInfoItemFields, kInfoItemTable)) continue;
      InfoItemData item;
      item.id = IntField(row, 0, kInfoItemTable, "id");
      item.name = row.fields[1];
      item.description = row.fields[2];
      item.unlockLevel = IntField(row, 3, kInfoItemTable, "unlock level");
      item.unlockCost = IntField(row, 4, kInfoItemTable, "unlock cost");
      item.rarityPercetage = FloatField(row, 5, kInfoItemTable, "rarity");
      item.thumbNail = InfoItemThumbnailPath(item.id);
      WarnIfIdIsNotPosition(item.id, items.size(), row, kInfoItemTable);
      items.push_back(std::move(item));
    }
  }
  infoItemTableLoaded_ = !items.empty();
  if (items.empty()) Log::Error(std::string(kInfoItemTable) + " gave no info item");
  infoItemDataList = std::move(items);
}

Spreadsheet GameDataManager::LoadCSV(std::string_view fileName) {
  // Only a plain name inside the assets folder: a path from outside must not pick the file.
  const bool plain = Resources::IsSafePath(fileName) &&
                     fileName.find('/') == std::string_view::npos && fileName != "." &&
                     fileName != "..";
  if (!plain) {
    Log::Error("LoadCSV: \"" + std::string(fileName) + "\" is not a plain file name; refused");
    return {};
  }
  std::optional<Spreadsheet> sheet =
      Spreadsheet::LoadCsv(Resources::Shared().Root() / std::string(fileName));
  if (!sheet) return {};
  for (int row = 1; row < sheet->RowCount(); ++row) {
    if (sheet->HasCell(1, row)) {
      Log::Info("LoadCSV " + std::string(fileName) + " row " + std::to_string(row) + ": " +
                std::to_string(sheet->GetCell(1, row)));
    }
  }
  return *sheet;
}

}  // namespace zv
