// GameDataManager: owns every record the game keeps from one run of the app to the next, and
// the data tables.
//
// At creation (Awake) it loads each record from the save store (StorageService's store of the
// current engine), builds the data tables and creates what is not stored yet; when first
// started (Start) it hands the player record to the player manager and the level number to the
// level generator. Afterwards other parts of the game call one Save... operation per record at
// fixed points of the flow; nothing is saved on a timer or when the app loses focus.
//
// Save-store keys, one value each, every save replacing the whole value:
//   "SavePlayerDataKey"     PlayerData          missing: a new record; nothing written yet
//   "CurrentLevel"          int32, next level   missing: level 0; nothing written yet
//   "SaveColorDatakey"      list of ColorData   missing: the configured list, written at once
//   "SaveSpaceShipDatakey"  list of SpaceShipData     the same
//   "SaveGalaxyDatakey"     list of GalaxyData  missing: the list built from the galaxy table,
//                                               written at once
//   "SaveInfoItemDatakey"   list of InfoItemData      the same with the info-item table
//   "SaveSettingDatakey"    SettingData         missing: a new record; nothing written yet
//   "SaveDailyDataKey"      DailyRecord         missing: no daily played; nothing written yet
// A stored list, once there, is the list: later rows of the tables do not reach it. Only the
// thumbnails are not trusted: they are set again from each entry's position after loading.
//
// A stored value that cannot be read whole (see record_json.h: wrong shape, or fields that
// kept their defaults) is logged, and its text is copied under "<key>.rejected" before anything
// can overwrite it, so nothing the player earned is lost without a trace.
//
// Records are shared by reference: the player record through std::shared_ptr (the player
// manager's `playerStatus`), the lists and settings as members reached through `instance()`.
// The lists are filled at creation and never resized afterwards, so references into them (and
// `currentGalaxyData`) stay valid. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/spreadsheet.h"
#include "game/core/singleton.h"
#include "game/data/daily_record.h"
#include "game/data/saved_records.h"
#include "game/player/player_data.h"

namespace zv {

class SaveStore;

class GameDataManager : public Singleton<GameDataManager> {
  ZV_COMPONENT(GameDataManager)

 public:
  static constexpr const char* SAVEPLAYERDATAKEY = "SavePlayerDataKey";
  static constexpr const char* SAVELEVELDATAKEY = "CurrentLevel";
  static constexpr const char* SAVECOLORDATAKEY = "SaveColorDatakey";
  static constexpr const char* SAVESPACESHIPDATAKEY = "SaveSpaceShipDatakey";
  static constexpr const char* SAVEGALAXYDATAKEY = "SaveGalaxyDatakey";
  static constexpr const char* SAVEINFOITEMDATAKEY = "SaveInfoItemDatakey";
  static constexpr const char* SAVESETTINGDATAKEY = "SaveSettingDatakey";
  static constexpr const char* SAVEDAILYDATAKEY = "SaveDailyDataKey";

  // Resource paths of the data tables and the file name of the level-XP copy written to the
  // save folder at every start (nothing reads it back; it is there for designers).
  static constexpr const char* kLevelXPTable = "CSV/LevelXP";
  static constexpr const char* kGalaxyTable = "CSV/GalaxyData";
  static constexpr const char* kInfoItemTable = "CSV/InfoItemData";
  static constexpr const char* kLevelXPSheetFile = "LevelXPSheet.csv";

  // Where an unreadable stored value of `key` is kept: "<key>.rejected".
  static std::string RejectedKey(std::string_view key);

  GameDataManager() = default;
  GameDataManager(const GameDataManager& other);
  GameDataManager& operator=(const GameDataManager&) = delete;

  void Awake() override;  // LoadAllData
  void Start() override;  // hands the player record and the level number over

  // --- loading (at creation) ---
  void LoadAllData();
  void LoadPlayerData();
  void LoadLevelData();
  void LoadColorData();
  void LoadSettingData();
  void LoadSpaceShipData();
  void LoadGalaxyData();
  void LoadInfoItemData();
  void LoadDailyData();
  // Builds levelXPSheet and fresh galaxy and info-item lists from the data tables, and writes
  // the sheet to the save folder as kLevelXPSheetFile (data_tables.cpp).
  void LoadCSVFile();
  // The steps of LoadCSVFile on a table's text already read (nullopt: the table is missing):
  // the first sets levelXPSheet's cells, the others replace galaxyDataList / infoItemDataList;
  // each logs what it skips. Nothing is read from or written to disk.
  void ReadLevelXPTable(const std::optional<std::string>& text);
  void ReadGalaxyTable(const std::optional<std::string>& text);
  void ReadInfoItemTable(const std::optional<std::string>& text);
  // A level-XP style sheet read from `fileName` in the assets folder, with column 1 of every
  // row from row 1 on written to the log; a developer aid, not used at start-up. `fileName`
  // must be a plain file name ("LevelXP.csv"): anything that could leave the assets folder
  // is refused with a log line and gives an empty sheet.
  Spreadsheet LoadCSV(std::string_view fileName);

  // --- save points ---
  // Stores the player manager's record (not `playerData`: under the test override the two
  // differ, and the record in play is the one to keep).
  void SavePlayerData();
  // Stores the level generator's current level; does nothing in the test manager's test mode.
  void SaveLevelData();
  // The save point of a won level: the current level (as SaveLevelData) and the player's record
  // (as SavePlayerData) in one transaction, one sync, kept whole or not at all.
  void SaveLevelAndPlayerData();
  void SaveColorData();
  void SaveSpaceShipData();
  void SaveGalaxyData();
  void SaveInfoItemData();
  void SaveSettingData();
  // The tutorial is what is being played: it is on and no coded level (a code, the daily) is in
  // play in its place.
  static bool TutorialInPlay();
  // The daily levels' days and best times; saved when a daily run ends.
  void SaveDailyData();

  // --- the records (owned here) ---
  std::shared_ptr<PlayerData> playerData = std::make_shared<PlayerData>();
  std::int32_t currentGameLevel = 0;
  SettingData settingData;
  DailyRecord dailyRecord;
  // Scene data: the colours and ships on sale, one per carousel page. Left empty by the scene,
  // they are read from assets/data/ (configured_lists.h) when loading; replaced by the stored
  // lists when those exist.
  std::vector<ColorData> colorDataList;
  std::vector<SpaceShipData> spaceShipDataList;
  std::vector<GalaxyData> galaxyDataList;
  std::vector<InfoItemData> infoItemDataList;
  // Column 1 of row L: XP to rise from player level L; column 2: base speed-add percentage of
  // player level L. Row 0 is the table's header and stays empty. Never saved under a key.
  Spreadsheet levelXPSheet;
  // The galaxy of the sky shown now: an entry of galaxyDataList, set by the galaxy logic.
  // Not saved.
  GalaxyData* currentGalaxyData = nullptr;

 private:
  // Shared by the four list loads: replaces `list` with the stored one when `key` holds a
  // usable list, otherwise stores `list` as it is (unless `writeWhenMissing` is false).
  // Returns true when the stored list was taken.
  template <class T>
  bool LoadList(const char* key, std::vector<T>& list, bool writeWhenMissing);
  template <class T>
  void SaveValue(const char* key, const T& value);
  void KeepRejected(std::string_view key, const std::string& text,
                    const std::vector<std::string>& problems);

  // False when a data table was missing or unusable, so its (empty or stand-in) list is kept
  // in memory only and never overwrites what a later start with the table could store.
  bool galaxyTableLoaded_ = false;
  bool infoItemTableLoaded_ = false;
};

}  // namespace zv
