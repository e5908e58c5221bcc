/*
 * Follows GameDataManager through whole starts of the game: what it loads, hands to the player and
 * level managers, and writes back. A test prepares the save folder or tables first, then StartGame
 * adds the manager and runs one frame, in which loading and handing over take place. StartEngine
 * in the middle of a test acts as a restart on the same save folder, so only what was saved
 * carries over. Further cases cover test mode, resetting, damaged stored values and tables that
 * are gone.
 */
#include "game/data/game_data_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/scene_data.h"
#include "game/core/test_manager.h"
#include "game/data/configured_lists.h"
#include "game/data/record_json.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "tests/game/data/data_fixture.h"

namespace zv::test {
namespace {

using GDM = GameDataManager;

// The record expected after a first start: default values plus galaxy 0 in the list of owned
// skies.
PlayerData FreshPlayer() {
  PlayerData p;
  p.skyboxesIndexList = {0};
  return p;
}

class GameDataManagerTest : public DataTest {};

TEST_F(GameDataManagerTest, FirstLaunchWritesTheFourListsButNotLevelPlayerOrSettings) {
  GameDataManager* data = StartGame();

  // A new player starts with the first galaxy, added in memory when the skies load.
  EXPECT_EQ(*data->playerData, FreshPlayer());
  // With nothing stored the level is 0, and the damaged-level cases further down expect the same
  // value.
  EXPECT_EQ(data->currentGameLevel, 0);
  EXPECT_EQ(data->settingData, SettingData());
  EXPECT_TRUE(data->settingData.musicOn && data->settingData.soundOn &&
              data->settingData.viberationOn && data->settingData.tutorialOn);
  for (const char* key : {GDM::SAVECOLORDATAKEY, GDM::SAVESPACESHIPDATAKEY, GDM::SAVEGALAXYDATAKEY,
                          GDM::SAVEINFOITEMDATAKEY}) {
    EXPECT_TRUE(store().KeyExists(key)) << key;
  }
  // These three are written only by their own save calls, so a first start that ends without a
  // save leaves no trace of them.
  for (const char* key : {GDM::SAVELEVELDATAKEY, GDM::SAVEPLAYERDATAKEY, GDM::SAVESETTINGDATAKEY}) {
    EXPECT_FALSE(store().KeyExists(key)) << key;
  }
  // What was written is the list in use.
  std::vector<GalaxyData> storedGalaxies;
  // Reads the stored text back into records and compares those, so the test does not depend on how
  // the text is laid out.
  ASSERT_TRUE(FromJsonText(*store().Load(GDM::SAVEGALAXYDATAKEY), storedGalaxies));
  EXPECT_EQ(storedGalaxies, data->galaxyDataList);
  std::vector<ColorData> storedColors;
  ASSERT_TRUE(FromJsonText(*store().Load(GDM::SAVECOLORDATAKEY), storedColors));
  EXPECT_EQ(storedColors, data->colorDataList);
  // Both carousel lists must have one entry for each page, and the first entry must be open so
  // that a new player has something to use.
  EXPECT_EQ(data->colorDataList.size(), static_cast<std::size_t>(kCarouselPages));
  EXPECT_EQ(data->spaceShipDataList.size(), static_cast<std::size_t>(kCarouselPages));
  EXPECT_FALSE(data->colorDataList[0].isLock);
  EXPECT_FALSE(data->spaceShipDataList[0].isLock);
  EXPECT_TRUE(std::filesystem::exists(save_ / GDM::kLevelXPSheetFile));
}

TEST_F(GameDataManagerTest, FirstStartHandsTheRecordAndTheLevelOver) {
  // The level is put in the store before StartGame, because loading happens in the first frame
  // that StartGame runs.
  store().SaveInt(GDM::SAVELEVELDATAKEY, 12);
  GameDataManager* data = StartGame();
  // Compares pointers, not contents: the two managers share one record, so coins changed through
  // PlayerManager are what SavePlayerData writes.
  EXPECT_EQ(PlayerManager::instance()->playerStatus, data->playerData);  // the same object
  EXPECT_EQ(PlayLevelManager::instance()->currentLevel, 12);
}

TEST_F(GameDataManagerTest, SavedRecordsAreWhatTheNextStartLoads) {
  GameDataManager* data = StartGame();
  // Changes are made where the game makes them: player and level through their managers, the lists
  // and settings directly on the data manager.
  PlayerData& player = *PlayerManager::instance()->playerStatus;
  player.coins = 480;
  player.playerlevels = 3;
  player.skyboxesIndexList = {0, 1};
  PlayLevelManager::instance()->currentLevel = 6;
  data->settingData.tutorialOn = false;
  data->colorDataList[2].isLock = false;
  data->galaxyDataList[1].isUnlock = true;
  data->infoItemDataList[0].isRead = true;
  data->spaceShipDataList[1].isLock = false;
  data->SaveLevelData();
  data->SavePlayerData();
  data->SaveSettingData();
  data->SaveColorData();
  data->SaveGalaxyData();
  data->SaveInfoItemData();
  data->SaveSpaceShipData();
  // Copies are taken because the restart below replaces the engine, and with it the scene that
  // holds this manager.
  const PlayerData savedPlayer = player;
  const SettingData savedSettings = data->settingData;
  const auto savedColors = data->colorDataList;
  const auto savedGalaxies = data->galaxyDataList;
  const auto savedItems = data->infoItemDataList;
  const auto savedShips = data->spaceShipDataList;

  // From here only the save folder links the two runs, so equal values must have gone through the
  // store.
  StartEngine();
  GameDataManager* again = StartGame();
  EXPECT_EQ(*again->playerData, savedPlayer);
  EXPECT_EQ(again->currentGameLevel, 6);
  EXPECT_EQ(again->settingData, savedSettings);
  EXPECT_EQ(again->colorDataList, savedColors);
  EXPECT_EQ(again->galaxyDataList, savedGalaxies);
  EXPECT_EQ(again->infoItemDataList, savedItems);
  EXPECT_EQ(again->spaceShipDataList, savedShips);
}

TEST_F(GameDataManagerTest, UnsavedChangesAreLostAtRestart) {
  GameDataManager* data = StartGame();
  // Only the list in memory changes. No SaveColorData follows, so the restart finds the colour
  // still locked.
  data->colorDataList[3].isLock = false;  // bought on the carousel, screen not closed
  StartEngine();
  EXPECT_TRUE(StartGame()->colorDataList[3].isLock);
}

TEST_F(GameDataManagerTest, StoredGalaxyListStaysAsStoredWhenTheTableGrows) {
  // Eight galaxies now and ten after the restart, with a stored list in between, so the test can
  // tell which source decides the length.
  UseSmallTables(8);
  StartGame();
  // Thumbnails stored by an older build point elsewhere; they are never trusted.
  std::vector<GalaxyData> stored;
  ASSERT_TRUE(FromJsonText(*store().Load(GDM::SAVEGALAXYDATAKEY), stored));
  ASSERT_EQ(stored.size(), 8u);
  for (GalaxyData& g : stored) g.thumbNail = "Sprites/Old";
  // A mark that the table cannot supply: finding galaxy 3 open after the restart shows that the
  // stored entries were used.
  stored[3].isUnlock = true;
  ASSERT_TRUE(store().Save(GDM::SAVEGALAXYDATAKEY, ToJsonText(stored)));
  std::vector<InfoItemData> items;
  ASSERT_TRUE(FromJsonText(*store().Load(GDM::SAVEINFOITEMDATAKEY), items));
  // The info items get an empty path where the galaxies got a wrong one; both must be replaced on
  // loading.
  for (InfoItemData& i : items) i.thumbNail = "";
  ASSERT_TRUE(store().Save(GDM::SAVEINFOITEMDATAKEY, ToJsonText(items)));

  UseSmallTables(10);
  StartEngine();
  GameDataManager* data = StartGame();
  // The stored list wins over the longer table, so the two new rows do not appear. Only the
  // thumbnails are set anew, by position.
  ASSERT_EQ(data->galaxyDataList.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(data->galaxyDataList[i].thumbNail, "Sprites/Galaxy" + std::to_string(i));
  }
  EXPECT_TRUE(data->galaxyDataList[3].isUnlock);
  EXPECT_EQ(data->infoItemDataList[1].thumbNail, "Sprites/InfoItem1");
}

TEST_F(GameDataManagerTest, TestModePlaysTheTestLevelAndNeverWritesTheLevel) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "level stored" : "no level stored");
    // A fresh engine for each pass, so that the TestManager of the first pass is not in the scene
    // of the second.
    StartEngine();
    // Both passes use the same save folder, so the key is cleared before the pass decides whether
    // to store a level.
    store().DeleteKey(GDM::SAVELEVELDATAKEY);
    if (stored) store().SaveInt(GDM::SAVELEVELDATAKEY, 7);
    // The TestManager has to be in the scene with its fields set before StartGame, since the first
    // frame reads them.
    TestManager* test = engine_->scene().CreateObject("TestManager")->AddComponent<TestManager>();
    test->testMode = true;
    test->testLevel = 3;
    GameDataManager* data = StartGame();
    EXPECT_EQ(data->currentGameLevel, 3);
    EXPECT_EQ(PlayLevelManager::instance()->currentLevel, 3);
    PlayLevelManager::instance()->currentLevel = 4;  // a won test level
    data->SaveLevelData();
    // Saving in test mode neither creates the key nor changes it: it stays absent in the first
    // pass and stays 7 in the second, although 4 was the level in play.
    EXPECT_EQ(store().KeyExists(GDM::SAVELEVELDATAKEY), stored);
    if (stored) {
      EXPECT_EQ(store().LoadInt(GDM::SAVELEVELDATAKEY), 7);
    }
  }
}

TEST_F(GameDataManagerTest, TestPlayerRecordIsPlayedAndSavedInsteadOfTheLoadedOne) {
  PlayerData saved;
  saved.coins = 10;
  // The stored record has 10 coins and the test record 99999, so each check below can tell which
  // of the two it met.
  store().Save(GDM::SAVEPLAYERDATAKEY, ToJsonText(saved));
  TestManager* test = engine_->scene().CreateObject("TestManager")->AddComponent<TestManager>();
  test->testThisPlayerStatus = true;
  test->playerStatus->coins = 99999;
  test->playerStatus->playerlevels = 15;
  GameDataManager* data = StartGame();

  // The stored record is still loaded into the data manager; it just is not the one handed to
  // PlayerManager.
  EXPECT_EQ(data->playerData->coins, 10);
  EXPECT_EQ(PlayerManager::instance()->playerStatus, test->playerStatus);
  // Saving takes the record held by PlayerManager, so in this mode the test record replaces the
  // player's stored one.
  data->SavePlayerData();
  PlayerData stored;
  ASSERT_TRUE(FromJsonText(*store().Load(GDM::SAVEPLAYERDATAKEY), stored));
  EXPECT_EQ(stored, *test->playerStatus);
}

TEST_F(GameDataManagerTest, ResetLevelDeletesProgressButKeepsShipsAndInfoItems) {
  GameDataManager* data = StartGame();
  PlayLevelManager::instance()->currentLevel = 9;
  data->SaveLevelData();
  data->SavePlayerData();
  data->SaveSettingData();
  // Keeps the old record's address, to show below that the reset puts in a new object and does not
  // clear the old one.
  PlayerData* before = PlayerManager::instance()->playerStatus.get();
  // Makes the old record differ from a default one, so the final comparison would notice if it
  // stayed in use.
  before->coins = 77;

  TestManager::instance()->ResetLevel();
  for (const char* key : {GDM::SAVELEVELDATAKEY, GDM::SAVEPLAYERDATAKEY, GDM::SAVECOLORDATAKEY,
                          GDM::SAVEGALAXYDATAKEY, GDM::SAVESETTINGDATAKEY}) {
    EXPECT_FALSE(store().KeyExists(key)) << key;
  }
  EXPECT_TRUE(store().KeyExists(GDM::SAVESPACESHIPDATAKEY));
  EXPECT_TRUE(store().KeyExists(GDM::SAVEINFOITEMDATAKEY));
  // After a reset play begins at level 1, not at the 0 that a first start reports.
  EXPECT_EQ(PlayLevelManager::instance()->currentLevel, 1);
  EXPECT_NE(PlayerManager::instance()->playerStatus.get(), before);
  // The expected value is a plain PlayerData, without the owned galaxy 0 that FreshPlayer adds,
  // because skies are not loaded again during the reset.
  EXPECT_EQ(*PlayerManager::instance()->playerStatus, PlayerData());
}

// Stored values that cannot be read whole: defaults fill in, and the old text is kept.
struct DamagedCase {
  const char* name;
  const char* key;
  const char* storedText;
  // Looks at the values in memory after start-up; what happened in the store is checked by the
  // test itself.
  std::function<void(GameDataManager&)> check;
  bool rewrittenAtStart;  // the key holds a fresh value after start-up
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedStoredValue : public DataTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoredValue, LoadsWhatItCanAndKeepsTheOldTextAside) {
  const DamagedCase& c = GetParam();
  // The damaged text goes in as if an earlier run had left it, so it must be there before
  // StartGame loads it.
  ASSERT_TRUE(store().Save(c.key, c.storedText));
  GameDataManager* data = StartGame();
  c.check(*data);
  // The original text has to survive unchanged under the rejected key, whether or not the main key
  // is written again.
  EXPECT_EQ(store().Load(GDM::RejectedKey(c.key)), std::string(c.storedText));
  EXPECT_TRUE(Log::Contains(std::string("saved value ") + c.key));
  // Says both things in one comparison: with false the main key must still hold the damaged text,
  // with true it must hold something else.
  EXPECT_EQ(store().Load(c.key) != std::string(c.storedText), c.rewrittenAtStart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoredValue,
    ::testing::Values(
        DamagedCase{"PlayerFieldOfTheWrongType", GDM::SAVEPLAYERDATAKEY,
                    R"({"coins": "120", "playerlevels": 6, "totalXP": 900})",
                    [](GameDataManager& d) {
                      // Only the field of the wrong type falls back to its default; level 6 and
                      // 900 XP from the same record are kept.
                      EXPECT_EQ(d.playerData->coins, 0);
                      EXPECT_EQ(d.playerData->playerlevels, 6);
                      EXPECT_EQ(d.playerData->totalXP, 900);
                    },
                    false},
        DamagedCase{"PlayerRecordThatIsAList", GDM::SAVEPLAYERDATAKEY, "[1, 2]",
                    [](GameDataManager& d) { EXPECT_EQ(*d.playerData, FreshPlayer()); }, false},
        DamagedCase{"LevelThatIsText", GDM::SAVELEVELDATAKEY, R"("twelve")",
                    [](GameDataManager& d) { EXPECT_EQ(d.currentGameLevel, 0); }, false},
        DamagedCase{"NegativeLevel", GDM::SAVELEVELDATAKEY, "-4",
                    [](GameDataManager& d) { EXPECT_EQ(d.currentGameLevel, 0); }, false},
        DamagedCase{"SettingsThatAreANumber", GDM::SAVESETTINGDATAKEY, "1",
                    [](GameDataManager& d) { EXPECT_EQ(d.settingData, SettingData()); }, false},
        DamagedCase{"GalaxyListThatIsARecord", GDM::SAVEGALAXYDATAKEY, R"({"id": 0})",
                    [](GameDataManager& d) {
                      // A stored value that is not a list gives nothing to keep, so the list is
                      // built from the table again and stored, which is why this case expects a
                      // rewrite.
                      EXPECT_GE(d.galaxyDataList.size(), 8u);  // the shipped table
                      EXPECT_TRUE(d.galaxyDataList[0].isUnlock);
                    },
                    true},
        DamagedCase{"EmptyInfoItemList", GDM::SAVEINFOITEMDATAKEY, "[]",
                    [](GameDataManager& d) { EXPECT_GE(d.infoItemDataList.size(), 20u); }, true},
        DamagedCase{"ColourEntryWithABadCost", GDM::SAVECOLORDATAKEY,
                    R"([{"index":0,"isLock":false,"unlockCost":0},)"
                    R"({"index":1,"isLock":false,"unlockCost":"free"},)"
                    R"({"index":2},{"index":3},{"index":4}])",
                    [](GameDataManager& d) {
                      ASSERT_EQ(d.colorDataList.size(), 5u);
                      // The entry keeps its readable isLock, so a colour the player owns stays
                      // owned although its cost falls back to 0.
                      EXPECT_FALSE(d.colorDataList[1].isLock);
                      EXPECT_EQ(d.colorDataList[1].unlockCost, 0);
                      // Entries that hold only an index are accepted, and their missing isLock
                      // counts as locked.
                      EXPECT_TRUE(d.colorDataList[2].isLock);
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataManagerTest, ShortStoredShipListGetsTheConfiguredShipsForTheMissingPages) {
  std::vector<SpaceShipData> stored = ShippedSceneData<ShipTable>(kShipListResource).list;
  // Leaves pages 0 and 1 only, so pages 2 to 4 have to come from somewhere else.
  stored.resize(2);
  stored[1].isLock = false;  // bought
  ASSERT_TRUE(store().Save(GDM::SAVESPACESHIPDATAKEY, ToJsonText(stored)));
  GameDataManager* data = StartGame();
  ASSERT_EQ(data->spaceShipDataList.size(), static_cast<std::size_t>(kCarouselPages));
  // Filling up must not replace what was stored: ship 1 was bought and stays open, while page 4
  // matches the configured ship.
  EXPECT_FALSE(data->spaceShipDataList[1].isLock);
  EXPECT_EQ(data->spaceShipDataList[4], LoadConfiguredShips()[4]);
}

TEST_F(GameDataManagerTest, MissingTablesNeverOverwriteAStoredList) {
  UseTables(SmallLevelXPTable(), "", "");  // the galaxy and info-item tables are gone
  // UseTables has just written an empty file here; removing it makes the galaxy table truly
  // absent, while the info-item table stays as an empty file. The test thus covers both ways of
  // having no rows.
  std::filesystem::remove(assets_ / "CSV/GalaxyData.csv");
  GameDataManager* data = StartGame();
  // This run still has a galaxy 0 to show.
  ASSERT_EQ(data->galaxyDataList.size(), 1u);
  EXPECT_TRUE(data->galaxyDataList[0].isUnlock);
  EXPECT_TRUE(data->infoItemDataList.empty());
  // If the one-galaxy list were stored, later starts would load it in place of the table, since a
  // stored list takes precedence.
  EXPECT_FALSE(store().KeyExists(GDM::SAVEGALAXYDATAKEY));
  EXPECT_FALSE(store().KeyExists(GDM::SAVEINFOITEMDATAKEY));
  EXPECT_TRUE(Log::Contains("data table CSV/GalaxyData is missing"));

  UseSmallTables(4);  // the tables are back: the next start stores the real lists
  StartEngine();
  // Four galaxies instead of one show that the short list of the earlier run left nothing behind.
  EXPECT_EQ(StartGame()->galaxyDataList.size(), 4u);
  EXPECT_TRUE(store().KeyExists(GDM::SAVEGALAXYDATAKEY));
}

}  // namespace
}  // namespace zv::test
