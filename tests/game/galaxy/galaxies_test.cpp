// Galaxies and skies: the skies of a fresh and of a saved record, unlocks by level (and by
// purchase) with their achievements and saves, the random change at a zone start, the HUD's
// label and notification dots, and the sky palettes the scene ships.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/scene_data.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/services/game_services.h"
#include "engine/services/localization.h"
#include "engine/storage/resources.h"
#include "engine/ui/graphic.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/record_json.h"
#include "game/galaxy/sky_scene_data.h"
#include "game/level/level_fixture.h"
#include "game/scene/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/recorder.h"

namespace zv::test {
namespace {

using List = std::vector<std::int32_t>;
using GDM = GameDataManager;

// The material shown now. Tests compare it by identity with entries of the level's sky lists, so
// an equal-looking copy would not pass.
const std::shared_ptr<Material>& Sky() {
  return RenderSettings::Current().skybox();
}

bool Unlocked(const char* achievement) {
  return GameServices::Get().IsUnlocked(achievement);
}

// Reads the record back from the store instead of from memory, so it proves that a save took
// place. A missing key or unreadable text fails the test but still returns a default record, since
// GoogleTest's fatal assertions cannot be used in a function that returns a value.
PlayerData StoredRecord() {
  PlayerData p;
  const std::optional<std::string> text =
      StorageService::Get().store().Load(GDM::SAVEPLAYERDATAKEY);
  EXPECT_TRUE(text.has_value());
  if (text) {
    EXPECT_TRUE(FromJsonText(*text, p));
  }
  return p;
}

// The galaxy list is saved under a key of its own, apart from the player's record, so an unlock
// has to write both.
std::vector<GalaxyData> StoredGalaxies() {
  std::vector<GalaxyData> list;
  const std::optional<std::string> text =
      StorageService::Get().store().Load(GDM::SAVEGALAXYDATAKEY);
  EXPECT_TRUE(text.has_value());
  if (text) {
    EXPECT_TRUE(FromJsonText(*text, list));
  }
  return list;
}

// The game stage is a static shared by all tests. It is set to Stop on both sides, so a test that
// switches to Play cannot change how unlocks behave in the next one.
class Galaxies : public ::testing::Test {
 protected:
  void SetUp() override { Utility::gameStage = GameStage::Stop; }
  void TearDown() override { Utility::gameStage = GameStage::Stop; }
};

TEST_F(Galaxies, AFreshRecordHasGalaxyZeroOnlyAndSavesNothingYet) {
  LevelScene s;
  EXPECT_EQ(s.player().skyboxesIndexList, List{0});
  // allSkyBoxList holds one sky for each galaxy, by galaxy number. skyboxes holds only the
  // unlocked ones, in step with the record's skyboxesIndexList, and currentSkyboxIndex is a
  // position in that shorter list, not a galaxy number.
  ASSERT_EQ(s.level->allSkyBoxList.size(), s.dataManager->galaxyDataList.size());
  ASSERT_EQ(s.level->skyboxes.size(), 1u);
  EXPECT_EQ(s.level->skyboxes[0], s.level->allSkyBoxList[0]);
  EXPECT_EQ(Sky(), s.level->allSkyBoxList[0]);
  EXPECT_EQ(s.level->currentSkyboxIndex, 0);
  EXPECT_FALSE(s.level->canChangeskybox);
  EXPECT_EQ(s.dataManager->currentGalaxyData, &s.dataManager->galaxyDataList[0]);
  // Starting up with a fresh record must not write it; the first save comes with a real change.
  EXPECT_FALSE(StorageService::Get().store().KeyExists(GDM::SAVEPLAYERDATAKEY));
}

// ---- unlocks by level ---------------------------------------------------------------------------

struct UnlockCase {
  const char* name;
  std::int32_t level;
  List unlocked;  // skyboxesIndexList after generating the level from a fresh record
  // Whether each achievement should be granted: the first once two skies are unlocked, the second
  // once there are five.
  bool findNewGalaxy, explorer;
};

// Value-parameterised tests need a fixture of their own, so the reset of the shared game stage is
// repeated here.
class UnlockByLevel : public ::testing::TestWithParam<UnlockCase> {
 protected:
  void TearDown() override { Utility::gameStage = GameStage::Stop; }
};

TEST_P(UnlockByLevel, UnlocksSwitchesSavesAndCounts) {
  const UnlockCase& c = GetParam();
  LevelScene s;
  Utility::gameStage = GameStage::Stop;
  // The second argument seeds the random generator, which keeps the generated level the same on
  // every run.
  s.Generate(c.level, 1);
  EXPECT_EQ(s.player().skyboxesIndexList, c.unlocked);
  // The sizes must match before the loop indexes both lists with the same k.
  ASSERT_EQ(s.level->skyboxes.size(), c.unlocked.size());
  for (size_t k = 0; k < c.unlocked.size(); ++k) {
    EXPECT_EQ(s.level->skyboxes[k], s.level->allSkyBoxList[static_cast<size_t>(c.unlocked[k])]);
    EXPECT_TRUE(s.dataManager->galaxyDataList[static_cast<size_t>(c.unlocked[k])].isUnlock);
  }
  // The newest galaxy is shown, named and remembered.
  const auto newest = static_cast<std::int32_t>(c.unlocked.size()) - 1;
  // The position and the galaxy number are kept apart: newest is the place in the unlocked list,
  // galaxy the number stored there. They are equal in these cases only because the galaxies unlock
  // in order.
  const auto galaxy = static_cast<size_t>(c.unlocked.back());
  EXPECT_EQ(Sky(), s.level->allSkyBoxList[galaxy]);
  EXPECT_EQ(s.level->currentSkyboxIndex, newest);
  EXPECT_EQ(s.player().currentSkyboxIndex, newest);
  EXPECT_EQ(s.dataManager->currentGalaxyData, &s.dataManager->galaxyDataList[galaxy]);
  EXPECT_EQ(Unlocked("Find new galaxy"), c.findNewGalaxy);
  EXPECT_EQ(Unlocked("Explorer"), c.explorer);
  // With galaxy 0 alone nothing has been unlocked, so nothing is saved and there is no stored
  // record to read.
  if (c.unlocked.size() > 1) {
    EXPECT_EQ(StoredRecord().skyboxesIndexList, c.unlocked);
    EXPECT_EQ(StoredRecord().currentSkyboxIndex, newest);
    EXPECT_TRUE(StoredGalaxies()[galaxy].isUnlock);
    // Outside play the title waits for the level start, with its gate open.
    EXPECT_TRUE(s.effects->canPlayGalaxyTitleEffect);
  }
  // An unlock clears the zone-start change; a level inside a zone allows the next one.
  EXPECT_EQ(s.level->canChangeskybox, c.level % 5 != 0);
}

// A jump in level unlocks every galaxy on the way, one after another. Level 60 ends with ten
// skies, but the count passes through 2 and 5, so both achievements are granted.
INSTANTIATE_TEST_SUITE_P(
    Levels, UnlockByLevel,
    ::testing::Values(UnlockCase{"Level1", 1, {0}, false, false},
                      UnlockCase{"Level4", 4, {0}, false, false},
                      UnlockCase{"Level5", 5, {0, 1}, true, false},
                      UnlockCase{"Level16", 16, {0, 1, 2, 3}, true, false},
                      UnlockCase{"Level22", 22, {0, 1, 2, 3, 4}, true, true},
                      UnlockCase{"Level60", 60, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Galaxies, ReachingTheNextGalaxysLevelUnlocksItAloneAndDuringPlayShowsItsTitleAtOnce) {
  LevelScene s;
  s.Generate(5, 1);
  s.effects->canPlayGalaxyTitleEffect = false;  // the level start showed galaxy 1's title
  s.level->ClearLevel();
  // A frame of zero length lets the engine work off the cleared level without moving the game's
  // clock.
  s.engine.Frame(0.0f);
  Utility::gameStage = GameStage::Play;  // a galaxy bought during play, or the next level
  s.level->currentLevel = 10;
  // The steps are written out here so that the stage stays at Play; the seed is set by hand to
  // keep the level repeatable.
  Random::InitState(1);
  s.level->GenerateLevel();
  EXPECT_EQ(s.player().skyboxesIndexList, (List{0, 1, 2}));
  // The gate was closed before the unlock, so a title for galaxy 2 can only appear if the unlock
  // opened it again. During play no level start follows that could show it later.
  EXPECT_EQ(s.effects->lastGalaxyTitle(), 2);
  EXPECT_FALSE(s.effects->canPlayGalaxyTitleEffect);  // shown: the gate closed again
}

TEST_F(Galaxies, BuyingAGalaxyCountsTheSameAsReachingIt) {
  LevelScene s;
  s.Generate(1, 1);
  // Galaxy 7 is unlocked directly, at a level far below the one that would bring it.
  s.level->AddNewUnlockSkybox(7);
  EXPECT_EQ(s.player().skyboxesIndexList, (List{0, 7}));
  EXPECT_EQ(Sky(), s.level->allSkyBoxList[7]);
  EXPECT_TRUE(Unlocked("Find new galaxy"));
  // Reaching level 5 later adds galaxy 1 after it, in unlock order.
  s.Generate(5, 1);
  // New galaxies are appended and never sorted in. The saved sky is a position in this list, so an
  // insertion in the middle would make it point at another galaxy.
  EXPECT_EQ(s.player().skyboxesIndexList, (List{0, 7, 1}));
}

TEST_F(Galaxies, ARequirementThatIsNotANumberUnlocksAtTheFirstGeneratedLevel) {
  LevelScene s;
  // A text without a number counts as level 0, which level 1 already satisfies. Galaxy 3 therefore
  // comes before galaxies 1 and 2.
  s.dataManager->galaxyDataList[3].requirementText = "Unlock Requirment";
  s.Generate(1, 1);
  EXPECT_EQ(s.player().skyboxesIndexList, (List{0, 3}));
}

struct RequirementCase {
  const char* text;
  std::int32_t level;
};

class Requirement : public ::testing::TestWithParam<RequirementCase> {};

TEST_P(Requirement, ParsesADecimalLevelOrCountsAsZero) {
  EXPECT_EQ(PlayLevelManager::ParseRequirementLevel(GetParam().text), GetParam().level)
      << GetParam().text;
}

// Surrounding blanks and a plus sign are accepted, but the whole text must be a number: 12abc
// gives 0, not 12. 99999999999 does not fit into 32 bits and also gives 0 instead of a wrapped
// value.
INSTANTIATE_TEST_SUITE_P(Texts, Requirement,
                         ::testing::Values(RequirementCase{"16", 16}, RequirementCase{" 22 ", 22},
                                           RequirementCase{"+5", 5}, RequirementCase{"0", 0},
                                           RequirementCase{"", 0}, RequirementCase{"soon", 0},
                                           RequirementCase{"12abc", 0}, RequirementCase{"1.5", 0},
                                           RequirementCase{"99999999999", 0}));

TEST_F(Galaxies, UnlockingAGalaxyInUseChangesAndSavesNothing) {
  LevelScene s;
  s.Generate(5, 1);
  SaveStore& store = StorageService::Get().store();
  // Generating level 5 has saved both keys. They are deleted so that any further save shows itself
  // by bringing a key back.
  store.DeleteKey(GDM::SAVEPLAYERDATAKEY);
  store.DeleteKey(GDM::SAVEGALAXYDATAKEY);
  // The counter also catches the same sky being set a second time, which a comparison of materials
  // would miss.
  const std::uint64_t skyChanges = RenderSettings::Current().skyboxChanges();
  const std::int32_t titles = s.effects->callCount(VisualEffectManager::kGalaxyTitle);
  s.effects->canPlayGalaxyTitleEffect = false;
  // Both the starting galaxy and one unlocked by level are tried again, and neither call may have
  // any effect.
  for (const std::int32_t index : {0, 1}) s.level->AddNewUnlockSkybox(index);
  Log::ClearRecent();
  // A number past the list must be reported and otherwise ignored, without touching the lists or
  // the saves.
  s.level->AddNewUnlockSkybox(42);  // no such galaxy
  EXPECT_TRUE(Log::Contains("no galaxy 42"));
  EXPECT_EQ(s.player().skyboxesIndexList, (List{0, 1}));
  EXPECT_EQ(s.level->skyboxes.size(), 2u);
  EXPECT_EQ(RenderSettings::Current().skyboxChanges(), skyChanges);
  EXPECT_EQ(s.effects->callCount(VisualEffectManager::kGalaxyTitle), titles);
  EXPECT_FALSE(s.effects->canPlayGalaxyTitleEffect);
  EXPECT_FALSE(store.KeyExists(GDM::SAVEPLAYERDATAKEY));
  EXPECT_FALSE(store.KeyExists(GDM::SAVEGALAXYDATAKEY));
}

TEST_F(Galaxies, AGalaxyInUseThatLostItsFlagGetsItBackWithoutASecondSky) {
  LevelScene s;
  s.Generate(5, 1);
  s.dataManager->galaxyDataList[1].isUnlock = false;  // e.g. a galaxy list stored afresh
  // Galaxy 1 is already in the record's list, so this call has to repair and save the flag but
  // must not append the number or the sky again.
  s.level->AddNewUnlockSkybox(1);
  EXPECT_TRUE(s.dataManager->galaxyDataList[1].isUnlock);
  EXPECT_TRUE(StoredGalaxies()[1].isUnlock);
  EXPECT_EQ(s.player().skyboxesIndexList, (List{0, 1}));
  EXPECT_EQ(s.level->skyboxes.size(), 2u);
}

// ---- the random change at a zone start ----------------------------------------------------------

TEST_F(Galaxies, TheSkyChangesAtRandomOnceWhenAZoneIsReachedNotOnAReplay) {
  // The pick is random, so several seeds are tried. If the current sky could be drawn again from
  // the three, all eight seeds would miss it only about 4 times in 100, (2/3)^8.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    Journal journal;  // outlives the scene, whose recorder writes into it to the end
    LevelScene s;
    GameObject* bg = s.engine.scene().CreateObject("BGPlanets");
    s.level->bgPlanetsParticle = bg->AddComponent<ParticleSystem>();
    Recorder* recorder = bg->AddComponent<Recorder>();
    recorder->journal = &journal;
    // Entries for each frame would get in the way of the exact comparison of the journal further
    // down.
    recorder->recordFrames = false;
    s.Run(1.0f / 60.0f);   // the background starts
    s.Generate(11, seed);  // unlocks galaxies 1 and 2 and shows 2
    ASSERT_EQ(s.level->currentSkyboxIndex, 2);
    // Level 11 unlocked two galaxies, which clears the permission, but it lies inside a zone and
    // so grants it for the next zone start.
    EXPECT_TRUE(s.level->canChangeskybox);
    const std::int32_t backgrounds = s.effects->callCount(VisualEffectManager::kGalaxyBG);
    s.effects->canPlayGalaxyTitleEffect = false;
    // Switching the object on at the start was recorded as well; only the sky change should remain
    // in the journal.
    journal.clear();

    s.Generate(15, seed);  // the first level of zone 4
    const std::int32_t j = s.level->currentSkyboxIndex;
    // Level 15 is below the level that brings galaxy 3, so no unlock interferes. The sky has to
    // move by the random pick alone, to position 0 or 1.
    EXPECT_NE(j, 2) << "seed " << seed;
    ASSERT_GE(j, 0);
    EXPECT_EQ(Sky(), s.level->skyboxes[static_cast<size_t>(j)]);
    EXPECT_EQ(s.player().currentSkyboxIndex, j);
    EXPECT_EQ(StoredRecord().currentSkyboxIndex, j);
    // The title takes a galaxy number, so the position j is translated through the unlocked list.
    EXPECT_EQ(s.effects->lastGalaxyTitle(), s.player().skyboxesIndexList[static_cast<size_t>(j)]);
    EXPECT_EQ(s.effects->callCount(VisualEffectManager::kGalaxyBG), backgrounds + 1);
    EXPECT_EQ(s.dataManager->currentGalaxyData,
              &s.dataManager->galaxyDataList[static_cast<size_t>(
                  s.player().skyboxesIndexList[static_cast<size_t>(j)])]);
    // The background is switched off and then on again, which restarts its particles under the new
    // sky.
    EXPECT_EQ(journal, (Journal{"BGPlanets:OnDisable", "BGPlanets:OnEnable"}));
    EXPECT_FALSE(s.level->canChangeskybox);

    const std::uint64_t changes = RenderSettings::Current().skyboxChanges();
    // A different seed would probably draw another sky if the pick were made again. The permission
    // has been used up, so the replay leaves everything as it is.
    s.Generate(15, seed + 100);  // replayed
    EXPECT_EQ(s.level->currentSkyboxIndex, j);
    EXPECT_EQ(RenderSettings::Current().skyboxChanges(), changes);
  }
}

TEST_F(Galaxies, StartingTheAppOnAZoneStartKeepsTheSky) {
  LevelScene s;
  // No level inside a zone came first, and the unlocks clear the permission too, so the zone start
  // at 15 has nothing to spend and the newest galaxy stays.
  s.Generate(15, 3);  // unlocks 1 and 2 on the way; no change on top
  EXPECT_EQ(s.level->currentSkyboxIndex, 2);
  EXPECT_EQ(Sky(), s.level->allSkyBoxList[2]);
}

TEST_F(Galaxies, AZoneStartWithASingleUnlockedSkyKeepsItAndSaysSo) {
  LevelScene s;
  // The high requirement keeps the other galaxies locked at level 5, so the random change has
  // nothing to choose from. Galaxy 0 is in the fresh record already and does not depend on its
  // text.
  for (GalaxyData& g : s.dataManager->galaxyDataList) g.requirementText = "1000";
  // Level 3 lies inside a zone and opens the permission that level 5 then tries to use.
  s.Generate(3, 1);
  EXPECT_TRUE(s.level->canChangeskybox);
  Log::ClearRecent();
  s.Generate(5, 1);
  EXPECT_EQ(s.level->currentSkyboxIndex, 0);
  EXPECT_EQ(Sky(), s.level->allSkyBoxList[0]);
  EXPECT_TRUE(Log::Contains("only one galaxy is unlocked"));
  // The permission is spent even though the sky could not change.
  EXPECT_FALSE(s.level->canChangeskybox);
}

TEST_F(Galaxies, ANewPlayerRecordBringsItsOwnSkies) {
  LevelScene s;
  s.Generate(12, 1);                                         // galaxies 0, 1 and 2
  s.players->playerStatus = std::make_shared<PlayerData>();  // the progress reset
  s.Generate(1, 1);
  EXPECT_EQ(s.player().skyboxesIndexList, List{0});
  // The unlocked skies must be rebuilt for the new record. Left over from the old one there would
  // be three, and the shown position 2 would lie past the new list's single entry.
  ASSERT_EQ(s.level->skyboxes.size(), 1u);
  EXPECT_EQ(s.level->currentSkyboxIndex, 0);
  EXPECT_EQ(Sky(), s.level->allSkyBoxList[0]);
}

TEST_F(Galaxies, TheTestSkyWinsOverTheGalaxySky) {
  LevelScene s;
  auto testSky = SkyLook{}.ToMaterial("TestSky");
  s.testManager->testSkybox = testSky;
  s.testManager->testThisSkybox = true;
  s.Generate(5, 1);
  EXPECT_EQ(Sky(), testSky);
  // The test sky replaces only what is shown; the unlock itself is still entered in the record.
  EXPECT_EQ(s.player().skyboxesIndexList, (List{0, 1}));
}

// ---- the HUD ------------------------------------------------------------------------------------

TEST_F(Galaxies, TheHudNamesTheGalaxyAndItsDotsShowTheUnreadOne) {
  LevelScene s;
  Scene& scene = s.engine.scene();
  s.level->galaxyNameText = scene.CreateObject("GalaxyName")->AddComponent<Text>();
  // Each dot starts switched off, so one found on afterwards was switched on by the HUD.
  auto dot = [&](const char* name) {
    GameObject* o = scene.CreateObject(name);
    o->SetActive(false);
    return o->AddComponent<Image>();
  };
  s.hud->notiDotGalaxy = dot("DotGalaxy");
  s.hud->notiDotInfoItem = dot("DotInfoItem");
  s.hud->notiDotMainPage = dot("DotMainPage");
  s.Generate(5, 1);
  // The label shows the name in the player's language, not its term.
  EXPECT_EQ(s.level->galaxyNameText->text,
            Localization::Translate(s.dataManager->galaxyDataList[1].name));
  EXPECT_NE(s.level->galaxyNameText->text, s.dataManager->galaxyDataList[1].name);
  EXPECT_TRUE(s.hud->notiDotGalaxy->gameObject()->activeSelf());
  // The galaxy's news lights its own dot and the main page's dot, but must not spill over to the
  // info item.
  EXPECT_FALSE(s.hud->notiDotInfoItem->gameObject()->activeSelf());
  EXPECT_TRUE(s.hud->notiDotMainPage->gameObject()->activeSelf());
  // Once every unlocked galaxy has been read the dots go.
  for (GalaxyData& g : s.dataManager->galaxyDataList) g.isRead = true;
  // The flags were changed directly, which tells the HUD nothing, so each dot has to be refreshed
  // by hand.
  s.hud->RefleshNotiDotGalaxy();
  s.hud->RefleshNotiDotInfoItem();
  s.hud->RefleshNotiDotMainPage();
  EXPECT_FALSE(s.hud->notiDotGalaxy->gameObject()->activeSelf());
  EXPECT_FALSE(s.hud->notiDotMainPage->gameObject()->activeSelf());
}

// ---- a saved record -----------------------------------------------------------------------------

struct SavedSkyCase {
  const char* name;
  List saved;
  std::int32_t savedIndex;
  List loaded;          // skyboxesIndexList after loading
  std::int32_t shown;   // currentSkyboxIndex after loading
  std::int32_t galaxy;  // the galaxy whose data is current, -1 for none
  const char* logged;   // a line the load writes, or ""
};

class SavedSkies : public ::testing::TestWithParam<SavedSkyCase> {};

// Writes a record before the first frame and lets the scene start on it, so loading and repair go
// through the same path as in a real start.
TEST_P(SavedSkies, TheNextStartShowsTheSavedSkyAndSurvivesDamage) {
  const SavedSkyCase& c = GetParam();
  // The start is held back here, because the record must be in the store before the first frame
  // reads it.
  LevelScene s(LoadLevelSceneData(/*shipped=*/true), /*start=*/false);
  PlayerData saved;
  saved.skyboxesIndexList = c.saved;
  saved.currentSkyboxIndex = c.savedIndex;
  ASSERT_TRUE(StorageService::Get().store().Save(GDM::SAVEPLAYERDATAKEY, ToJsonText(saved)));
  Log::ClearRecent();
  s.engine.Frame(0.0f);
  EXPECT_EQ(s.player().skyboxesIndexList, c.loaded);
  EXPECT_EQ(s.level->skyboxes.size(), c.loaded.size());
  EXPECT_EQ(s.level->currentSkyboxIndex, c.shown);
  ASSERT_NE(Sky(), nullptr);
  EXPECT_EQ(Sky(), s.level->skyboxes[static_cast<size_t>(c.shown)]);
  if (c.galaxy >= 0) {
    EXPECT_EQ(Sky(), s.level->allSkyBoxList[static_cast<size_t>(c.galaxy)]);
    EXPECT_EQ(s.dataManager->currentGalaxyData,
              &s.dataManager->galaxyDataList[static_cast<size_t>(c.galaxy)]);
  } else {
    // A number without a galaxy stays in the list and still gets some sky, but there is no entry
    // in the galaxy data to point at.
    EXPECT_EQ(s.dataManager->currentGalaxyData, nullptr);
  }
  // An empty text means that the case expects no particular log line, so nothing is searched for.
  if (*c.logged) {
    EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
  }
}

// In BoughtOutOfOrder position 1 holds galaxy 6, which separates positions from galaxy numbers. In
// PositionPastTheList the saved 7 falls back to 1, the last position of two.
INSTANTIATE_TEST_SUITE_P(
    Records, SavedSkies,
    ::testing::Values(
        SavedSkyCase{"ThirdOfThree", {0, 1, 2}, 2, {0, 1, 2}, 2, 2, ""},
        SavedSkyCase{"FirstOfThree", {0, 1, 2}, 0, {0, 1, 2}, 0, 0, ""},
        SavedSkyCase{"BoughtOutOfOrder", {0, 6, 1}, 1, {0, 6, 1}, 1, 6, ""},
        SavedSkyCase{"PositionPastTheList", {0, 1}, 7, {0, 1}, 1, 1, "is not one of the 2"},
        SavedSkyCase{"UnknownGalaxyKept", {0, 42}, 1, {0, 42}, 1, -1, "no sky for galaxy 42"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- in the game scene --------------------------------------------------------------------------

TEST_F(Galaxies, TheGameShowsTheSavedSkyAtStartAndANewGalaxysTitleAtItsLevelStart) {
  TempFolder folder;  // outlives the engine and its store
  // The destructor runs on every way out of the test, a failed assertion included. Declared after
  // folder, it runs before folder is removed, so the log has let go of it by then.
  struct LogFolderReset {
    ~LogFolderReset() { Log::SetFolder({}); }
  } logFolderReset;
  Log::SetEcho(false);
  Engine engine;
  // The store has to point at the temporary folder before the record is saved, and the record has
  // to exist before the scene starts and loads it.
  StorageService::Get().SetFolder(folder.path());
  PlayerData saved;
  saved.skyboxesIndexList = {0, 3};  // galaxy 3 bought earlier
  saved.currentSkyboxIndex = 1;
  ASSERT_TRUE(StorageService::Get().store().Save(GDM::SAVEPLAYERDATAKEY, ToJsonText(saved)));
  GameSceneOptions options;
  options.loadSceneData = false;
  GameScene scene = BuildGameScene(engine, options);
  HeadlessBackend backend(engine);
  backend.RunFrame();  // creation and first starts
  ASSERT_EQ(scene.level->allSkyBoxList.size(),
            ShippedSceneData<SkyTable>(kSkyTableResource).skies.size());
  // The player manager and the data manager share one record object, so a change made through
  // either is seen by both.
  EXPECT_EQ(scene.player->playerStatus, scene.data->playerData);
  // The saved position 1 leads to galaxy 3 through the list {0, 3}.
  EXPECT_EQ(Sky(), scene.level->allSkyBoxList[3]);
  EXPECT_EQ(scene.data->currentGalaxyData, &scene.data->galaxyDataList[3]);

  // Level 10 unlocks galaxies 1 and 2 while it is generated; the level start shows 2's title.
  scene.level->currentLevel = 10;
  scene.data->settingData.tutorialOn = false;
  scene.game->LevelStart(false);
  // The galaxies reached by level follow the bought one. The newest, galaxy 2, now sits at
  // position 3.
  EXPECT_EQ(scene.player->playerStatus->skyboxesIndexList, (List{0, 3, 1, 2}));
  EXPECT_EQ(Sky(), scene.level->allSkyBoxList[2]);
  EXPECT_EQ(scene.effects->lastGalaxyTitle(), 2);
  // The achievements count the skies at exactly 2 and 5: the third and fourth grant none.
  EXPECT_FALSE(Unlocked("Find new galaxy"));
  EXPECT_FALSE(Unlocked("Explorer"));
}

// ---- the sky palettes ---------------------------------------------------------------------------

}  // namespace
}  // namespace zv::test
