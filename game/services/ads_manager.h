// AdsManager: the one place that starts rewarded videos and turns their outcome into the
// reward (a revive, doubled run rewards, free diamonds, a ship or a colour). It remembers what
// the last requested video was for, mutes the music while one plays and dispatches on the
// service's completed or skipped report.
//
// The video service is RewardedVideoService below, local to the game: there is no ad network
// and no forced advertisement. Its video is the sponsor clip (game/ui/sponsor_clip_ui_manager.h,
// registered as the service's player by the game scene): a few seconds of the game flying
// itself, watched to the end (completed) or closed early (skipped), reported on the main thread
// after the clip has closed, which is where the handlers expect it. Without a player, or set to
// report at once (the sim), a video is over as soon as it starts: Show reports before it returns.
//
// Every reward type is dispatched here. Free diamonds are granted by the shop; ships and colours
// by the carousels (RewardVideoBuyComplete of the controller's instance; without one, logged,
// nothing granted).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/engine.h"
#include "game/core/singleton.h"

namespace zv {

enum class RewardVideoType : std::int32_t {
  revive = 0,
  doubleItem = 1,
  freeItem = 2,
  rewardShip = 3,
  rewardColor = 4,
};

// The advertising service of the current engine (one per engine, so every test starts clean).
class RewardedVideoService : public EngineExtension {
 public:
  enum class Outcome { Complete, Skip };

  // Plays a shown video and reports its outcome through Report, once, on the main thread.
  // `planned` is the outcome the service was set to (SetOutcome): a player may honour it (the
  // sponsor clip closes itself at once for a planned skip) or let the viewer decide.
  class Player {
   public:
    virtual ~Player() = default;
    virtual void Play(Outcome planned) = 0;
  };

  static RewardedVideoService& Get();

  void Initialise() { initialised_ = true; }
  bool isInitialised() const { return initialised_; }
  // Whether a video can be shown now: it is available, set ready, and none is playing.
  bool IsReady() const { return available_ && ready_ && !playing_; }
  // Shows a video when one is ready: hands it to the player, or reports the set outcome before
  // returning when there is none (or when set to report at once). Does nothing (and reports
  // nothing) when no video is ready.
  void Show();
  // The player's report of the video it was handed; ignored when none is playing.
  void Report(Outcome outcome);
  // The player is gone without a report (the game closing mid-video): nothing is reported and
  // the next video can be shown.
  void Abandon() { playing_ = false; }
  bool playing() const { return playing_; }

  // The player of shown videos (null: none). The player unregisters itself before it goes.
  void SetPlayer(Player* player) { player_ = player; }
  Player* player() const { return player_; }
  // The game's settings switch videos off altogether (the sponsor clip's data): never ready.
  void SetAvailable(bool available) { available_ = available; }

  // Settings for the headless service (the sim, scripts, tests).
  void SetReady(bool ready) { ready_ = ready; }
  void SetOutcome(Outcome outcome) { outcome_ = outcome; }
  // Reports at once even with a player: the sim's videos take no frames.
  void SetAtOnce(bool atOnce) { atOnce_ = atOnce; }
  std::int32_t shownCount() const { return shown_; }

  // The two events; one subscriber each (the ads manager while enabled).
  std::function<void()> onCompleted;
  std::function<void()> onSkipped;

 private:
  bool initialised_ = false;
  bool available_ = true;
  bool ready_ = true;
  bool atOnce_ = false;
  bool playing_ = false;
  Outcome outcome_ = Outcome::Complete;
  Player* player_ = nullptr;
  std::int32_t shown_ = 0;
};

class AdsManager : public Singleton<AdsManager> {
  ZV_COMPONENT(AdsManager)

 public:
  AdsManager() = default;
  AdsManager(const AdsManager&) = default;

  void ShowRewardVideo(RewardVideoType rewardVideoType);
  void RewardedAdCompletedHandler();
  void RewardedAdSkippedHandler();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  RewardVideoType currentRewardVideoTypeForTest() const { return currentRewardVideoType; }
  // Whether the music channel is muted by a video now.
  bool musicMuted() const { return musicMuted_; }

 private:
  RewardVideoType currentRewardVideoType = RewardVideoType::revive;
  bool musicMuted_ = false;
};

}  // namespace zv
