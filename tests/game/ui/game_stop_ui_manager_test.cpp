// The end-of-run board on the real scene: its texts, the transfer of a run's diamonds and XP,
// the upgrade climb, the pause board, doubling, the loss cause, the info control and sharing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/time.h"
#include "engine/services/share.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/platform_bridge.h"
#include "game/services/ads_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/sdl/screen_share.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

// A value and the exact text expected for it. Both percentage suites below share this shape.
struct TextCase {
  float value;
  const char* expected;
};

class FillPercentage : public ::testing::TestWithParam<TextCase> {};
// The value is rounded to one decimal first and zeros are dropped afterwards, on both sides of the
// point. So 0.5 loses its leading zero and reads ".5 %", 0.04 rounds to nothing and leaves only "
// %", and 99.96 rounds up to "100 %" without a trailing ".0". 31.25 fixes the direction for a
// half: it goes up to 31.3.
TEST_P(FillPercentage, OneDecimalAtMostWithoutInsignificantZeros) {
  EXPECT_EQ(GameStopUIManager::FillPercentageText(GetParam().value), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Board, FillPercentage,
                         ::testing::Values(TextCase{0.0f, " %"}, TextCase{0.5f, ".5 %"},
                                           TextCase{45.67f, "45.7 %"}, TextCase{100.0f, "100 %"},
                                           TextCase{25.0f, "25 %"}, TextCase{0.04f, " %"},
                                           TextCase{0.06f, ".1 %"}, TextCase{99.96f, "100 %"},
                                           TextCase{31.25f, "31.3 %"}));

class StatusPercentage : public ::testing::TestWithParam<TextCase> {};
// Unlike the fill text, zero keeps its digit here, and it takes no plus. A negative value brings
// its own minus sign.
TEST_P(StatusPercentage, PlusWhenAboveZeroShortestForm) {
  EXPECT_EQ(GameStopUIManager::StatusPercentageText(GetParam().value), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Board, StatusPercentage,
                         ::testing::Values(TextCase{0.0f, "0 %"}, TextCase{10.0f, "+10 %"},
                                           TextCase{12.5f, "+12.5 %"}, TextCase{52.0f, "+52 %"},
                                           TextCase{-5.0f, "-5 %"}));

// A lost run at `level` (outside the tutorial) whose record the test prepared, up to the
// moment the board has come in and refreshed; returns the frames that took.
class BoardWorld : public FlowWorld {
 public:
  BoardWorld() : FlowWorld(false) {}
  PlayerData& record() { return *scene.player->playerStatus; }
  GameStopUIManager& board() { return *scene.board; }
  // The count is cumulative, so a test that needs the sounds of one phase takes a baseline first
  // and subtracts it.
  int Plays(SfxType t) const { return scene.sound->playCount(t); }

  // The assertion at the end leaves only this helper, not the calling test, so the caller's own
  // expectations still run after a board that never opened.
  void Lose(LossCause cause = LossCause::Fuel, int xp = 0, int coins = 0) {
    StartLevel(5);
    Frames(2);
    Collected(xp, coins);  // after the start, which clears the run's counters
    // No collision or empty tank happens here, so the cause and the stage are set by hand before
    // the run is ended.
    scene.player->lastLossCause = cause;
    Utility::gameStage = GameStage::Stop;
    scene.game->GameOver();
    // Stops on the first frame the board is open, so the times a test waits afterwards count from
    // that moment. The cap keeps a board that never opens from hanging the test.
    for (int i = 0; i < 120 && !board().IsOpen(); ++i) Frames(1);
    ASSERT_TRUE(board().IsOpen());
  }
  // Sets the run's rewards as pickups would have: already in the totals.
  void Collected(int xp, int coins) {
    // The run's counters are overwritten while the totals are added to, so what a test put in the
    // record beforehand survives: remainXP 50 stays 50 when xp is 0. A second call would replace
    // the run's share but add to the totals again.
    PlayerData& p = record();
    p.currentXP = xp;
    p.totalXP += xp;
    p.remainXP += xp;
    p.currentCoins = coins;
    p.coins += coins;
  }
  // A missing text yields a value that matches no expectation, so the test fails with a readable
  // message instead of dereferencing null.
  std::string Text(const Ref<zv::Text>& t) { return t ? t->text : "<none>"; }
};

TEST(Board, ThreeDiamondsFlyInAtTheirDelaysEachWithTheCollectSound) {
  BoardWorld w;
  w.Lose(LossCause::Fuel, 0, 3);
  // The refresh ran in the frame the board arrived; icons arrive at 0.2, 0.467 and 0.733 s.
  const int before = w.Plays(SfxType::CoinCollect);
  // Each sample falls between two arrivals, which shows the icons come one by one rather than
  // together.
  const double at[] = {0.1, 0.3, 0.5, 0.8};
  const int expected[] = {0, 1, 2, 3};
  double now = 0.0;
  for (int i = 0; i < 4; ++i) {
    // Seconds takes a duration, not a point in time, so only the step since the last sample is
    // passed: 0.1, 0.2, 0.2, then 0.3.
    w.Seconds(at[i] - now);
    now = at[i];
    EXPECT_EQ(w.Plays(SfxType::CoinCollect) - before, expected[i]) << "at " << at[i] << " s";
  }
  EXPECT_EQ(w.Plays(SfxType::XPCollect), 0);
  // The transfer empties the run's counters. The total of 3 was already in the record before the
  // board opened, so only its display catches up.
  EXPECT_EQ(w.record().currentCoins, 0);
  EXPECT_EQ(w.record().currentXP, 0);
  EXPECT_EQ(w.Text(w.scene.hud->currentCoinsText), "0");
  EXPECT_EQ(w.Text(w.board().totalCoinText), "3");
  EXPECT_TRUE(w.board().playButton->interactable);
}

TEST(Board, ALongRunsThousandsOfUnitsFlyInAsABoundedStream) {
  BoardWorld w;
  // Taken before the run starts, so the difference covers both icon streams, XP and diamonds, plus
  // a few other objects the run may add. The 20 in the bound is the allowance for those.
  const size_t objectsBefore = w.engine.scene().objectCount();
  w.Lose(LossCause::Fuel, 5000, 3000);
  const size_t inFlight = w.engine.scene().objectCount() - objectsBefore;
  EXPECT_LE(inFlight, 2u * GameStopUIManager::kMaxTransferIcons + 20u);
  const int xpBefore = w.Plays(SfxType::XPCollect);
  w.Seconds(1.2);
  // 5000 XP make exactly the capped number of sounds, so one icon stands for many units when the
  // run's amount exceeds the cap.
  EXPECT_EQ(w.Plays(SfxType::XPCollect) - xpBefore, GameStopUIManager::kMaxTransferIcons);
  // The counters still show every unit.
  EXPECT_EQ(w.record().currentXP, 0);
  EXPECT_EQ(w.Text(w.board().totalCoinText), std::to_string(w.record().coins));
}

TEST(Board, TheBarFillsToTheShareOfTheNextLevel) {
  BoardWorld w;
  w.record().playerlevels = 6;  // the level-XP table asks 200 there
  w.record().remainXP = 50;
  w.Lose();
  // The play control is locked while the bar is still filling.
  EXPECT_FALSE(w.board().playButton->interactable);
  w.Seconds(0.4);
  // Halfway through a 0.8 s fill towards 50 / 200 = 0.25, the amount must have left zero without
  // having reached its target. The next wait brings the time to 0.9 s, past the end of the fill.
  EXPECT_GT(w.board().showFillAmount, 0.05f);
  EXPECT_LT(w.board().showFillAmount, 0.2f);
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(w.board().XPFill->fillAmount(), 0.25f);
  EXPECT_EQ(w.Text(w.board().fillPercentage), "25 %");
  EXPECT_EQ(w.Text(w.board().playerLvText), "Lv. 6");
  EXPECT_EQ(w.Plays(SfxType::Upgrade), 0);
  // The status row of level 6 with ship 0: 50 % stability, 40 % fuel, power 8 - 1.
  EXPECT_EQ(w.Text(w.board().stableAddPercentageText), "+50 %");
  EXPECT_EQ(w.Text(w.board().fuelAddPercentageText), "+40 %");
  EXPECT_EQ(w.Text(w.board().boostNumText), std::to_string(w.record().Power() - 1));
  EXPECT_EQ(w.Text(w.board().levelStatusText), "Game Over");
}

struct ClimbCase {
  const char* name;
  int fromLevel, remainXP;
  int toLevel, remainAfter;
  const char* percent;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.name; }
};

class UpgradeClimb : public ::testing::TestWithParam<ClimbCase> {};
// A level is bought only when the XP exceeds its price, and the price is then deducted. From level
// 3, 260 - 90 leaves 170, 170 - 120 leaves 50, and 50 of 160 is 31.25, shown as 31.3. With 40
// against a price of 40 the bar is full but the level stays. From 19, 5000 - 1210 leaves 3790, and
// level 20 takes nothing more.
TEST_P(UpgradeClimb, OneLevelPerFillWhileTheXpAllows) {
  const ClimbCase c = GetParam();
  BoardWorld w;
  w.record().playerlevels = c.fromLevel;
  // Keeps power in step with the level: 3 at level 1 and one more for each level after it.
  w.record().power = 3 + c.fromLevel - 1;
  w.record().remainXP = c.remainXP;
  w.Lose();
  // Zero for the case that must not climb. The loop below still runs once then, so its fill has
  // time to finish and a wrong upgrade would show.
  const int levels = c.toLevel - c.fromLevel;
  // Each climb waits for a 0.8 s fill; give every fill its time and one more.
  for (int i = 0; i <= levels; ++i) w.Seconds(0.85);
  EXPECT_EQ(w.record().playerlevels, c.toLevel);
  EXPECT_EQ(w.record().remainXP, c.remainAfter);
  EXPECT_EQ(w.Plays(SfxType::Upgrade), levels);
  EXPECT_EQ(w.Text(w.board().playerLvText), "Lv. " + std::to_string(c.toLevel));
  EXPECT_EQ(w.Text(w.board().fillPercentage), c.percent);
  for (const Ref<GameObject>& icon : w.board().upIconList)
    EXPECT_EQ(icon->activeSelf(), levels > 0);
  // The next run puts the celebration away.
  w.board().OnClickPlayButton();
  for (const Ref<GameObject>& icon : w.board().upIconList) EXPECT_FALSE(icon->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(
    Board, UpgradeClimb,
    ::testing::Values(ClimbCase{"TwoLevels", 3, 260, 5, 50, "31.3 %"},  // 90 then 120; 50 of 160
                      ClimbCase{"EqualIsNotEnough", 1, 40, 1, 40, "100 %"},
                      ClimbCase{"StopsAtTwenty", 19, 5000, 20, 3790, "100 %"}),  // 1210 at 19
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, ThePauseBoardShowsTheRecordWithoutAnimationAndResumes) {
  BoardWorld w;
  w.StartLevel(5);
  w.Frames(2);
  w.record().coins = 77;
  // The board's animated count is remembered to show that pausing writes the text straight from
  // the record and leaves this count alone.
  const std::int32_t shown = w.board().showTotalCoin;
  const auto captures = ScreenCapture::Get().captureCount();
  w.scene.hud->OnClickPauseButton();
  ASSERT_EQ(Time::timeScale(), 0.0f);
  w.Seconds(0.5);  // the board slides in on real time
  ASSERT_TRUE(w.board().IsOpen());
  EXPECT_EQ(w.Text(w.board().levelStatusText), "Paused");
  EXPECT_EQ(w.Text(w.board().totalCoinText), "77");
  EXPECT_EQ(w.board().showTotalCoin, shown);
  // The doubling offer and the loss cause belong to a finished run, so a pause hides both.
  EXPECT_FALSE(w.board().rewardVideoButton->gameObject()->activeSelf());
  EXPECT_FALSE(w.board().lossCauseText->gameObject()->activeSelf());
  // The screenshot of the pause itself.
  EXPECT_EQ(ScreenCapture::Get().captureCount(), captures + 1);
  EXPECT_TRUE(w.board().shareImage->gameObject()->activeSelf());
  EXPECT_EQ(w.board().shareImage->sprite, "screenshot");
  EXPECT_EQ(w.board().playButtonImage->sprite, "UI/play");

  // The same handler that starts the next run from a lost one resumes a paused one: time runs
  // again and the stage returns to Play.
  w.board().OnClickPlayButton();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
}

TEST(Board, DoublingAddsTheRunOnceMoreAndReplaysTheTransfer) {
  BoardWorld w;
  w.StartLevel(5);
  w.Frames(2);
  w.Collected(12, 5);
  Utility::gameStage = GameStage::Stop;
  w.scene.game->GameOver();
  // Long enough for the whole first transfer, so the sound counts below are final before the video
  // is requested.
  w.Seconds(1.5);
  ASSERT_TRUE(w.board().rewardVideoButton->gameObject()->activeSelf());
  EXPECT_EQ(w.Plays(SfxType::CoinCollect), 5);
  EXPECT_EQ(w.Plays(SfxType::XPCollect), 12);
  // The video must be ready and set to complete before the click, since the click is what asks for
  // it.
  RewardedVideoService::Get().SetReady(true);
  RewardedVideoService::Get().SetOutcome(RewardedVideoService::Outcome::Complete);
  w.board().OnClickDoubleButton();
  w.Seconds(1.2);
  EXPECT_FALSE(w.board().rewardVideoButton->gameObject()->activeSelf());
  // 12 XP and 5 diamonds are granted once more, giving 24 and 10. The run's counters were already
  // emptied by the first transfer, so the board has to work from amounts it kept. 24 is below the
  // 40 that level 1 asks, so no upgrade takes anything from remainXP.
  EXPECT_EQ(w.record().totalXP, 24);
  EXPECT_EQ(w.record().remainXP, 24);
  EXPECT_EQ(w.record().coins, 10);
  EXPECT_EQ(w.Plays(SfxType::CoinCollect), 10);
  EXPECT_EQ(w.Plays(SfxType::XPCollect), 24);
  EXPECT_EQ(w.Text(w.board().totalCoinText), "10");
  EXPECT_EQ(w.record().currentXP, 0);

  // The next lost run's board offers the video again.
  w.board().OnClickPlayButton();
  w.Frames(2);
  // This run collected nothing, and the offer is still shown.
  w.Lose();
  EXPECT_TRUE(w.board().rewardVideoButton->gameObject()->activeSelf());
}

TEST(Board, NoReadyVideoHidesTheControlAndGrantsNothing) {
  BoardWorld w;
  w.StartLevel(5);
  w.Frames(2);
  w.Collected(12, 5);
  Utility::gameStage = GameStage::Stop;
  w.scene.game->GameOver();
  w.Seconds(1.5);
  // Readiness is withdrawn after the board has opened, so this covers a click that finds no video.
  RewardedVideoService::Get().SetReady(false);
  w.board().OnClickDoubleButton();
  w.Seconds(1.0);
  EXPECT_FALSE(w.board().rewardVideoButton->gameObject()->activeSelf());
  EXPECT_EQ(w.record().coins, 5);
  EXPECT_EQ(w.record().totalXP, 12);
}

// The doubling after an upgrade still doubles the run (the upgrade's refresh must not forget it).
TEST(Board, DoublingAfterAnUpgradeStillDoublesTheRun) {
  BoardWorld w;
  w.StartLevel(5);
  w.Frames(2);
  w.Collected(30, 4);
  // Replaces the 30 just collected, so the remaining XP exceeds the price and one upgrade happens
  // before the doubling.
  w.record().remainXP = 45;  // level 1 asks 40
  Utility::gameStage = GameStage::Stop;
  w.scene.game->GameOver();
  // Covers the transfer, the 0.8 s fill and the refresh that follows the upgrade.
  w.Seconds(2.5);
  ASSERT_EQ(w.record().playerlevels, 2);
  RewardedVideoService::Get().SetReady(true);
  RewardedVideoService::Get().SetOutcome(RewardedVideoService::Outcome::Complete);
  w.board().OnClickDoubleButton();
  // No frame runs between the click and these checks, so the grant is made within the click
  // itself: 30 becomes 60 and 4 becomes 8.
  EXPECT_EQ(w.record().totalXP, 60);
  EXPECT_EQ(w.record().coins, 8);
}

struct CauseCase {
  LossCause cause;
  const char* line;  // English
};
class LossCauseLine : public ::testing::TestWithParam<CauseCase> {};
// Checks only the wording for a cause set by hand. How the game picks between running out of fuel
// and falling is covered by FuelLoss below.
TEST_P(LossCauseLine, TheBoardNamesWhatEndedTheRun) {
  BoardWorld w;
  w.Lose(GetParam().cause);
  EXPECT_TRUE(w.board().lossCauseText->gameObject()->activeSelf());
  EXPECT_EQ(w.Text(w.board().lossCauseText), GetParam().line);
}
INSTANTIATE_TEST_SUITE_P(
    Board, LossCauseLine,
    ::testing::Values(CauseCase{LossCause::Planet, "You crashed into a planet"},
                      CauseCase{LossCause::Meteor, "A meteor hit your ship"},
                      CauseCase{LossCause::Fuel, "Your fuel ran out"},
                      CauseCase{LossCause::FellOff, "You fell back into the void"}));

struct DriftCase {
  const char* name;
  glm::vec3 offset;  // from the ship's start, held every frame until the fuel runs out
  LossCause cause;
  friend void PrintTo(const DriftCase& c, std::ostream* os) { *os << c.name; }
};
class FuelLoss : public ::testing::TestWithParam<DriftCase> {};
// Here the game ends the run itself and sets the cause. The two cases differ only in the sign of
// the height, so height alone decides between them.
TEST_P(FuelLoss, BelowThePlanetLeftIsAFallElseFuel) {
  BoardWorld w;
  w.StartLevel(5);
  w.Frames(2);
  w.scene.player->OnClickPlayTouchButton();  // launched: the fuel timer runs
  PlayerManager& ship = *w.scene.player;
  const glm::vec3 at = ship.startPosition + GetParam().offset;
  // Bounded at 600 frames. The assertion after the loop tells a run that really ended from one
  // that reached this limit.
  for (int i = 0; i < 60 * 10 && Utility::gameStage == GameStage::Play; ++i) {
    // Set again before every frame, so the ship's own motion cannot carry it away from the height
    // under test.
    ship.transform().SetPosition(at);
    w.Frames(1);
  }
  ASSERT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(ship.lastLossCause, GetParam().cause);
}
INSTANTIATE_TEST_SUITE_P(
    Board, FuelLoss,
    ::testing::Values(DriftCase{"OnItsWay", glm::vec3(40.0f, 30.0f, 0.0f), LossCause::Fuel},
                      DriftCase{"FellBack", glm::vec3(40.0f, -30.0f, 0.0f), LossCause::FellOff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, TheInfoControlDrawsAttentionUntilOpened) {
  BoardWorld w;
  w.Lose();
  ElementAnimation* attention =
      w.board().infoButton->gameObject()->GetComponent<ElementAnimation>();
  ASSERT_NE(attention, nullptr);
  EXPECT_TRUE(attention->IsPlaying());
  w.board().OnClickGalaxyInfoButton();
  EXPECT_EQ(w.board().galaxyInfoRequests(), 1);
  // Opening the info ends the animation, and the request is counted once.
  EXPECT_FALSE(attention->IsPlaying());
}

TEST(Board, ShareSavesThePictureAndSaysSoOrSaysWhyNot) {
  BoardWorld w;
  w.Lose();
  GameStopUIManager& b = w.board();
  // Without a share facility (the plain headless engine) the toast says it failed.
  auto picture = std::make_shared<Texture>();
  picture->name = "screenshot";
  picture->width = 4;
  picture->height = 2;
  // Four bytes for each of the 4 x 2 pixels, 32 in all, so this picture has real content to save.
  picture->pixels.assign(4 * 2 * 4, 200);
  b.shareTexture = picture;
  b.OnClickShareImgButton();
  EXPECT_EQ(w.Text(b.shareToastText), "The picture could not be saved");

  test::TempFolder pictures;
  // From here on the facility exists and writes into the temporary folder, so the same click now
  // succeeds.
  ShareService::Get().SetSharer(FolderSharer([&] { return pictures.path(); }));
  b.OnClickShareImgButton();
  EXPECT_EQ(w.Text(b.shareToastText), "Picture saved - text copied");
  EXPECT_EQ(ShareService::Get().lastRequest().message,
            std::string("This game is awesome! ") + b.storePageLink);
  EXPECT_EQ(ShareService::Get().lastRequest().fileName, "screenshot");
  // A search limited to position 0 is a prefix test: the result is 0 only if the link begins with
  // the scheme.
  EXPECT_EQ(b.storePageLink.rfind("https://", 0), 0u);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(pictures.path())) {
    // The comparison adds 1 for each PNG. Exactly one is expected, as the earlier attempt failed
    // and wrote nothing here.
    files += e.path().extension() == ".png";
  }
  EXPECT_EQ(files, 1);

  // A capture without pixels (headless, no drawing) is not shared.
  auto blank = std::make_shared<Texture>();
  blank->width = 4;
  blank->height = 2;
  // The sharer is still installed, so this failure comes from the empty pixels and not from a
  // missing facility.
  b.shareTexture = blank;
  b.OnClickShareImgButton();
  EXPECT_EQ(w.Text(b.shareToastText), "The picture could not be saved");
}

}  // namespace
}  // namespace zv
