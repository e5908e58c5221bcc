/*
 * Drives the game between levels: it starts a level, reacts to a win or a loss, and hands control
 * back to the menu or the stop board. A main-chain win goes from LevelWin through a delayed
 * NextLevelStep to LevelStart, while a coded run's win goes through a delayed GameOver instead.
 * Utility::gameStage moves between Play, Win and Stop along the way and decides what may happen,
 * such as counting play time or accepting a coded level. The other managers are looked up on each
 * call and checked for null, so a missing one mostly just skips its own step.
 */
#include "game/core/game_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/services/analytics.h"
#include "engine/services/game_services.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/platform_bridge.h"
#include "game/core/test_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/camera_movement.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {

// Reads the saved setting alone, which can still be on during a coded run, so a caller must rule
// that case out itself. A true result also proves that the data manager exists.
bool TutorialOn() {
  GameDataManager* data = GameDataManager::instance();
  return data && data->settingData.tutorialOn;
}

bool InCodedRun() {
  PlayLevelManager* level = PlayLevelManager::instance();
  return level && level->codedRun;
}

// The achievement a win unlocks, by the level number before it advances.
const char* AchievementForWin(std::int32_t level) {
  // Numbers match exactly: a win at level 5 unlocks one, a win at level 6 gives null and the
  // caller unlocks nothing.
  switch (level) {
    case 5:
      return "Amateur Zorvaner";
    case 20:
      return "Skilful Zorvaner";
    case 50:
      return "Hardcore Zorvaner";
    case 100:
      return "Master Zorvaner";
    case 0:
      return "So easy";
    default:
      return nullptr;
  }
}

}  // namespace

void GameManager::Start() {
  ResetBeforeStart();
  if (UIManager* ui = UIManager::instance()) ui->UpdateInGameUI();
  if (MainMenuUIManager* menu = MainMenuUIManager::instance()) menu->UIMoiveIn();
  SetUpLight();
}

void GameManager::SetUpLight() {
  if (Light* light = directionalLight.get()) light->intensity = kLightIntensity;
}

// LevelStart does not clear the old level itself, so NextLevelStep calls this just before it, and
// GameOver calls it when a run ends.
void GameManager::ResetBeforeStart() {
  // The generator's list always exists here; an empty one has nothing to clear.
  PlayLevelManager* level = PlayLevelManager::instance();
  if (level) level->ClearLevel();
}

// `win` tells the player reset and the recorder whether this start follows a win. The stage turns
// to Play only near the end, once the player, camera and level are set up.
void GameManager::LevelStart(bool win) {
  PlayerManager* player = PlayerManager::instance();
  PlayLevelManager* level = PlayLevelManager::instance();
  UIManager* ui = UIManager::instance();
  if (player) player->ResetPlayer(win);
  if (CameraMovement* camera = CameraMovement::instance()) camera->ResetCamera();
  if (SoundManager* sound = SoundManager::instance()) sound->SwitchBGMusic();

  // A coded level is never the tutorial, even for a player who has not played it yet.
  const bool tutorial = GameDataManager::TutorialInPlay();
  TestManager* test = TestManager::instance();
  const bool editLevel = test && test->editLevel;
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnLevelStart(tutorial, win);
  // An edited level is kept as it stands, and the tutorial uses its own prebuilt object, so
  // neither is generated.
  if (!editLevel && !tutorial && level) level->GenerateLevel();

  if (tutorial) {
    if (level && level->tutorialLevel) level->tutorialLevel->SetActive(true);
    if (ui) ui->ShowTutorialAndEnableTouchButton();
  } else {
    if (level && level->tutorialLevel) level->tutorialLevel->SetActive(false);
    if (player && player->playerStatus) {
      const PlayerData& p = *player->playerStatus;
      const auto at = static_cast<size_t>(p.currentSkyboxIndex);
      // The sign is tested on the original index because a negative one, cast to size_t, becomes
      // huge. With an empty list, index 0 fails 0 < 0 and no title is shown.
      if (p.currentSkyboxIndex >= 0 && at < p.skyboxesIndexList.size()) {
        if (VisualEffectManager* effects = VisualEffectManager::instance()) {
          effects->PlayGalaxyTitleEffect(p.skyboxesIndexList[at]);
        }
      }
    }
    if (ui && ui->playTouchButton) ui->playTouchButton->gameObject()->SetActive(true);
  }

  Utility::gameStage = GameStage::Play;
  levelStart = true;
  if (ui) ui->UpdateInGameUI();
  flowCounts_.levelStarts += 1;
}

// Everything that depends on the level just won uses `wonLevel`, since currentLevel advances
// further down. A coded run leaves early, so it touches neither the main level number, the
// leaderboard, the tutorial setting nor the task rewards.
void GameManager::LevelWin() {
  PlayLevelManager* level = PlayLevelManager::instance();
  PlayerManager* player = PlayerManager::instance();
  VisualEffectManager* effects = VisualEffectManager::instance();
  SoundManager* sound = SoundManager::instance();
  GameDataManager* data = GameDataManager::instance();
  if (!level) return;

  flowCounts_.wins += 1;
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnLevelWin();
  revived = false;
  const std::int32_t wonLevel = level->currentLevel;
  const bool coded = level->codedRun.has_value();
  if (const char* achievement = coded ? nullptr : AchievementForWin(wonLevel)) {
    GameServices::Get().UnlockAchievement(achievement);
  }
  Utility::gameStage = GameStage::Win;
  // The task counter `time` holds the level's whole seconds from here on.
  if (TaskManager* tasks = TaskManager::instance()) tasks->StopLevelClock();

  if (!IsZonePass(wonLevel)) {
    if (player) player->BoostPlayerAfterLevelWin();
    if (effects) effects->BoostModeEffectOn();
    if (sound) sound->PlaySFX(SfxType::LevelPassBoost);
  } else {
    // The last level of a group of five: the ship stays where it is while the burst plays.
    if (effects) effects->WinEffectOn();
    if (sound) sound->PlaySFX(SfxType::ZonePassBoost);
  }
  if (UIManager* ui = UIManager::instance()) ui->WinCoverEffectFadeInOut();

  const Ref<GameManager> self(this);
  if (coded) {
    // The time is taken now, as the clock stopped at the ending area; the run itself ends with
    // the board, so the level stays the coded one while the ship flies out.
    RecordDailyRun(true);
    if (data) data->SavePlayerData();
    // Tells the delayed GameOver that this run is a win already recorded; without it the same run
    // would be recorded again as a loss.
    codedRunWon_ = true;
    Tween::DelayedCall(kNextLevelDelay, [self] {
      if (GameManager* game = self.get()) game->GameOver();
    });
    return;
  }
  // `wonLevel` is captured by value because currentLevel will have moved on when this fires. The
  // Ref is checked then too, in case the manager is gone.
  Tween::DelayedCall(kNextLevelDelay, [self, wonLevel] {
    if (GameManager* game = self.get()) game->NextLevelStep(wonLevel);
  });

  level->currentLevel += 1;
  if (data) data->SaveLevelAndPlayerData();
  // The score is the level reached, not the one won: winning level 7 reports 8.
  GameServices::Get().ReportScore(kHighestLevelBoard, level->currentLevel);

  if (TutorialOn()) {
    // `data` needs no check here, as TutorialOn() is true only when the data manager exists.
    data->settingData.tutorialOn = false;
    data->SaveSettingData();
  }
  // The tutorial's win (level 0 -> 1) checks no tasks.
  if (level->currentLevel > 1) {
    if (TaskManager* tasks = TaskManager::instance()) tasks->CheckAndGiveReward();
  }
}

// currentLevel is already the next level here. After a win at level 7 it is 8, yet `wonLevel` is
// still 7, so the effect switched off is the same one LevelWin switched on.
void GameManager::NextLevelStep(std::int32_t wonLevel) {
  PlayLevelManager* level = PlayLevelManager::instance();
  if (level && level->currentLevel == androidReviewRequestLevel) {
    StoreReview& review = StoreReview::Get();
    if (review.CanRequestReview()) review.RequestReview();
  }
  ResetBeforeStart();
  LevelStart(true);
  if (VisualEffectManager* effects = VisualEffectManager::instance()) {
    if (!IsZonePass(wonLevel)) {
      effects->BoostModeEffectOff();
    } else {
      effects->WinEffectOff();
    }
  }
}

void GameManager::GameOver() {
  // Taken before the run is ended below, because the tutorial branch further down must still know
  // that this was a coded run.
  const bool coded = InCodedRun();
  if (coded) {
    // Recording has to come before EndCodedRun, since it reads the day from the level's coded run.
    if (!codedRunWon_) RecordDailyRun(false);
    EndCodedRun(codedRunWon_);
  }
  codedRunWon_ = false;
  // A coded win is counted here as well as in wins, because it also ends through this method.
  flowCounts_.gameOvers += 1;
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnGameOver();
  Utility::gameStage = GameStage::Stop;
  if (GameStopUIManager* board = GameStopUIManager::instance()) board->UIMoveIn();
  ResetBeforeStart();
  revived = false;

  GameDataManager* data = GameDataManager::instance();
  if (TutorialOn() && !coded) {
    // A lost tutorial still moves the player on to level 1.
    data->settingData.tutorialOn = false;
    if (PlayLevelManager* level = PlayLevelManager::instance()) level->currentLevel += 1;
    if (UIManager* ui = UIManager::instance()) ui->HideTutorialAndDisableTouchButton();
    data->SaveSettingData();
    data->SaveLevelData();
  }
  if (data) data->SavePlayerData();
}

void GameManager::EndCodedRun(bool won) {
  PlayLevelManager* level = PlayLevelManager::instance();
  if (!level || !level->codedRun) return;
  level->EndCodedRun();
  level->lastRunCodeWon = won;
  if (UIManager* ui = UIManager::instance()) ui->UpdateInGameUI();  // the main level again
}

void GameManager::RecordDailyRun(bool won) {
  PlayLevelManager* level = PlayLevelManager::instance();
  GameDataManager* data = GameDataManager::instance();
  // A coded run without a daily day is played but leaves no daily record.
  if (!level || !level->codedRun || !level->codedRun->dailyDay || !data) return;
  // The level clock stopped at the ending area (a win); a loss keeps no time.
  TaskManager* tasks = TaskManager::instance();
  const double seconds = tasks ? tasks->levelSeconds() : 0.0;
  data->dailyRecord.RecordRun(*level->codedRun->dailyDay, won, seconds);
  data->SaveDailyData();
}

void GameManager::StartCodedLevel(const LevelCodeValue& code,
                                  std::optional<std::int64_t> dailyDay) {
  PlayLevelManager* level = PlayLevelManager::instance();
  if (!level) return;
  // Between levels only (the menu and the board are in at Stop): a level in play or paused
  // is never dropped for another.
  if (Utility::gameStage != GameStage::Stop) {
    Log::Warning("StartCodedLevel: a level is in play; the coded level waits for its end");
    return;
  }
  GameStopUIManager* board = GameStopUIManager::instance();
  // Without a board or a play button there is nothing to wait for, and the start goes ahead.
  if (board && board->playButton && !board->playButton->interactable) {
    // The board is still counting the last run in; its own play control waits for it too.
    Log::Info("StartCodedLevel: the board is still counting; the coded level waits");
    return;
  }
  // The run is set on the level before any play control is pressed, so the level start that
  // follows finds it. The menu's button is used while it is showing, then the board's, and with
  // neither the level starts directly.
  level->StartCodedRun(code, dailyDay);
  MainMenuUIManager* menu = MainMenuUIManager::instance();
  if (menu && menu->playButton && menu->playButton->gameObject()->activeSelf()) {
    menu->OnClickPlayButton();
  } else if (board) {
    board->OnClickPlayButton();
  } else {
    LevelStart(false);
  }
}

void GameManager::ReviveFromCurrentPlanet() {
  if (PlayerManager* player = PlayerManager::instance()) player->ResetPlayerAfterRevive();
  // Stays set until the level is won or the game is over; both clear it.
  revived = true;
  flowCounts_.revives += 1;
  if (UIManager* ui = UIManager::instance()) ui->ShowResumeAfterAdsButtonAndPause();
}

void GameManager::Update() {
  // Time spent on the win flight, the menu or the board does not count as play time.
  if (Utility::gameStage != GameStage::Play) return;
  PlayerManager* player = PlayerManager::instance();
  if (player && player->playerStatus) player->playerStatus->totalPlayTime += Time::deltaTime();
}

void GameManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  PlayLevelManager* level = PlayLevelManager::instance();
  PlayerManager* player = PlayerManager::instance();
  if (!level || !player || !player->playerStatus) return;
  const PlayerData& p = *player->playerStatus;
  Analytics::Event(kFocusLossEvent, {
                                        {"CurrentLevel", level->currentLevel},
                                        {"PlayerLevel", p.playerlevels},
                                        {"Coins", p.coins},
                                        {"PlayeTimesInSecond", p.totalPlayTime},
                                        {"GalaxiesFound", p.TraveledGalaxy()},
                                        {"HighestCombos", p.highestCombo},
                                    });
}

void GameManager::StartCaptureScreen() {
  // The old picture is dropped at once, so until the frame ends, or if there is no engine, no
  // stale one remains here.
  tempTexture.reset();
  Engine* engine = Engine::Current();
  if (!engine) return;
  const Ref<GameManager> self(this);
  // After drawing, so the picture holds the finished frame.
  engine->WaitForEndOfFrame([self] {
    GameManager* game = self.get();
    if (!game) return;
    game->tempTexture = ScreenCapture::Get().Capture();
    if (GameStopUIManager* board = GameStopUIManager::instance()) {
      board->shareTexture = game->tempTexture;
      if (board->shareImage) board->shareImage->gameObject()->SetActive(true);
      // Set after the texture is handed over, so the board never sees the flag with the previous
      // picture.
      board->isNewScreenShot = true;
    }
  });
}

}  // namespace zv
