// The collection screens on the real scene: the grid's height rule, the cells' prices and
// purchases, reading an item's information, the info message board's finds, the board's info
// control, and a find that survives a restart of the game.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/character_ui_manager.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/galaxy_item.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/info_item.h"
#include "game/ui/info_message_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv::test {
namespace {

// A null Ref counts as not shown, and so does an image whose own object is active under an
// inactive parent. A negative check therefore also passes for a widget that does not exist.
bool Shown(const Ref<Image>& image) {
  return image && image->gameObject()->activeInHierarchy();
}
bool Shown(const Ref<Button>& button) {
  return button && button->gameObject()->activeInHierarchy();
}

class CollectionWorld : public FlowWorld {
 public:
  // English is fixed here because the tests compare literal texts such as "Andromeda" and "Unlocks
  // at level".
  CollectionWorld() : FlowWorld(false) { Localization::Get().SetLanguage("en"); }
  CharacterUIManager& screen() { return *scene.character; }
  GameDataManager& data() { return *scene.data; }
  std::int32_t& coins() { return scene.player->playerStatus->coins; }
  float GridHeight() { return screen().galaxyUIGrid->size().y; }
  // Opens the screen on the info-item tab.
  void OpenItems() {
    // Runs just two frames, so the panel may still be sliding in. Tests that open this way call
    // the cells' handlers directly instead of tapping at a screen position.
    screen().UIMoiveIn();
    screen().infoItemTab->SetIsOn(true);
    Frames(2);
  }
  // The screen with its panel in, on the galaxy tab.
  void OpenGalaxies() {
    screen().UIMoiveIn();
    // Gives the panel time to arrive, so a simulated tap lands on the cell it aims at.
    Seconds(0.6);
  }
  // Cells exist just for the tab that is on; with the other tab open, at() throws instead of
  // reading past the end.
  GalaxyItem& Galaxy(size_t i) { return *screen().galaxyItems.at(i); }
  InfoItem& Item(size_t i) { return *screen().infoItems.at(i); }
  // Empty when nothing is stored under the key. Tests that use -> on the result rely on an earlier
  // save having written it.
  std::optional<std::string> Stored(const char* key) { return store().Load(key); }
};

struct HeightCase {
  const char* name;
  size_t records;
  // 0 stands for "unchanged": the test then expects the height the grid had before the tab switch.
  float height;
};
class CollectionGridHeight : public ::testing::TestWithParam<HeightCase> {};

// Rows are records divided by three, rounded up: 7 records give 3 rows, 3 * 350 = 1050, and 10
// give 4 rows, 1400. Six records leave the 1400 set by the galaxy tab.
TEST_P(CollectionGridHeight, OneRowOf350PerThreeCellsFromSevenRecordsOn) {
  CollectionWorld w;
  // The list is resized before the screen opens, since the tab makes one cell per record when it
  // is switched on.
  w.data().infoItemDataList.resize(GetParam().records);
  w.screen().UIMoiveIn();  // the galaxy tab: 10 galaxies make the grid 1400 high
  const float before = w.GridHeight();
  // No frame runs before the checks below, so the switch has to rebuild the cells and the height
  // within this call.
  w.screen().infoItemTab->SetIsOn(true);
  EXPECT_EQ(w.screen().infoItems.size(), GetParam().records);
  EXPECT_FLOAT_EQ(w.GridHeight(), GetParam().height > 0 ? GetParam().height : before);
}

INSTANTIATE_TEST_SUITE_P(Collection, CollectionGridHeight,
                         ::testing::Values(HeightCase{"SixKeepTheHeight", 6, 0.0f},
                                           HeightCase{"SevenMakeThreeRows", 7, 1050.0f},
                                           HeightCase{"TenMakeFourRows", 10, 1400.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nine galaxies make 3 rows, 1050. Five items are below the seven-record threshold, so that height
// stays instead of shrinking to the 700 that two rows would need.
TEST(Collection, ATabOfFiveAfterATabOfNineLeavesTheGridAsTall) {
  CollectionWorld w;
  w.data().galaxyDataList.resize(9);  // shrinking keeps the current galaxy's entry in place
  w.data().infoItemDataList.resize(5);
  w.OpenGalaxies();
  EXPECT_FLOAT_EQ(w.GridHeight(), 1050.0f);
  w.screen().infoItemTab->SetIsOn(true);
  EXPECT_EQ(w.screen().infoItems.size(), 5u);
  EXPECT_TRUE(w.screen().galaxyItems.empty());  // one tab's cells at a time
  EXPECT_FLOAT_EQ(w.GridHeight(), 1050.0f);
}

TEST(Collection, WithNeitherTabOnOpeningBuildsNoGrid) {
  CollectionWorld w;
  for (const Ref<Toggle>& tab : {w.screen().galyxyItemTab, w.screen().infoItemTab}) {
    // Taken out of its group first, so that switching one tab off cannot depend on the state of
    // the other.
    tab->group = nullptr;
    tab->SetIsOnWithoutNotify(false);
  }
  // Read once both tabs are off, so a difference afterwards can come only from opening the screen.
  const std::int32_t builds = w.screen().gridBuilds();
  w.OpenGalaxies();
  EXPECT_EQ(w.screen().gridBuilds(), builds);
  EXPECT_TRUE(w.screen().galaxyUIGrid->transform().children().empty());
}

struct PriceCase {
  const char* name;
  std::int32_t coins;
  bool enabled;
};
class CollectionPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(CollectionPrice, ThePriceControlTakesAPressExactlyWhenTheDiamondsPay) {
  CollectionWorld w;
  // Price and balance are set before opening, so the cells are built with them. The cases put the
  // balance one below, at and one above this price.
  w.data().galaxyDataList[1].unlockCost = 150;
  w.coins() = GetParam().coins;
  w.OpenGalaxies();
  EXPECT_TRUE(Shown(w.Galaxy(1).coverImage));
  EXPECT_EQ(w.Galaxy(1).unlockCostText->text, "150");
  // The same label serves two purposes: the unlock requirement while the galaxy is locked, and its
  // name once it is bought.
  EXPECT_EQ(w.Galaxy(1).requirmentText->text,
            "Unlocks at level " + w.data().galaxyDataList[1].requirementText);
  EXPECT_EQ(w.Galaxy(1).buyButton->interactable, GetParam().enabled);
  EXPECT_FALSE(w.Galaxy(1).showInfoButton->interactable);
}

INSTANTIATE_TEST_SUITE_P(Collection, CollectionPrice,
                         ::testing::Values(PriceCase{"OneShort", 149, false},
                                           PriceCase{"Exactly", 150, true},
                                           PriceCase{"More", 151, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The numbers make one purchase decide the other: 200 pays for either galaxy, but 200 - 150 = 50
// no longer covers the second one's 100.
TEST(Collection, BuyingAGalaxyUnlocksItShowsItsSkyAndLowersTheDiamondsEverywhere) {
  CollectionWorld w;
  w.data().galaxyDataList[1].unlockCost = 150;
  w.data().galaxyDataList[2].unlockCost = 100;
  w.coins() = 200;
  std::vector<std::int32_t> shown;
  // Records each balance the screen reports. Comparing the whole list with {50} later proves a
  // single report, made with the balance after the purchase.
  w.screen().showCoins = [&](std::int32_t c) { shown.push_back(c); };
  w.OpenGalaxies();
  // Without this precondition the last check would also pass if the second galaxy had never been
  // affordable.
  ASSERT_TRUE(w.Galaxy(2).buyButton->interactable);

  UI::Click(*w.Galaxy(1).buyButton->gameObject());  // a tap, as the player makes it
  // The tap is delivered as input over the following frames, so nothing has been bought until they
  // have run.
  w.Frames(3);
  EXPECT_FALSE(Shown(w.Galaxy(1).coverImage));
  EXPECT_FALSE(Shown(w.Galaxy(1).buyButton));
  EXPECT_TRUE(w.Galaxy(1).showInfoButton->interactable);
  EXPECT_EQ(w.Galaxy(1).requirmentText->text, "Andromeda");
  EXPECT_TRUE(Shown(w.Galaxy(1).redDot));                              // new and unread
  // Compares addresses: currentGalaxyData points into galaxyDataList itself, so growing that
  // vector could leave the pointer dangling.
  EXPECT_EQ(w.data().currentGalaxyData, &w.data().galaxyDataList[1]);  // its sky is in use
  EXPECT_TRUE(w.data().galaxyDataList[1].isUnlock);
  EXPECT_EQ(w.coins(), 50);
  EXPECT_EQ(shown, std::vector<std::int32_t>{50});
  // The other cell no longer offers what the balance cannot pay.
  EXPECT_FALSE(w.Galaxy(2).buyButton->interactable);
}

TEST(Collection, APriceAboveTheBalanceIsRefusedAndNothingChanges) {
  CollectionWorld w;
  w.data().infoItemDataList[4].unlockCost = 80;
  // One diamond short. The next test buys the same item at exactly 80, so the two together pin the
  // boundary.
  w.coins() = 79;
  w.OpenItems();
  w.Item(4).OnClickBuyButton();  // the disabled control's handler guards itself
  EXPECT_FALSE(w.data().infoItemDataList[4].isUnlock);
  EXPECT_TRUE(Shown(w.Item(4).coverImage));
  EXPECT_EQ(w.coins(), 79);
}

// Buying changes the records in memory first; the stored text follows when UIMoiveOut runs. Both
// halves are checked, so saving at purchase time would fail this test.
TEST(Collection, AnItemBoughtHereIsStoredWhenTheScreenCloses) {
  CollectionWorld w;
  w.data().infoItemDataList[4].unlockCost = 80;
  w.coins() = 80;
  w.OpenItems();
  w.Item(4).OnClickBuyButton();
  EXPECT_EQ(w.coins(), 0);
  // Searches the whole stored list, so it holds only while no info item starts out unlocked. The
  // pattern also depends on JSON written without a space after the colon.
  EXPECT_EQ(w.Stored(GameDataManager::SAVEINFOITEMDATAKEY)->find("\"isUnlock\":true"),
            std::string::npos);
  w.screen().UIMoiveOut();
  EXPECT_NE(w.Stored(GameDataManager::SAVEINFOITEMDATAKEY)->find("\"isUnlock\":true"),
            std::string::npos);
  // The opening quote keeps the match to this exact key, and a whole number starting with 0 can
  // only be zero.
  EXPECT_NE(w.Stored(GameDataManager::SAVEPLAYERDATAKEY)->find("\"coins\":0"), std::string::npos);
}

// Two dots follow different moments: the cell's dot goes when the item is opened, the HUD's when
// the information panel starts to close.
TEST(Collection, OpeningAnUnreadItemHidesItsRedDotAtOnceAndTheTabDotWhenThePanelCloses) {
  CollectionWorld w;
  InfoItemData& record = w.data().infoItemDataList[3];
  // Unlocked but not read is the state that shows a dot; it must be set before the cells are
  // built.
  record.isUnlock = true;
  w.OpenItems();
  UIManager& hud = *w.scene.hud;
  ASSERT_TRUE(Shown(w.Item(3).redDot));
  ASSERT_TRUE(Shown(hud.notiDotInfoItem));
  EXPECT_FALSE(Shown(w.Item(2).redDot));  // locked: nothing to read yet

  w.Item(3).OnClickShowInfoButton();
  EXPECT_FALSE(Shown(w.Item(3).redDot));
  EXPECT_TRUE(record.isRead);
  GalaxyInfoUI& info = *w.scene.galaxyInfo;
  EXPECT_EQ(info.galaxyName->text, Localization::Translate(record.name));
  EXPECT_EQ(info.description->text, Localization::Translate(record.description));
  EXPECT_EQ(info.thumbNail->sprite, record.thumbNail);
  w.Seconds(0.6);
  EXPECT_TRUE(info.IsOpen());
  EXPECT_TRUE(Shown(hud.notiDotInfoItem));  // until the panel closes

  info.UIMoveOut();
  // Checked without running a frame, so UIMoveOut has to refresh the HUD dot itself and not leave
  // it to the end of the slide.
  EXPECT_FALSE(Shown(hud.notiDotInfoItem));
  EXPECT_NE(w.Stored(GameDataManager::SAVEINFOITEMDATAKEY)->find("\"isRead\":true"),
            std::string::npos);
  w.Seconds(0.6);
  EXPECT_FALSE(info.IsOpen());
}

// The collection screen is never opened here: the board's control reaches the same panel by itself
// and also marks the galaxy as read.
TEST(Collection, TheBoardsInfoControlShowsTheGalaxyOnScreen) {
  CollectionWorld w;
  w.scene.board->OnClickGalaxyInfoButton();
  w.Seconds(0.6);
  GalaxyInfoUI& info = *w.scene.galaxyInfo;
  EXPECT_TRUE(info.IsOpen());
  // Stops the test before the next lines dereference the pointer.
  ASSERT_NE(w.data().currentGalaxyData, nullptr);
  EXPECT_EQ(info.galaxyName->text, Localization::Translate(w.data().currentGalaxyData->name));
  EXPECT_TRUE(w.data().currentGalaxyData->isRead);
}

struct FindCase {
  const char* name;
  bool alreadyUnlocked;
};
class InfoMessageFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(InfoMessageFind, TheBoardShowsTheFindAndRecordsOnlyANewOne) {
  CollectionWorld w;
  InfoItemData& entry = w.data().infoItemDataList[0];
  entry.isUnlock = GetParam().alreadyUnlocked;
  // Stores the hand-set flag first, so that the text compared later already contains it.
  if (entry.isUnlock) w.data().SaveInfoItemData();
  // Brings the HUD dot in line with the flag set by hand above.
  w.scene.hud->RefleshNotiDots();
  const std::optional<std::string> before = w.Stored(GameDataManager::SAVEINFOITEMDATAKEY);
  InfoMessageUIManager& board = *w.scene.infoMessage;

  board.UIMovieIn(entry);
  EXPECT_EQ(board.text->text, "Found \"" + Localization::Translate(entry.name) + "\"");
  EXPECT_EQ(board.image->sprite, entry.thumbNail);
  EXPECT_TRUE(entry.isUnlock);
  EXPECT_TRUE(Shown(w.scene.hud->notiDotInfoItem));
  // True when the stored text differs from the one taken just before the board came in.
  const bool saved = w.Stored(GameDataManager::SAVEINFOITEMDATAKEY) != before;
  EXPECT_EQ(saved, !GetParam().alreadyUnlocked);
  // In, then out 1.5 s after it came in.
  w.Seconds(0.6);
  EXPECT_TRUE(board.IsOpen());
  // The checks fall 0.6, 1.8 and 2.6 s after UIMovieIn: the board still counts as open at the
  // second and is closed by the third.
  w.Seconds(1.2);
  EXPECT_TRUE(board.IsOpen());
  w.Seconds(0.8);
  EXPECT_FALSE(board.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Collection, InfoMessageFind,
                         ::testing::Values(FindCase{"New", false}, FindCase{"FoundAgain", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game on a save folder it does not own, so a second one can start on what the first left.
struct GameOn {
  explicit GameOn(const std::filesystem::path& folder) {
    Log::SetEcho(false);
    // Must come before the scene is built, because the saved records have to be in place by the
    // end of this constructor.
    StorageService::Get().SetFolder(folder);
    GameSceneOptions options;
    options.loadSceneData = false;
    scene = BuildGameScene(engine, options);
    backend.RunFrame();
  }
  // The order matters: the backend refers to the engine, so the engine is constructed first and
  // destroyed last.
  Engine engine;
  GameScene scene;
  HeadlessBackend backend{engine, FlowWorld::kFrame};
};

TEST(Collection, AnInfoItemFoundInALevelIsStillFoundAfterARestart) {
  TempFolder folder;
  const std::int32_t found = 2;
  {
    // Lives in its own block, so the first game is gone before the second is built; the folder is
    // declared outside and outlasts both.
    GameOn first(folder.path());
    PlayLevelManager& level = *first.scene.level;
    ASSERT_FALSE(first.scene.data->infoItemDataList[found].isUnlock);
    // The level offered this item and the ship picked it up.
    level.qualifyDataList = {first.scene.data->infoItemDataList[found]};
    level.currentInfoItemData = level.qualifyDataList[0];
    // The test never saves by itself, so this call has to both unlock the item and store it.
    level.GenerateInfoAndShow();
    first.backend.RunFrames(3);
  }
  GameOn second(folder.path());
  EXPECT_TRUE(second.scene.data->infoItemDataList[found].isUnlock);
  // The neighbour stays locked, which shows that one entry was restored and not the whole list
  // unlocked.
  EXPECT_FALSE(second.scene.data->infoItemDataList[found + 1].isUnlock);
  // Resets the log's folder while the temporary one still exists; that is removed when the test
  // returns.
  Log::SetFolder({});
}

}  // namespace
}  // namespace zv::test
