// GameManager: the life cycle of a level — the game's first start, starting a level, winning
// it, losing it, reviving on the current planet — and the small services tied to those moments:
// achievements and the "Highest Level" score, the store-review request, the screenshot handed
// to the end-of-run board, play-time accounting and the analytics event on focus loss.
//
// It owns no level content and no ship physics: it calls the level generator, the player
// manager, the boards and the data manager's save points in a fixed order.
//
// A coded run (a level from a code or the daily level, PlayLevelManager::codedRun) is played
// beside the main progression: its win unlocks no achievement, reports no score, checks no
// task and raises no level; 1.5 s after it (or at its loss) the run ends, the main level comes
// back and the end-of-run board comes in as after a loss. Diamonds and XP picked up on the way
// count as in any level. A daily run's outcome and time go into the daily record.
//
// Timing: the next-level step runs 1.5 s (real time) after a win, so it fires even at time
// scale 0; the screenshot waits for the end of the frame in which it was asked for.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/level/level_code.h"

namespace zv {

struct Texture;
class Light;

class GameManager : public Singleton<GameManager> {
  ZV_COMPONENT(GameManager)

 public:
  // Seconds (real time) between a win and the start of the next level.
  static constexpr float kNextLevelDelay = 1.5f;
  // Intensity the scene's directional light gets at first start.
  static constexpr float kLightIntensity = 3.0f;
  static constexpr const char* kHighestLevelBoard = "Highest Level";
  static constexpr const char* kFocusLossEvent = "LevelWin";

  GameManager() = default;
  GameManager(const GameManager&) = default;

  // A revive has been used in this level; cleared by a win and by the end of the run. While
  // set, a loss goes straight to game over.
  bool revived = false;
  // The ship still sits at its start position (not launched yet in this level). The fuel timer
  // stands still while this is set.
  bool levelStart = true;
  // Level number at which the store-review request is made (right after winning level 99).
  std::int32_t androidReviewRequestLevel = 100;
  // The last screenshot captured for sharing; replaced (the old one dropped) at every capture.
  std::shared_ptr<const Texture> tempTexture;
  // The scene's main directional light (scene data; may be empty).
  Ref<Light> directionalLight;

  void LevelStart(bool win);
  void LevelWin();
  void GameOver();
  // Starts a coded run of `level` (the daily of `dailyDay` when set) from the main menu or the
  // end-of-run board, the way their play controls start a level.
  void StartCodedLevel(const LevelCodeValue& level, std::optional<std::int64_t> dailyDay);
  void ReviveFromCurrentPlanet();
  // Clears the current level if the generator holds one.
  void ResetBeforeStart();
  // Captures the screen at the end of this frame and hands it to the end-of-run board.
  void StartCaptureScreen();
  void SetUpLight();

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  // An ordinary win boosts the ship out; the last level of each group of five (4, 9, 14...) is
  // a zone pass. The remainder takes the sign of the dividend, so levels 0..3 are ordinary.
  static bool IsZonePass(std::int32_t wonLevel) { return (wonLevel - 4) % 5 == 0; }

  // How often each step of the flow ran since creation; the sim and the tests read them to
  // tell one attempt at a level from the next.
  struct FlowCounts {
    std::int64_t levelStarts = 0;
    std::int64_t wins = 0;
    std::int64_t gameOvers = 0;
    std::int64_t revives = 0;
  };
  const FlowCounts& flowCounts() const { return flowCounts_; }

 private:
  // The coded run in play was won; its board is on the way.
  bool codedRunWon_ = false;
  void NextLevelStep(std::int32_t wonLevel);
  // The end of a coded run: the main level back.
  void EndCodedRun(bool won);
  // A daily run's outcome (and, for a win, its time) into the daily record, saved at once.
  void RecordDailyRun(bool won);

  FlowCounts flowCounts_;
};

}  // namespace zv
