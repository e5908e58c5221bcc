// The ship and colour carousels on the real scene, inside the developers' stand-in for the
// character screen: snapping, the update step, buying and earning, the bonus text, and the
// three ways a player lands on a page (drag, flick, tap) besides the keys' MovePage.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/services/haptics.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/ui_access.h"
#include "game/ui/character_ui_manager.h"
#include "game/ui/color_board_strollview_controller.h"
#include "game/ui/space_ship_board_strollview_controller.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

class CarouselWorld : public FlowWorld {
 public:
  CarouselWorld() : FlowWorld(false) {
    Frames(1);  // the pages' first starts
    // The carousels live on the character screen, which sets them up as it opens.
    CharacterUIManager::instance()->UIMoiveIn();
    Seconds(0.5);
  }
  SpaceShipBoardStrollviewController& ships() {
    return *SpaceShipBoardStrollviewController::instance();
  }
  ColorBoardStrollviewController& colors() { return *ColorBoardStrollviewController::instance(); }
  PlayerData& record() { return *scene.player->playerStatus; }
  std::vector<SpaceShipData>& shipList() { return scene.data->spaceShipDataList; }
  GameObject& view(StrollviewController& c) { return *c.gameObject(); }
  float position(StrollviewController& c) { return c.scrollRect->horizontalNormalizedPosition(); }
  static bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  static bool Shown(const Ref<Text>& t) { return t && t->gameObject()->activeInHierarchy(); }
  // A page's scale once its highlight has had time to play.
  float Scale(const Ref<SpaceShipUI>& page) { return page->transform().localScale().x; }
  // Drags the ship carousel by `dx` screen pixels over `frames` and lets it come to rest.
  void Drag(float dx, int frames) {
    UI::Drag(view(ships()), {dx, 0.0f}, frames);
    Frames(frames + 2);
    Seconds(0.5);
  }
  // Puts the ship carousel on `page` from the item in use, as opening the screen would.
  void OpenOnShip(int page) {
    shipList()[static_cast<std::size_t>(page)].isLock = false;
    ships().spaceShipUIList[static_cast<std::size_t>(page)]->UpdateSpaceShipUI();
    record().currentSpaceShipIndex = page;
    ships().SetUpPage();
    Seconds(0.5);
  }
};

TEST(Carousel, NearestPageTiesGoToTheLowerPage) {
  SpaceShipBoardStrollviewController c;
  const std::pair<float, int> cases[] = {{0.0f, 0}, {0.125f, 0}, {0.126f, 1}, {0.375f, 1},
                                         {0.5f, 2}, {0.62f, 2},  {0.875f, 3}, {0.9f, 4},
                                         {1.0f, 4}, {-0.3f, 0},  {1.4f, 4}};
  for (const auto& [position, page] : cases) EXPECT_EQ(c.NearestPage(position), page) << position;
}

TEST(Carousel, TheBonusTextListsEachBonusThatIsNotZeroWithItsSign) {
  CarouselWorld w;
  struct Case {
    SpaceShipData ship;
    const char* text;
  };
  const Case cases[] = {
      {{0, true, 0, 0, 5.0f, -2.5f}, "Stability: +5%\nFuel: -2.5%\n"},
      {{0, true, 0, 1, 0.0f, 0.0f}, "Boosts: +1\n"},
      {{0, true, 0, -1, 12.25f, 20.0f}, "Boosts: -1\nStability: +12.25%\nFuel: +20%\n"},
      {{0, true, 0, 0, 0.0f, 0.0f}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpaceShipBoardStrollviewController::SpecialText(c.ship), c.text) << c.text;
  }
}

TEST(Carousel, OpeningRestsOnTheItemInUseHighlightedAndShowsItSelected) {
  CarouselWorld w;
  w.OpenOnShip(3);
  EXPECT_EQ(w.ships().currentIndex, 3);
  EXPECT_FLOAT_EQ(w.position(w.ships()), 0.75f);
  EXPECT_NEAR(w.Scale(w.ships().spaceShipUIList[3]), 1.1f, 1e-4f);
  EXPECT_TRUE(CarouselWorld::Shown(w.ships().selectedText));
  EXPECT_FALSE(CarouselWorld::Shown(w.ships().buyButton));
  EXPECT_FALSE(CarouselWorld::Shown(w.ships().rewardVideoButton));
  EXPECT_FALSE(w.ships().spaceShipUIList[3]->lockImg->gameObject()->activeSelf());
  EXPECT_TRUE(w.ships().spaceShipUIList[1]->lockImg->gameObject()->activeSelf());
}

// Page 2's item is earned by video only, so only its video control shows, whatever the balance.
TEST(Carousel, LockedPageTwoShowsOnlyTheVideoControlAndDoesNothingWithoutAVideo) {
  for (const int coins : {0, 100000}) {
    CarouselWorld w;
    w.record().coins = coins;
    w.ships().MovePage(2);
    EXPECT_EQ(w.ships().currentIndex, 2);
    EXPECT_TRUE(CarouselWorld::Shown(w.ships().rewardVideoButton)) << coins;
    EXPECT_FALSE(CarouselWorld::Shown(w.ships().buyButton)) << coins;
    EXPECT_FALSE(CarouselWorld::Shown(w.ships().selectedText)) << coins;

    RewardedVideoService::Get().SetReady(false);
    const int shown = RewardedVideoService::Get().shownCount();
    w.ships().OnClickRewardVideoButton();
    w.ships().ActivateShownPage();
    w.Frames(2);
    EXPECT_EQ(RewardedVideoService::Get().shownCount(), shown);
    EXPECT_TRUE(w.shipList()[2].isLock);
    EXPECT_EQ(w.record().coins, coins);
  }
}

TEST(Carousel, APriceAboveTheBalanceShowsADisabledPriceControlThatBuysNothing) {
  CarouselWorld w;
  w.record().coins = 299;
  w.ships().MovePage(1);
  ASSERT_TRUE(CarouselWorld::Shown(w.ships().buyButton));
  EXPECT_FALSE(w.ships().buyButton->interactable);
  EXPECT_EQ(w.ships().buyButton->gameObject()->GetComponentInChildren<Text>(true)->text, "300");
  EXPECT_FALSE(CarouselWorld::Shown(w.ships().rewardVideoButton));
  // The handler itself refuses, whatever presses it.
  w.ships().OnclickBuyButton();
  w.ships().ActivateShownPage();
  EXPECT_EQ(w.record().coins, 299);
  EXPECT_TRUE(w.shipList()[1].isLock);
  EXPECT_EQ(w.record().currentSpaceShipIndex, 0);
}

TEST(Carousel, BuyingAtExactlyThePriceLeavesNothingAndPutsTheShipInUse) {
  CarouselWorld w;
  w.record().coins = 300;
  w.ships().MovePage(1);
  ASSERT_TRUE(w.ships().buyButton->interactable);
  w.Seconds(0.3);
  UI::Click(*w.ships().buyButton->gameObject());
  w.Frames(2);
  w.Seconds(0.5);
  EXPECT_EQ(w.record().coins, 0);
  EXPECT_FALSE(w.shipList()[1].isLock);
  EXPECT_EQ(w.record().currentSpaceShipIndex, 1);
  EXPECT_FLOAT_EQ(w.record().spaceShipStabilityAdd, w.shipList()[1].speedAdd);
  EXPECT_FLOAT_EQ(w.record().spaceShipFuelAdd, w.shipList()[1].fuelAdd);
  EXPECT_EQ(w.record().spaceShipBoostAdd, w.shipList()[1].boostAdd);
  EXPECT_FALSE(w.ships().spaceShipUIList[1]->lockImg->gameObject()->activeSelf());
  EXPECT_NEAR(w.Scale(w.ships().spaceShipUIList[1]), 1.1f, 1e-4f);
  EXPECT_TRUE(CarouselWorld::Shown(w.ships().selectedText));
  EXPECT_EQ(w.ships().totalCoinText->text, "0");
}

TEST(Carousel, LandingOnAnUnlockedPagePutsItInUseAtOnceAndSavesNothing) {
  CarouselWorld w;
  w.shipList()[1].isLock = false;
  w.scene.data->colorDataList[3].isLock = false;
  const auto saved = w.store().Load(GameDataManager::SAVEPLAYERDATAKEY);
  w.Drag(-120.0f, 20);  // past halfway to page 1, slowly
  EXPECT_EQ(w.ships().currentIndex, 1);
  EXPECT_EQ(w.record().currentSpaceShipIndex, 1);
  EXPECT_FLOAT_EQ(w.position(w.ships()), 0.25f);
  w.colors().MovePage(3);
  EXPECT_EQ(w.record().playerColorType, PlayerColorType::Yellow);
  EXPECT_EQ(w.colors().colorNameText->text, "Yellow");
  EXPECT_EQ(w.store().Load(GameDataManager::SAVEPLAYERDATAKEY), saved);
}

TEST(Carousel, DraggingOverALockedPageHighlightsNothing) {
  CarouselWorld w;
  GameObject& v = w.view(w.ships());
  const glm::vec2 c = UI::ScreenCenter(v);
  const long now = Time::frameCount();
  InputEvent e;
  e.type = InputEvent::Type::PointerDown;
  e.position = c;
  w.backend.Schedule(now + 1, e);
  e.type = InputEvent::Type::PointerMove;
  for (int i = 1; i <= 10; ++i) {
    e.position = c + glm::vec2(-15.0f * static_cast<float>(i), 0.0f);  // onto page 1 (locked)
    w.backend.Schedule(now + 1 + i, e);
  }
  w.Frames(12);
  w.Seconds(0.5);  // held there
  ASSERT_TRUE(w.ships().isDraging);
  EXPECT_EQ(w.ships().NearestPage(w.position(w.ships())), 1);
  for (int i = 0; i < StrollviewController::kPages; ++i) {
    EXPECT_NEAR(w.Scale(w.ships().spaceShipUIList[static_cast<std::size_t>(i)]), 1.0f, 1e-4f) << i;
  }
}

// A flick that would not reach halfway moves one page in its direction; the same short swipe
// made slowly snaps back, and a flick past an end stays there.
TEST(Carousel, AQuickFlickMovesOnePageASlowShortDragSnapsBack) {
  struct Case {
    const char* name;
    int from;
    float dx;
    int frames;
    int lands;
  };
  const Case cases[] = {
      {"quick left", 0, -50.0f, 5, 1},      {"slow left", 0, -50.0f, 60, 0},
      {"quick right", 3, 50.0f, 5, 2},      {"quick right at 0", 0, 50.0f, 5, 0},
      {"quick left at 4", 4, -50.0f, 5, 4}, {"long quick left", 0, -150.0f, 5, 1}};
  for (const Case& c : cases) {
    CarouselWorld w;
    w.OpenOnShip(c.from);
    const std::int64_t taps = Haptics::Get().delivered(HapticImpact::Light);
    w.Drag(c.dx, c.frames);
    EXPECT_EQ(w.ships().currentIndex, c.lands) << c.name;
    EXPECT_NEAR(w.position(w.ships()), w.ships().pageArray[static_cast<std::size_t>(c.lands)],
                1e-4f)
        << c.name;
    EXPECT_EQ(Haptics::Get().delivered(HapticImpact::Light), taps + 1) << c.name;
  }
}

TEST(Carousel, ATapOnANeighbourGlidesThereCoveringEightyPercentAFrame) {
  CarouselWorld w;
  UI::Click(*w.ships().spaceShipUIList[1]->gameObject());
  w.Frames(2);  // the click fires in the second frame's input, the glide starts in its update
  EXPECT_EQ(w.ships().currentIndex, 1);
  EXPECT_FLOAT_EQ(w.ships().targetHorizontalPosition, 0.25f);
  EXPECT_NEAR(w.position(w.ships()), 0.25f * 0.8f, 1e-4f);
  w.Frames(1);
  EXPECT_NEAR(w.position(w.ships()), 0.25f * 0.96f, 1e-4f);
  w.Seconds(0.3);
  EXPECT_FLOAT_EQ(w.position(w.ships()), 0.25f);
  // Tapping the shown page does nothing.
  UI::Click(*w.ships().spaceShipUIList[1]->gameObject());
  w.Frames(2);
  EXPECT_EQ(w.ships().currentIndex, 1);
}

TEST(Carousel, KeysMoveOnePageAndEnterBuysWhatIsAffordable) {
  CarouselWorld w;
  w.ships().MovePage(-1);  // past the left end: nothing
  EXPECT_EQ(w.ships().currentIndex, 0);
  w.record().coins = 1000;
  w.ships().MovePage(+1);
  w.ships().ActivateShownPage();  // 300 of 1000
  EXPECT_EQ(w.record().coins, 700);
  EXPECT_EQ(w.record().currentSpaceShipIndex, 1);
  w.ships().MovePage(+1);
  w.ships().MovePage(+1);
  w.ships().ActivateShownPage();  // 1000 of 700: refused
  EXPECT_EQ(w.ships().currentIndex, 3);
  EXPECT_EQ(w.record().coins, 700);
  EXPECT_TRUE(w.shipList()[3].isLock);
  w.ships().ActivateShownPage();
  w.ships().MovePage(+1);
  w.ships().MovePage(+1);  // past the right end
  EXPECT_EQ(w.ships().currentIndex, 4);
}

TEST(Carousel, AWatchedVideoGrantsTheShownItemForNothingASkippedOneNothing) {
  CarouselWorld w;
  w.record().coins = 50;
  RewardedVideoService::Get().SetOutcome(RewardedVideoService::Outcome::Skip);
  w.colors().MovePage(2);
  w.colors().ActivateShownPage();
  w.Frames(2);
  EXPECT_TRUE(w.scene.data->colorDataList[2].isLock);
  EXPECT_EQ(w.record().playerColorType, PlayerColorType::Green);

  RewardedVideoService::Get().SetOutcome(RewardedVideoService::Outcome::Complete);
  UI::Click(*w.colors().rewardVideoButton->gameObject());
  w.Frames(2);
  EXPECT_FALSE(w.scene.data->colorDataList[2].isLock);
  EXPECT_EQ(w.record().playerColorType, PlayerColorType::Blue);
  EXPECT_EQ(w.record().coins, 50);
  EXPECT_TRUE(CarouselWorld::Shown(w.colors().selectedText));
  EXPECT_FALSE(CarouselWorld::Shown(w.colors().rewardVideoButton));
  EXPECT_FALSE(w.colors().colorUIList[2]->lockImg->gameObject()->activeSelf());
  // The ship carousel was not touched.
  EXPECT_TRUE(w.shipList()[2].isLock);
}

}  // namespace
}  // namespace zv
