#include "sim/replay_runner.h"

#include <span>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/storage/storage_service.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_access.h"
#include "game/core/game_manager.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/scene/game_scene.h"
#include "game/services/ads_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_manager.h"
#include "platform/headless/headless_backend.h"

namespace zv {

namespace {

// Frames the main menu may take to offer its play control.
constexpr std::int64_t kMaxMenuFrames = 600;
// Frames a playback may run past the recorded end before it is called unfinished: the end
// may come a little later when the simulation plays it otherwise (that is what --verify finds).
constexpr std::int64_t kOverrunFrames = 60 * 60;

}  // namespace

// Runs the driver's input step in the input phase of every frame: where a finger's press or
// click reaches the game.
class ReplayInput : public EngineExtension {
 public:
  ReplayDriver* driver = nullptr;
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::Input && driver) driver->OnInput();
  }
};

bool PrepareReplaySave(const Replay& replay, std::string* error) {
  std::vector<SaveStore::Entry> entries;
  for (const auto& [key, text] : replay.start) entries.push_back({key, text});
  SaveStore& store = StorageService::Get().store();
  if (store.SaveMany(std::span<const SaveStore::Entry>(entries.data(), entries.size()))) {
    return true;
  }
  if (error) {
    *error = store.LastWriteFailure().empty() ? "the replay's start records were refused"
                                              : store.LastWriteFailure();
  }
  return false;
}

ReplayDriver::ReplayDriver(const Replay& replay, GameScene& scene)
    : replay_(replay), scene_(scene), recorder_(scene.recorder) {
  if (!recorder_) {
    done_ = true;
    error_ = "the scene has no recorder";
    return;
  }
  // A level that came after a win is started the way the win starts it, from the tween step,
  // once a first start from the menu has set the screens up as a played level has them.
  if (!replay.afterWin) Arm();
  if (Engine* engine = Engine::Current()) {
    input_ = &engine->Extension<ReplayInput>();
    input_->driver = this;
  }
  finishedBefore_ = recorder_->finishedRuns();
  // A replay's videos take no frames: each reports its recorded outcome as it is shown.
  RewardedVideoService::Get().SetAtOnce(true);
  RewardedVideoService::Get().SetReady(true);
}

ReplayDriver::~ReplayDriver() {
  if (input_) input_->driver = nullptr;
}

void ReplayDriver::OnInput() {
  if (!started_ || done_) return;
  const std::int64_t now = recorder_->frame();
  // What the player did reached the game through the controls' handlers, each of which the
  // recorder heard only once its control had taken the press: the same handlers, in the same
  // phase of the same frames, do the same again, whatever the screens around them look like.
  while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= now) {
    const ReplayEvent& e = replay_.events[nextEvent_++];
    UIManager* hud = UIManager::instance();
    if (e.kind == "pause") {
      hud->OnClickPauseButton();
    } else if (e.kind == "resume") {
      GameStopUIManager::instance()->OnClickPlayButton();
    } else if (e.kind == "revive") {
      // The video's outcome is the one recorded after this answer.
      for (size_t i = nextEvent_; i < replay_.events.size(); ++i) {
        if (replay_.events[i].kind != "video") continue;
        RewardedVideoService::Get().SetOutcome(replay_.events[i].outcome == "skip"
                                                   ? RewardedVideoService::Outcome::Skip
                                                   : RewardedVideoService::Outcome::Complete);
        break;
      }
      hud->OnClickAdsPlay();
    } else if (e.kind == "decline") {
      hud->OnClickAdsCancel();
    } else if (e.kind == "resumeAfterAds") {
      hud->OnClickResumeAfterAdsButton();
    }
    // "video": the service reports the outcome set at the answer.
  }
  while (nextPress_ < replay_.presses.size() && replay_.presses[nextPress_] <= now) {
    ++nextPress_;
    PlayerManager::instance()->OnClickPlayTouchButton();
  }
}

void ReplayDriver::Arm() {
  recorder_->PlayBack(replay_);
  armed_ = true;
}

void ReplayDriver::BeforeFrame() {
  if (done_) return;
  if (!started_) {
    startAsked_ = false;
    const bool waiting = armed_ && recorder_->playbackPending();
    if (armed_ && !waiting && recorder_->running()) {
      started_ = true;
    } else {
      if (++menuFrames_ > kMaxMenuFrames) {
        done_ = true;
        error_ = "the main menu never started the level";
        return;
      }
      if (!recorder_->running()) {
        // Like a finger on the menu's play control, as soon as it can be pressed.
        // The click goes down in the coming frame and fires in the one after.
        if (menuFrames_ % 4 == 0) UI::Click(ui_names::kMainMenuPlay);
        startAsked_ = armed_ && menuFrames_ % 4 == 1;
      } else if (!armed_) {
        Arm();
        startAsked_ = true;
        Tween::DelayedCall(0.0f, [] {
          if (GameManager* game = GameManager::instance()) {
            game->ResetBeforeStart();
            game->LevelStart(true);
          }
        });
      }
      return;
    }
  }
  if (recorder_->finishedRuns() > finishedBefore_) {
    done_ = true;
    played_ = recorder_->lastRun();
    return;
  }
  if (recorder_->frame() + 1 > replay_.frames + kOverrunFrames) {
    // A ship left orbiting for ever (a press that missed its moment) is a run of its own.
    done_ = true;
    played_ = recorder_->current();
    played_->outcome = kUnfinished;
    played_->frames = recorder_->frame();
  }
}

float ReplayDriver::NextFrameSeconds() const {
  // The start's own frame and those after it last what they lasted when the run was recorded.
  if (!started_) return startAsked_ ? replay_.FrameSeconds(0) : kReplayFrameSeconds;
  return replay_.FrameSeconds(recorder_->frame() + 1);
}

ReplayRunResult RunReplay(const Replay& replay, const std::filesystem::path& saveDir,
                          const std::function<void(GameScene&)>& afterFrame) {
  ReplayRunResult result;
  Engine engine;
  StorageService::Get().SetFolder(saveDir);
  if (!PrepareReplaySave(replay, &result.error)) return result;
  Random::InitState(0);  // the level's own draws come from the replay's state
  GameScene scene = BuildGameScene(engine);
  HeadlessBackend backend(engine, kReplayFrameSeconds);
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListened(false);
  ReplayDriver driver(replay, scene);
  backend.RunFrame();  // creation and first starts: the records are in
  while (!driver.done()) {
    driver.BeforeFrame();
    if (driver.done()) break;
    backend.SetFrameSeconds(driver.NextFrameSeconds());
    backend.RunFrame();
    if (afterFrame && scene.recorder && scene.recorder->running()) afterFrame(scene);
  }
  if (!driver.error().empty()) {
    result.error = driver.error();
  } else if (driver.played()) {
    result.played = *driver.played();
  } else {
    result.error = "the run was not recorded";
  }
  return result;
}

}  // namespace zv
