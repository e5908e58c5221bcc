// The shop on the real scene: the balance, the free-diamonds video and its stream of 30
// diamonds, one by one, also while the game stands at time scale 0.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "game/services/sound_manager.h"
#include "game/ui/shop_ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

class ShopWorld : public FlowWorld {
 public:
  ShopWorld() : FlowWorld(false) {
    record().coins = 480;
    shop().UIMoiveIn();
    Seconds(1.0);
  }
  ~ShopWorld() { Time::SetTimeScale(1.0f); }
  ShopUIManager& shop() { return *scene.shop; }
  PlayerData& record() { return *scene.player->playerStatus; }
  int Plays(SfxType t) const { return scene.sound->playCount(t); }
  // The diamonds the saved record holds.
  int SavedCoins() {
    const std::optional<std::string> text = store().Load(GameDataManager::SAVEPLAYERDATAKEY);
    if (!text) return -1;
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    return doc.is_object() && doc.contains("coins") ? doc["coins"].get<int>() : -1;
  }
};

TEST(Shop, OpensOnTheBalance) {
  ShopWorld w;
  EXPECT_TRUE(w.shop().IsOpen());
  EXPECT_EQ(w.shop().totalCoinText->text, "480");
  w.shop().UIMoiveOut();
  w.Seconds(1.0);
  EXPECT_FALSE(w.shop().IsOpen());
}

TEST(Shop, AWatchedVideoPaysThirtyOneByOneAtTimeScaleZero) {
  ShopWorld w;
  Time::SetTimeScale(0.0f);
  RewardedVideoService::Get().SetReady(true);
  const int sounds = w.Plays(SfxType::CoinCollect);
  w.shop().OnClickAdsCoinsButton();
  EXPECT_EQ(w.shop().diamondsInFlight(), ShopUIManager::kVideoDiamonds);
  // The balance and its text rise by one at a time, every diamond on its own arrival.
  std::vector<int> seen{w.record().coins};
  for (int frame = 0; frame < 90; ++frame) {
    w.Frames(1);
    const int now = w.record().coins;
    ASSERT_LE(now - seen.back(), 1) << "frame " << frame;
    EXPECT_EQ(w.shop().totalCoinText->text, std::to_string(now));
    if (now != seen.back()) seen.push_back(now);
  }
  EXPECT_EQ(w.record().coins, 510);
  EXPECT_EQ(seen.size(), 31u);
  EXPECT_EQ(w.Plays(SfxType::CoinCollect) - sounds, 30);
  EXPECT_EQ(w.shop().diamondsInFlight(), 0);
  // Kept at once: a closed app does not lose what the video paid.
  EXPECT_EQ(w.SavedCoins(), 510);
}

TEST(Shop, TheFirstDiamondLandsAfterItsFlightAndTheLastAboutASecondLater) {
  ShopWorld w;
  RewardedVideoService::Get().SetReady(true);
  w.shop().OnClickAdsCoinsButton();
  w.Seconds(ShopUIManager::kDiamondFlySeconds - 0.05);
  EXPECT_EQ(w.record().coins, 480);
  w.Seconds(0.1);
  EXPECT_GE(w.record().coins, 481);
  w.Seconds(0.8);
  EXPECT_LT(w.record().coins, 510);
  w.Seconds(0.3);
  EXPECT_EQ(w.record().coins, 510);
}

TEST(Shop, NoVideoReadyOrASkippedOnePaysNothing) {
  ShopWorld w;
  RewardedVideoService& videos = RewardedVideoService::Get();
  videos.SetReady(false);
  const int shown = videos.shownCount();
  w.shop().OnClickAdsCoinsButton();
  w.Seconds(2.0);
  EXPECT_EQ(videos.shownCount(), shown);
  EXPECT_EQ(w.record().coins, 480);

  videos.SetReady(true);
  videos.SetOutcome(RewardedVideoService::Outcome::Skip);
  w.shop().OnClickAdsCoinsButton();
  w.Seconds(2.0);
  EXPECT_EQ(videos.shownCount(), shown + 1);
  EXPECT_EQ(w.record().coins, 480);
  EXPECT_EQ(w.shop().diamondsInFlight(), 0);
}

}  // namespace
}  // namespace zv
