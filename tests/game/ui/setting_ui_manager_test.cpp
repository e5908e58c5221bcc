// The settings screen on the real scene: the mail link's escaping and text, the stored switches
// reaching the audio and the haptics at launch, saving on the way out, the links and the social
// page's one-second rule, and hidden controls for empty links.
#include "game/ui/setting_ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/services/haptics.h"
#include "engine/services/url_opener.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_access.h"
#include "game/data/record_json.h"
#include "game/level/color_blind_look.h"
#include "game/ui/game_ui.h"
#include "game/ui/menu_settings.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

struct EscapeCase {
  const char* text;
  const char* escaped;
};

class SettingEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(SettingEscape, FormStyleWithSpacesAsPercentTwenty) {
  EXPECT_EQ(SettingUIManager::MyEscapeURL(GetParam().text), GetParam().escaped);
}

// The escaping works on UTF-8 bytes, so the two-byte "ü" (C3 BC) becomes %C3%BC. A space becomes
// %20 and not the "+" of form encoding, which a mail program may show as a plus sign. Letters,
// digits and * - . _ stay as they are, while ~ and ! are escaped.
INSTANTIATE_TEST_SUITE_P(
    Setting, SettingEscape,
    ::testing::Values(EscapeCase{"", ""}, EscapeCase{"Zorvane", "Zorvane"},
                      EscapeCase{"two words", "two%20words"},
                      EscapeCase{"line\nbreak\r\n", "line%0Abreak%0D%0A"},
                      EscapeCase{"1+1 = 2", "1%2B1%20%3D%202"},  // a "+" stays a plus sign
                      EscapeCase{"Grüße", "Gr%C3%BC%C3%9Fe"},
                      EscapeCase{"a&b?c=d/e#f:g@h%", "a%26b%3Fc%3Dd%2Fe%23f%3Ag%40h%25"},
                      EscapeCase{"keep*-._ these~!", "keep*-._%20these%7E%21"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SettingEmail, TheMailCarriesTheSubjectAndTheDeviceNamesEscaped) {
  DeviceNames device;
  device.model = "Test Phone 7";
  device.os = "Linux 6.1";
  // Only the subject and body values are escaped. The address keeps its plain "@", and the "?",
  // "&" and "=" between the parts stay raw, or a mail program could not split the link. Inside the
  // values "/" turns into %2F, ":" into %3A and a line feed into %0A.
  EXPECT_EQ(SettingUIManager::FeedbackMailLink("feedback@zorvane.example", device),
            "mailto:feedback@zorvane.example?subject=FEEDBACK%2FSUGGESTION%20-%20Zorvane"
            "&body=Please%20Enter%20your%20message%20here%0A%0A%0A%0A________%0A%0APlease%20Do%20"
            "Not%20Modify%20This%0A%0AModel%3A%20Test%20Phone%207%0A%0AOS%3A%20Linux%206.1%0A%0A"
            "________");
}

TEST(SettingEmail, EmailUsOpensTheLinkWithTheNamesTheDeviceReports) {
  FlowWorld w;
  // The names are set before the press and the expected link is built from the same pair, so this
  // test covers the wiring while the one above covers the text itself.
  DeviceInfo::Get().SetNames({"Model X", "OS Y"});
  w.scene.setting->EmailUs();
  ASSERT_EQ(UrlOpener::Get().opened().size(), 1u);
  EXPECT_EQ(UrlOpener::Get().opened()[0],
            SettingUIManager::FeedbackMailLink(w.scene.setting->feedbackMail, {"Model X", "OS Y"}));
}

// Two launches on one save folder: the first stores the switches, the second starts with them.
class SettingLaunch : public ::testing::Test {
 protected:
  struct Launch {
    // The members are built in declaration order before this body runs: the engine, an empty
    // scene, then the backend, which refers to the engine. They are destroyed in reverse, so the
    // backend does not outlive its engine.
    explicit Launch(const std::filesystem::path& folder) {
      // The folder has to be set before the scene is built, so that the settings read at launch
      // come from the folder both launches share.
      StorageService::Get().SetFolder(folder);
      GameSceneOptions options;
      options.loadSceneData = false;
      scene = BuildGameScene(engine, options);
      backend.RunFrame();
    }
    Engine engine;
    GameScene scene;
    // A frame advances 1/60 s, so RunFrames(30) is half a second and RunFrames(90) one and a half.
    HeadlessBackend backend{engine, 1.0f / 60.0f};
  };
  SettingLaunch() { Log::SetEcho(false); }
  // This body runs before the folder member is destroyed, so the log's folder is cleared while the
  // temporary folder still exists.
  ~SettingLaunch() override { Log::SetFolder({}); }
  test::TempFolder folder;
};

TEST_F(SettingLaunch, StoredOffSwitchesTurnTheTogglesOffAndReachAudioAndHapticsAtLaunch) {
  {
    // The block destroys the first launch before the second is built, so the second has to get the
    // switches from storage and not from live objects.
    Launch first(folder.path());
    SettingData& s = first.scene.data->settingData;
    s.soundOn = false;
    s.viberationOn = false;
    s.ghostOn = false;
    first.scene.data->SaveSettingData();
  }
  Launch second(folder.path());
  const SettingUIManager& setting = *second.scene.setting;
  EXPECT_FALSE(setting.soundToggle->isOn());
  // Music was left on, which shows that the stored values are applied switch by switch and not as
  // one state for all.
  EXPECT_TRUE(setting.musicToggle->isOn());
  EXPECT_FALSE(setting.viberationToggle->isOn());
  EXPECT_FALSE(setting.ghostToggle->isOn());
  EXPECT_FALSE(second.scene.data->settingData.ghostOn);
  EXPECT_TRUE(AudioSystem::Current()->IsMuted(AudioChannel::Sfx));
  EXPECT_FALSE(AudioSystem::Current()->IsMuted(AudioChannel::Music));
  EXPECT_FALSE(Haptics::Get().enabled()) << "a stored vibration off holds from launch";
  Haptics::Get().Impact(HapticImpact::Heavy);
  EXPECT_EQ(Haptics::Get().delivered(HapticImpact::Heavy), 0);
}

TEST_F(SettingLaunch, StoredAccessibilitySettingsHoldFromLaunch) {
  {
    Launch first(folder.path());
    SettingData& s = first.scene.data->settingData;
    // All four default to a state the test does not rely on: they are set together here and
    // checked one by one after the second launch.
    s.colorBlindOn = s.reducedMotionOn = s.largeTextOn = s.scanModeOn = true;
    first.scene.data->SaveSettingData();
  }
  Launch second(folder.path());
  const SettingUIManager& setting = *second.scene.setting;
  for (const Ref<Toggle>* t : {&setting.colorBlindToggle, &setting.reducedMotionToggle,
                               &setting.largeTextToggle, &setting.scanModeToggle}) {
    EXPECT_TRUE((*t)->isOn());
  }
  // A null instance would crash the next line, so the test stops here instead.
  ASSERT_NE(ColorBlindLook::instance(), nullptr);
  EXPECT_TRUE(ColorBlindLook::instance()->on());
  // Without a scale above 1 the comparison below could pass on a canvas that was never enlarged.
  EXPECT_GT(setting.largeTextScale, 1.0f);
  EXPECT_EQ(second.scene.ui.canvas->textScale, setting.largeTextScale);
  // Reduced motion: the win's full-screen flash stays off.
  second.scene.hud->WinCoverEffectFadeInOut();
  // Two frames give a flash time to start, so finding nothing playing means it was held back and
  // not merely still pending.
  second.backend.RunFrames(2);
  const GameObject* cover = second.scene.hud->winCoverEffect->gameObject();
  EXPECT_FALSE(cover->GetComponent<ElementAnimation>()->IsPlaying());
  // The scan shows the ring on the menu by itself.
  EXPECT_FALSE(UIEventSystem::Get().focus().ringShown());
  // No key or tap is sent during these 1.5 seconds, so the ring can only come from the scan.
  second.backend.RunFrames(90);
  EXPECT_TRUE(UIEventSystem::Get().focus().ringShown());
}

TEST_F(SettingLaunch, TheAccessibilitySwitchesApplyAtOnceAndSwitchBack) {
  Launch launch(folder.path());
  SettingUIManager& setting = *launch.scene.setting;
  setting.UIMoiveIn();
  launch.backend.RunFrames(30);
  ASSERT_FALSE(setting.pages[1]->activeInHierarchy()) << "the Access page waits behind its tab";
  // The click goes through the event system like a player's, so the toggle's own handlers run.
  // Both frames must pass before the result is read or the next click is sent.
  const auto click = [&](const Ref<Toggle>& control) {
    UI::Click(*control->gameObject());
    launch.backend.RunFrames(2);  // down, then up: the click
  };
  // The tabs are toggles too. This page has to be active before its switches can be clicked.
  click(setting.pageTabs[1]);
  EXPECT_TRUE(setting.pages[1]->activeInHierarchy());
  EXPECT_FALSE(setting.pages[0]->activeInHierarchy());

  click(setting.largeTextToggle);
  click(setting.colorBlindToggle);
  EXPECT_EQ(launch.scene.ui.canvas->textScale, setting.largeTextScale);
  EXPECT_TRUE(ColorBlindLook::instance()->on());
  // The record in memory follows the switch at once; writing it to storage is left to the closing
  // of the screen.
  EXPECT_TRUE(launch.scene.data->settingData.largeTextOn);
  EXPECT_TRUE(launch.scene.data->settingData.colorBlindOn);

  click(setting.largeTextToggle);
  click(setting.colorBlindToggle);
  // The comparison is exact, so switching back has to restore 1.0 itself and not a value near it.
  EXPECT_EQ(launch.scene.ui.canvas->textScale, 1.0f);
  EXPECT_FALSE(ColorBlindLook::instance()->on());
  EXPECT_FALSE(launch.scene.data->settingData.colorBlindOn);
}

TEST_F(SettingLaunch, ASwitchChangedOnTheScreenIsSavedOnlyWhenTheScreenCloses) {
  {
    Launch first(folder.path());
    SettingUIManager& setting = *first.scene.setting;
    setting.UIMoiveIn();
    first.backend.RunFrames(30);
    ASSERT_TRUE(setting.IsOpen());
    UI::Click(*setting.musicToggle->gameObject());
    first.backend.RunFrames(2);
    UI::Click(*setting.ghostToggle->gameObject());
    first.backend.RunFrames(2);
    EXPECT_TRUE(AudioSystem::Current()->IsMuted(AudioChannel::Music)) << "applied at once";
    // The temporary folder starts empty, so a missing key proves that neither the launch nor the
    // two clicks wrote the settings.
    EXPECT_FALSE(StorageService::Get().store().KeyExists(GameDataManager::SAVESETTINGDATAKEY));
    setting.UIMoiveOut();  // the close control and the back key
    first.backend.RunFrames(30);
    EXPECT_FALSE(setting.IsOpen());
  }
  Launch second(folder.path());
  EXPECT_FALSE(second.scene.data->settingData.musicOn);
  EXPECT_FALSE(second.scene.data->settingData.ghostOn);
  EXPECT_FALSE(second.scene.setting->ghostToggle->isOn());
  // A switch nobody touched is stored with its old value: closing saves the whole record, not just
  // what changed.
  EXPECT_TRUE(second.scene.data->settingData.soundOn);
  EXPECT_TRUE(AudioSystem::Current()->IsMuted(AudioChannel::Music));
}

TEST(SettingLinks, EachControlOpensItsConfiguredLink) {
  FlowWorld w;
  SettingUIManager& s = *w.scene.setting;
  // The settings are loaded a second time to give the expected links, so the test holds when the
  // configured addresses change.
  const MenuSettings shipped = LoadMenuSettings(true);
  s.OnclickPromoGameA();
  s.OnclickPromoGameB();
  s.OnclickPromoGameC();
  s.LinkToWeibo();
  s.RateTheGame();
  // The whole list is compared, so the order of the calls above matters and an extra opened link
  // fails as well.
  EXPECT_EQ(UrlOpener::Get().opened(),
            (std::vector<std::string>{shipped.promoGames[0].link, shipped.promoGames[1].link,
                                      shipped.promoGames[2].link, shipped.microblogPage,
                                      shipped.rateLink}));
  EXPECT_EQ(s.faceBookWebLink, "https://social.zorvane.example/" + shipped.socialPageId);
}

struct FaceBookCase {
  const char* name;
  const char* appLink;
  // The value is added to a fake clock, so no case really waits.
  double appSeconds;  // how long handing the app link over holds the call
  bool webOpened;
};

class SettingFaceBook : public ::testing::TestWithParam<FaceBookCase> {};

TEST_P(SettingFaceBook, TheWebPageOpensTooUnlessTheAppTookOverForMoreThanASecond) {
  FlowWorld w;
  SettingUIManager& s = *w.scene.setting;
  s.faceBookAppLink = GetParam().appLink;
  s.faceBookWebLink = "https://social.zorvane.example/zorvanegame";
  double now = 100.0;
  UrlOpener& urls = UrlOpener::Get();
  urls.SetClock([&now] { return now; });
  // The opener stands for the switch to the app: it moves the clock while the call is running, so
  // LinkToFaceBook measures exactly appSeconds between its two readings. It captures locals by
  // reference, so they must live as long as it may be called.
  urls.SetOpener([&](const std::string& url) {
    if (url == GetParam().appLink) now += GetParam().appSeconds;
    return true;
  });
  s.LinkToFaceBook();
  std::vector<std::string> expected;
  // A refused address is not recorded as opened, so it is expected only when IsAllowed accepts it.
  if (UrlOpener::IsAllowed(GetParam().appLink)) expected.push_back(GetParam().appLink);
  if (GetParam().webOpened) expected.push_back(s.faceBookWebLink);
  EXPECT_EQ(urls.opened(), expected);
}

// The limit is strict: from 100.0 to 101.0 is exactly one second and still opens the web page,
// while 1.5 seconds does not. For the refused link the opener must not run at all, or its 5
// seconds would suppress the web page.
INSTANTIATE_TEST_SUITE_P(
    Setting, SettingFaceBook,
    ::testing::Values(
        FaceBookCase{"BackAtOnce", "https://social.zorvane.example/app/x", 0.0, true},
        FaceBookCase{"BackAfterOneSecond", "https://social.zorvane.example/app/x", 1.0, true},
        FaceBookCase{"AwayLonger", "https://social.zorvane.example/app/x", 1.5, false},
        FaceBookCase{"RefusedApp", "fb://page/x", 5.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingLinks, AnEmptyLinkHidesItsControlAndCaption) {
  FlowWorld w;
  SettingUIManager& s = *w.scene.setting;
  MenuSettings settings = LoadMenuSettings(true);
  settings.promoGames[1].link.clear();
  settings.microblogPage.clear();
  settings.socialAppLink.clear();  // the web form alone still shows the social control
  // Changing the local copy has no effect until SetLinks hands it to the screen.
  s.SetLinks(settings);
  // The entry around the button is checked, not the button, because the caption has to disappear
  // with it.
  EXPECT_TRUE(menu_widgets::EntryOf(*s.promoGameAButton)->activeSelf());
  EXPECT_FALSE(menu_widgets::EntryOf(*s.promoGameBButton)->activeSelf());
  EXPECT_FALSE(menu_widgets::EntryOf(*s.weiboButton)->activeSelf());
  EXPECT_TRUE(menu_widgets::EntryOf(*s.faceBookButton)->activeSelf());
  // With the app link empty, the web page must be the single address opened.
  s.LinkToFaceBook();
  EXPECT_EQ(UrlOpener::Get().opened(), std::vector<std::string>{s.faceBookWebLink});
}

}  // namespace
}  // namespace zv
