// The main menu on the real scene: the cross-promotion pop-up's rules over launches, and the
// entries on the first menu and on the menu the end-of-run board brings back.
#include "game/ui/main_menu_ui_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_access.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/setting_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

// One launch on `folder` with the pop-up configured as given, run past its 0.5 s check.
struct MenuLaunch {
  MenuLaunch(const std::filesystem::path& folder, bool atBegining, int level) {
    StorageService::Get().SetFolder(folder);
    GameSceneOptions options;
    options.loadSceneData = false;
    scene = BuildGameScene(engine, options);
    backend.RunFrame();  // first starts: the check is scheduled
    scene.menu->showAdsPopUpAtBegining = atBegining;
    scene.level->currentLevel = level;
    backend.RunSeconds(0.45);
    EXPECT_FALSE(scene.menu->adsPopUpChecked()) << "not before half a second";
    backend.RunSeconds(1.0);
  }
  MainMenuUIManager& menu() { return *scene.menu; }
  Engine engine;
  GameScene scene;
  HeadlessBackend backend{engine, 1.0f / 60.0f};
};

class MainMenuPopUp : public ::testing::Test {
 protected:
  MainMenuPopUp() { Log::SetEcho(false); }
  ~MainMenuPopUp() override { Log::SetFolder({}); }
  test::TempFolder folder;
};

struct PopUpCase {
  const char* name;
  bool atBegining;
  int level;
  bool shows;
};

class MainMenuPopUpRule : public MainMenuPopUp, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(MainMenuPopUpRule, ShowsOnlyWhenSwitchedOnFromTheThreshold) {
  MenuLaunch launch(folder.path(), GetParam().atBegining, GetParam().level);
  EXPECT_TRUE(launch.menu().adsPopUpChecked());
  EXPECT_EQ(launch.menu().IsAdsPopUpOpen(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuPopUpRule,
                         ::testing::Values(PopUpCase{"SwitchedOff", false, 5, false},
                                           PopUpCase{"LevelZero", true, 0, false},
                                           PopUpCase{"AtTheThreshold", true, 1, true},
                                           PopUpCase{"PastIt", true, 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuPopUp, ClosedItShowsAgainNextLaunchFollowedItNeverDoes) {
  {
    MenuLaunch first(folder.path(), true, 3);
    ASSERT_TRUE(first.menu().IsAdsPopUpOpen());
    UI::Click(*first.menu().adsPopUpCloseButton->gameObject());
    first.backend.RunSeconds(1.0);
    EXPECT_FALSE(first.menu().IsAdsPopUpOpen());
    first.menu().CheckAndShowAdsPopUp();  // once per launch
    first.backend.RunSeconds(1.0);
    EXPECT_FALSE(first.menu().IsAdsPopUpOpen());
  }
  {
    MenuLaunch second(folder.path(), true, 3);
    ASSERT_TRUE(second.menu().IsAdsPopUpOpen()) << "closing is not following";
    UI::Click(*second.menu().promoGameButton->gameObject());
    second.backend.RunSeconds(1.0);
    EXPECT_FALSE(second.menu().IsAdsPopUpOpen());
    EXPECT_TRUE(second.menu().adsPopUpIsClick);
    EXPECT_EQ(UrlOpener::Get().opened(), std::vector<std::string>{second.menu().promoGameALink});
    EXPECT_EQ(StorageService::Get().prefs().GetInt(MainMenuUIManager::kAdsPopUpIsClickKey), 1);
  }
  MenuLaunch third(folder.path(), true, 3);
  EXPECT_TRUE(third.menu().adsPopUpIsClick);
  EXPECT_FALSE(third.menu().IsAdsPopUpOpen());
}

TEST(MainMenuEntries, TheEntriesArePressableOnTheMenuTheBoardBringsBack) {
  test::FlowWorld w(false);
  w.Seconds(1.0);
  MainMenuUIManager& menu = *w.scene.menu;
  ASSERT_TRUE(menu.IsOpen());
  EXPECT_TRUE(UI::IsPressable(*menu.settingsButton->gameObject()));
  // A lost run: the board comes in and brings the menu with it, without its play control.
  UI::Click(*menu.playButton->gameObject());
  w.Seconds(1.0);
  w.StartLevel(3);
  w.Frames(2);
  w.scene.game->GameOver();
  w.Seconds(3.0);
  ASSERT_TRUE(w.scene.board->IsOpen());
  ASSERT_TRUE(menu.IsOpen());
  EXPECT_FALSE(menu.playButton->gameObject()->activeInHierarchy());
  for (Button* entry : {menu.settingsButton.get(), menu.statisticsButton.get(),
                        menu.shopButton.get(), menu.characterButton.get()}) {
    EXPECT_TRUE(UI::IsPressable(*entry->gameObject())) << entry->gameObject()->name();
  }
  // The board's own controls stay pressable under the menu's panel.
  EXPECT_TRUE(UI::IsPressable(*w.scene.board->playButton->gameObject()));
  // The collection's dot sits on the character entry.
  EXPECT_EQ(w.scene.hud->notiDotMainPage->transform().parent(), &menu.characterButton->transform());
  UI::Click(*menu.settingsButton->gameObject());
  w.Seconds(1.0);
  EXPECT_TRUE(w.scene.setting->IsOpen());
}

}  // namespace
}  // namespace zv
