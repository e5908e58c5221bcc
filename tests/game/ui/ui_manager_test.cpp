// The HUD on the real scene, beside the stage, marks and gauge cases of flow_managers_test.cpp:
// the tutorial caption, the revive offer as the video service reports it, the tall-screen gauge
// raise, the notification dots, the headphone hint, a focus loss in play and the flying info
// picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/services/ads_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/info_image.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

bool Shows(const Ref<Image>& dot) {
  return dot.get() && dot->gameObject()->activeSelf();
}

TEST(Hud, TutorialCaptionReadsTutorialWhileTheMarksFollowTheLevel) {
  FlowWorld w;
  UIManager& hud = *w.scene.hud;
  w.scene.level->currentLevel = 7;
  w.scene.data->settingData.tutorialOn = true;
  Utility::gameStage = GameStage::Play;
  hud.UpdateInGameUI();
  EXPECT_EQ(hud.levelText->text, Localization::Translate("Tutorial"));
  EXPECT_TRUE(hud.travelMarkList[2]->isOn());
  w.scene.data->settingData.tutorialOn = false;
  hud.UpdateInGameUI();
  EXPECT_EQ(hud.levelText->text, "Level 7");
}

// The video button follows the service as it stands when the offer opens, and no later.
class ReviveOffer : public ::testing::TestWithParam<bool> {};

TEST_P(ReviveOffer, OpensAfterItsDelayWithTheVideoButtonAsTheServiceWas) {
  const bool ready = GetParam();
  FlowWorld w;
  w.StartLevel(6);
  UIManager& hud = *w.scene.hud;
  RewardedVideoService::Get().SetReady(ready);
  hud.ShowAdsPopUP();
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  RewardedVideoService::Get().SetReady(!ready);
  w.Seconds(0.75);
  EXPECT_FALSE(hud.IsAdsPopUpOpen());
  w.Seconds(0.6);
  EXPECT_TRUE(hud.IsAdsPopUpOpen());
  EXPECT_EQ(hud.playRewardVideoButton->interactable, ready);
  // The back key's way out and the cancel button both end the run.
  hud.OnClickAdsCancel();
  EXPECT_EQ(w.counts().gameOvers, 1);
  w.Seconds(0.5);
  EXPECT_FALSE(hud.IsAdsPopUpOpen());
}

INSTANTIATE_TEST_SUITE_P(Hud, ReviveOffer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Ready" : "NotReady"; });

struct GaugeCase {
  const char* name;
  int width, height;
  bool raised;
};

class GaugeRaise : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GaugeRaise, RisesOnceOnScreensNarrowerThanNineByNineteen) {
  const GaugeCase c = GetParam();
  FlowWorld w(true, c.width, c.height);
  UIManager& hud = *w.scene.hud;
  const UIRect* frame = hud.fuelFill->transform().parent()->gameObject()->GetComponent<UIRect>();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(hud.gaugeRaised(), c.raised);
  const float atStart = frame->anchoredPosition().y;
  w.Seconds(1.0);  // once, at start: nothing moves later
  EXPECT_EQ(frame->anchoredPosition().y, atStart);
  // The raise is in screen pixels: canvas pixels over the canvas's scale.
  const float placed = 40.0f;  // hud.json's fuelGauge.at.y
  const float scale = std::min(c.width / 540.0f, c.height / 960.0f);
  EXPECT_NEAR(atStart - placed, c.raised ? hud.tallScreenGaugeRaise / scale : 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Hud, GaugeRaise,
                         ::testing::Values(GaugeCase{"NineteenAndAHalfByNine", 1080, 2340, true},
                                           GaugeCase{"ExactlyNineteenByNine", 900, 1900, false},
                                           GaugeCase{"NineBySixteen", 540, 960, false},
                                           GaugeCase{"Landscape", 1280, 720, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DotCase {
  const char* name;
  std::vector<std::pair<bool, bool>> galaxies;  // unlocked, read
  std::vector<std::pair<bool, bool>> items;
  bool galaxyDot, itemDot, mainDot;
};

class NotiDots : public ::testing::TestWithParam<DotCase> {};

TEST_P(NotiDots, PointToUnreadUnlockedGalaxiesAndItems) {
  const DotCase c = GetParam();
  FlowWorld w;
  UIManager& hud = *w.scene.hud;
  auto fill = [](auto& list, const std::vector<std::pair<bool, bool>>& flags) {
    for (auto& r : list) r.isUnlock = r.isRead = false;
    for (size_t i = 0; i < flags.size() && i < list.size(); ++i) {
      list[i].isUnlock = flags[i].first;
      list[i].isRead = flags[i].second;
    }
  };
  fill(w.scene.data->galaxyDataList, c.galaxies);
  fill(w.scene.data->infoItemDataList, c.items);
  hud.RefleshNotiDots();
  EXPECT_EQ(Shows(hud.notiDotGalaxy), c.galaxyDot);
  EXPECT_EQ(Shows(hud.notiDotInfoItem), c.itemDot);
  EXPECT_EQ(Shows(hud.notiDotMainPage), c.mainDot);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, NotiDots,
    ::testing::Values(
        DotCase{"NothingUnlocked", {}, {}, false, false, false},
        DotCase{"TwoGalaxiesOneRead", {{true, true}, {true, false}}, {}, true, false, true},
        DotCase{"AllRead", {{true, true}, {true, true}}, {{true, true}}, false, false, false},
        DotCase{"UnreadButLocked", {{false, false}}, {{false, false}}, false, false, false},
        DotCase{"OnlyAnItem", {{true, true}}, {{true, false}}, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hud, TheMainPageDotSitsOnTheMainMenu) {
  FlowWorld w;
  const Transform* t = &w.scene.hud->notiDotMainPage->transform();
  while (t && t->gameObject() != w.scene.ui.mainMenu) t = t->parent();
  EXPECT_NE(t, nullptr);
}

TEST(Hud, HeadphoneHintShowsAtStartUpThenFadesAndHides) {
  FlowWorld w;
  UIManager& hud = *w.scene.hud;
  ASSERT_FALSE(hud.headphoneImageList.empty());
  GameObject* hint = hud.headphoneImageList.front().get();
  ASSERT_NE(hint, nullptr);
  w.Seconds(1.0);
  EXPECT_TRUE(hint->activeSelf());
  w.Seconds(5.0);
  EXPECT_FALSE(hint->activeSelf());
}

TEST(Hud, LosingFocusInPlayOpensThePauseBoardAndElsewhereDoesNothing) {
  FlowWorld w;
  InputEvent lost;
  lost.type = InputEvent::Type::Focus;
  lost.focused = false;
  // At the main menu (no HUD) nothing pauses.
  w.backend.Schedule(Time::frameCount() + 1, lost);
  w.Frames(2);
  EXPECT_NE(Utility::gameStage, GameStage::Pause);
  w.scene.hud->InGameUIIn();
  w.StartLevel(3);
  ASSERT_EQ(Utility::gameStage, GameStage::Play);
  w.backend.Schedule(Time::frameCount() + 1, lost);
  w.Frames(2);
  EXPECT_EQ(Utility::gameStage, GameStage::Pause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  w.Seconds(0.5);
  EXPECT_TRUE(w.scene.board->IsOpen());
  // Regaining focus leaves the game paused until the player resumes.
  InputEvent back = lost;
  back.focused = true;
  w.backend.Schedule(Time::frameCount() + 1, back);
  w.Frames(2);
  EXPECT_EQ(Utility::gameStage, GameStage::Pause);
}

TEST(Hud, InfoPictureShowsTheFoundItemsThumbnailAndFliesToTheBoard) {
  FlowWorld w;
  w.StartLevel(6);
  UIManager& hud = *w.scene.hud;
  w.scene.level->currentInfoItemData.thumbNail = "Sprites/InfoItem3";
  hud.infoBoardImage = hud.notiDotMainPage;  // any element standing for the board's picture
  Transform& icons = hud.playerUITransform->transform();
  hud.GenerateInfoImage();
  ASSERT_EQ(icons.childCount(), 1);
  GameObject* picture = icons.GetChild(0)->gameObject();
  InfoImage* info = picture->GetComponent<InfoImage>();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->image.get(), nullptr);
  EXPECT_EQ(info->image->sprite, "Sprites/InfoItem3");
  EXPECT_NE(info->image->gameObject(), picture);  // its own picture, not the template's
  w.Seconds(0.8);                                 // up in 0.5 s, over in 0.2 s
  EXPECT_EQ(icons.childCount(), 0);
}

}  // namespace
}  // namespace zv
