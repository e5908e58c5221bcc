// AdsManager: the one place that starts rewarded videos and turns their outcome into the
// reward (a revive, doubled run rewards, free diamonds, a ship or a colour). It remembers what
// the last requested video was for, mutes the music while one plays and dispatches on the
// service's completed or skipped report.
//
// The video service is RewardedVideoService below: a headless, local service whose video is
// "watched" at once — Show reports completion (or a skip, when told to) before it returns, on
// the main thread, which is where the handlers expect it. The in-game sponsor clip of the
// desktop build replaces it with one that reports after the clip.
//
// What exists now: ShowRewardVideo, both handlers, the revive dispatch (HUD + game flow) and
// the doubling dispatch to the end-of-run board. Free diamonds, ships and colours are granted
// by the shop and the carousels, which come with their screens; until then those completions
// are logged and grant nothing.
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

  static RewardedVideoService& Get();

  void Initialise() { initialised_ = true; }
  bool isInitialised() const { return initialised_; }
  // Whether a video can be shown now.
  bool IsReady() const { return ready_; }
  // Shows a video: reports the outcome to the subscribers before returning. Does nothing (and
  // reports nothing) when no video is ready.
  void Show();

  // Settings for the headless service (the sim's --revive, tests).
  void SetReady(bool ready) { ready_ = ready; }
  void SetOutcome(Outcome outcome) { outcome_ = outcome; }
  std::int32_t shownCount() const { return shown_; }

  // The two events; one subscriber each (the ads manager while enabled).
  std::function<void()> onCompleted;
  std::function<void()> onSkipped;

 private:
  bool initialised_ = false;
  bool ready_ = true;
  Outcome outcome_ = Outcome::Complete;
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
