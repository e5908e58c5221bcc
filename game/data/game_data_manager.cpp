#include "game/data/game_data_manager.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/storage_service.h"
#include "game/core/test_manager.h"
#include "game/data/configured_lists.h"
#include "game/data/record_json.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"

namespace zv {
namespace {

SaveStore& Store() {
  return StorageService::Get().store();
}

std::string Describe(const std::vector<std::string>& problems) {
  constexpr std::size_t kShown = 4;
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
    if (i) text += "; ";
    text += problems[i];
  }
  if (problems.size() > kShown) {
    text += "; and " + std::to_string(problems.size() - kShown) + " more";
  }
  return text;
}

// The stored level number: a JSON integer in 32 bits, not negative (levels count from 0).
bool ReadLevel(const std::string& text, std::int32_t* level, std::string* why) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_number_integer()) {
    *why = std::string("expected an integer, found ") + j.type_name();
    return false;
  }
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const bool tooLarge = j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t{kMax};
  const std::int64_t n = tooLarge ? kMax + 1 : j.get<std::int64_t>();
  if (n < 0 || n > kMax) {
    *why = "level " + j.dump() + " is out of range";
    return false;
  }
  *level = static_cast<std::int32_t>(n);
  return true;
}

// Loads one stored record of type T under `key` into `out`; false when the key is missing
// or its value unusable (then `out` is untouched).
template <class T>
bool LoadRecord(const char* key, T& out, std::string* text, std::vector<std::string>* problems) {
  std::optional<std::string> stored = Store().Load(key);
  if (!stored) return false;
  *text = std::move(*stored);
  return FromJsonText(*text, out, problems);
}

}  // namespace

std::string GameDataManager::RejectedKey(std::string_view key) {
  return std::string(key) + ".rejected";
}

GameDataManager::GameDataManager(const GameDataManager& other)
    : Singleton<GameDataManager>(other),
      playerData(other.playerData),
      currentGameLevel(other.currentGameLevel),
      settingData(other.settingData),
      dailyRecord(other.dailyRecord),
      colorDataList(other.colorDataList),
      spaceShipDataList(other.spaceShipDataList),
      galaxyDataList(other.galaxyDataList),
      infoItemDataList(other.infoItemDataList),
      levelXPSheet(other.levelXPSheet),
      galaxyTableLoaded_(other.galaxyTableLoaded_),
      infoItemTableLoaded_(other.infoItemTableLoaded_) {
  // The copy's current galaxy is the entry at the same position of its own list.
  if (other.currentGalaxyData && !other.galaxyDataList.empty()) {
    const GalaxyData* first = other.galaxyDataList.data();
    const auto position = other.currentGalaxyData - first;
    if (position >= 0 && position < static_cast<std::ptrdiff_t>(galaxyDataList.size())) {
      currentGalaxyData = &galaxyDataList[static_cast<std::size_t>(position)];
    }
  }
}

void GameDataManager::Awake() {
  LoadAllData();
}

void GameDataManager::Start() {
  // Under the test override the record in play is the test manager's own; it is then the one
  // that SavePlayerData stores.
  TestManager* test = TestManager::instance();
  std::shared_ptr<PlayerData> record = playerData;
  if (test && test->testThisPlayerStatus) {
    if (test->playerStatus) {
      record = test->playerStatus;
    } else {
      Log::Warning(
          "test manager: testThisPlayerStatus is on but it holds no record; "
          "playing the saved one");
    }
  }
  if (PlayerManager* player = PlayerManager::instance()) player->playerStatus = record;
  if (PlayLevelManager* level = PlayLevelManager::instance()) {
    level->currentLevel = currentGameLevel;
  }
}

void GameDataManager::LoadAllData() {
  levelXPSheet = Spreadsheet();
  currentGalaxyData = nullptr;  // the lists it pointed into are about to be rebuilt
  LoadPlayerData();
  LoadLevelData();
  LoadColorData();
  LoadSettingData();
  LoadSpaceShipData();
  LoadCSVFile();
  LoadGalaxyData();
  LoadInfoItemData();
  LoadDailyData();
  Log::Info("game data loaded: level " + std::to_string(currentGameLevel) + ", player level " +
            std::to_string(playerData->playerlevels) + ", " +
            std::to_string(galaxyDataList.size()) + " galaxies, " +
            std::to_string(infoItemDataList.size()) + " info items");
}

void GameDataManager::LoadPlayerData() {
  auto record = std::make_shared<PlayerData>();
  std::string text;
  std::vector<std::string> problems;
  LoadRecord(SAVEPLAYERDATAKEY, *record, &text, &problems);  // untouched when unusable
  if (!problems.empty()) KeepRejected(SAVEPLAYERDATAKEY, text, problems);
  playerData = std::move(record);
}

void GameDataManager::LoadLevelData() {
  if (std::optional<std::string> text = Store().Load(SAVELEVELDATAKEY)) {
    std::string why;
    if (!ReadLevel(*text, &currentGameLevel, &why)) KeepRejected(SAVELEVELDATAKEY, *text, {why});
  }
  TestManager* test = TestManager::instance();
  if (test && test->testMode) currentGameLevel = test->testLevel;
}

void GameDataManager::LoadSettingData() {
  SettingData record;
  std::string text;
  std::vector<std::string> problems;
  LoadRecord(SAVESETTINGDATAKEY, record, &text, &problems);  // untouched when unusable
  if (!problems.empty()) KeepRejected(SAVESETTINGDATAKEY, text, problems);
  settingData = record;
}

void GameDataManager::LoadColorData() {
  // A scene that configures the list sets it before creation; otherwise it comes from the
  // scene data files.
  if (colorDataList.empty()) colorDataList = LoadConfiguredColors();
  const std::vector<ColorData> configured = colorDataList;
  if (LoadList(SAVECOLORDATAKEY, colorDataList, true) && colorDataList.size() < configured.size()) {
    // Every carousel page needs its record; a short stored list takes the configured entries
    // for the pages it lacks (its own entries stay as they are).
    Log::Warning(std::string(SAVECOLORDATAKEY) + " holds " + std::to_string(colorDataList.size()) +
                 " colours; the configured ones fill the missing pages");
    colorDataList.insert(colorDataList.end(), configured.begin() + colorDataList.size(),
                         configured.end());
  }
}

void GameDataManager::LoadSpaceShipData() {
  if (spaceShipDataList.empty()) spaceShipDataList = LoadConfiguredShips();
  const std::vector<SpaceShipData> configured = spaceShipDataList;
  if (LoadList(SAVESPACESHIPDATAKEY, spaceShipDataList, true) &&
      spaceShipDataList.size() < configured.size()) {
    Log::Warning(std::string(SAVESPACESHIPDATAKEY) + " holds " +
                 std::to_string(spaceShipDataList.size()) +
                 " ships; the configured ones fill the missing pages");
    spaceShipDataList.insert(spaceShipDataList.end(), configured.begin() + spaceShipDataList.size(),
                             configured.end());
  }
}

void GameDataManager::LoadGalaxyData() {
  if (LoadList(SAVEGALAXYDATAKEY, galaxyDataList, galaxyTableLoaded_)) {
    for (std::size_t i = 0; i < galaxyDataList.size(); ++i) {
      galaxyDataList[i].thumbNail = GalaxyThumbnailPath(static_cast<int>(i));
    }
  }
}

void GameDataManager::LoadInfoItemData() {
  if (LoadList(SAVEINFOITEMDATAKEY, infoItemDataList, infoItemTableLoaded_)) {
    for (std::size_t i = 0; i < infoItemDataList.size(); ++i) {
      infoItemDataList[i].thumbNail = InfoItemThumbnailPath(static_cast<int>(i));
    }
  }
}

template <class T>
bool GameDataManager::LoadList(const char* key, std::vector<T>& list, bool writeWhenMissing) {
  if (std::optional<std::string> text = Store().Load(key)) {
    std::vector<T> stored;
    std::vector<std::string> problems;
    const bool parsed = FromJsonText(*text, stored, &problems);
    // Every list is addressed by position from 0, so an empty one cannot stand in.
    if (parsed && stored.empty()) problems.push_back("the stored list is empty");
    if (!problems.empty()) KeepRejected(key, *text, problems);
    if (parsed && !stored.empty()) {
      list = std::move(stored);
      return true;
    }
  }
  if (writeWhenMissing) {
    SaveValue(key, list);
  } else {
    Log::Warning(std::string(key) + " not written: its data table could not be read");
  }
  return false;
}

void GameDataManager::SavePlayerData() {
  PlayerManager* player = PlayerManager::instance();
  if (!player || !player->playerStatus) {
    Log::Error("SavePlayerData: the player manager holds no record; nothing saved");
    return;
  }
  SaveValue(SAVEPLAYERDATAKEY, *player->playerStatus);
}

void GameDataManager::SaveLevelData() {
  // Test mode plays a chosen level; it must never replace the player's real progress.
  TestManager* test = TestManager::instance();
  if (test && test->testMode) return;
  PlayLevelManager* level = PlayLevelManager::instance();
  if (!level) return;
  Store().SaveInt(SAVELEVELDATAKEY, level->MainLevel());
}

void GameDataManager::SaveLevelAndPlayerData() {
  TestManager* test = TestManager::instance();
  PlayLevelManager* level = PlayLevelManager::instance();
  const bool saveLevel = level && !(test && test->testMode);
  PlayerManager* player = PlayerManager::instance();
  const bool savePlayer = player && player->playerStatus;
  if (!savePlayer) Log::Error("SavePlayerData: the player manager holds no record; nothing saved");
  const std::string levelText = saveLevel ? std::to_string(level->MainLevel()) : std::string();
  const std::string playerText = savePlayer ? ToJsonText(*player->playerStatus) : std::string();
  SaveStore::Entry entries[2];
  size_t count = 0;
  if (saveLevel) entries[count++] = {SAVELEVELDATAKEY, levelText};
  if (savePlayer) entries[count++] = {SAVEPLAYERDATAKEY, playerText};
  // A failed save is logged by the store; the values stay in memory for the next save point.
  Store().SaveMany(std::span<const SaveStore::Entry>(entries, count));
}

void GameDataManager::SaveColorData() {
  SaveValue(SAVECOLORDATAKEY, colorDataList);
}
void GameDataManager::SaveSpaceShipData() {
  SaveValue(SAVESPACESHIPDATAKEY, spaceShipDataList);
}
void GameDataManager::SaveGalaxyData() {
  SaveValue(SAVEGALAXYDATAKEY, galaxyDataList);
}
void GameDataManager::SaveInfoItemData() {
  SaveValue(SAVEINFOITEMDATAKEY, infoItemDataList);
}
void GameDataManager::SaveSettingData() {
  SaveValue(SAVESETTINGDATAKEY, settingData);
}

template <class T>
void GameDataManager::SaveValue(const char* key, const T& value) {
  // A failed save is logged by the store; the value stays in memory for the next save point.
  Store().Save(key, ToJsonText(value));
}

bool GameDataManager::TutorialInPlay() {
  const GameDataManager* data = instance();
  if (!data || !data->settingData.tutorialOn) return false;
  const PlayLevelManager* level = PlayLevelManager::instance();
  return !(level && level->codedRun);
}

void GameDataManager::LoadDailyData() {
  dailyRecord = DailyRecord();
  std::optional<std::string> text = Store().Load(SAVEDAILYDATAKEY);
  if (!text) return;
  std::string why;
  if (!DailyRecord::FromJsonText(*text, dailyRecord, &why)) {
    // Start the record afresh, but keep what was there for whoever looks into the save.
    KeepRejected(SAVEDAILYDATAKEY, *text, {why});
  }
}

void GameDataManager::SaveDailyData() {
  Store().Save(SAVEDAILYDATAKEY, dailyRecord.ToJsonText());
}

void GameDataManager::KeepRejected(std::string_view key, const std::string& text,
                                   const std::vector<std::string>& problems) {
  const std::string kept = RejectedKey(key);
  Log::Warning("saved value " + std::string(key) + " could not be read whole (" +
               Describe(problems) + "); defaults fill the gaps and its old text is kept under " +
               kept);
  Store().Save(kept, text);
}

}  // namespace zv
