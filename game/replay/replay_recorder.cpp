#include "game/replay/replay_recorder.h"

#include <cmath>
#include <span>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"
#include "game/data/record_json.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/tasks/task_manager.h"

namespace zv {

namespace {

// A crash counts as the loss's cause when it came in the loss's frame or the one before (the
// ship's own contact step may run before or after this one's).
constexpr std::int64_t kCrashFrames = 1;
// A frame that lands on a track point by the clock takes it, whatever the rounding of the sum.
constexpr double kClockSlack = 1e-6;

// A list's text without its entries' pictures: the loader sets every thumbnail again from the
// entry's position, so a replay need not carry them.
std::string WithoutThumbnails(const std::string& text) {
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return text;
  for (nlohmann::json& entry : list) {
    if (entry.is_object()) entry.erase("thumbNail");
  }
  return list.dump();
}

// The records a level's play reads, as they stand in memory now (the player's XP of the run
// included, which is not saved until the run ends).
void TakeRecords(Replay& run) {
  GameDataManager* data = GameDataManager::instance();
  PlayerManager* player = PlayerManager::instance();
  if (!data || !player || !player->playerStatus) return;
  run.start[GameDataManager::SAVEPLAYERDATAKEY] = ToJsonText(*player->playerStatus);
  run.start[GameDataManager::SAVELEVELDATAKEY] = std::to_string(run.level);
  run.start[GameDataManager::SAVESPACESHIPDATAKEY] = ToJsonText(data->spaceShipDataList);
  run.start[GameDataManager::SAVEGALAXYDATAKEY] =
      WithoutThumbnails(ToJsonText(data->galaxyDataList));
  run.start[GameDataManager::SAVEINFOITEMDATAKEY] =
      WithoutThumbnails(ToJsonText(data->infoItemDataList));
  run.start[GameDataManager::SAVESETTINGDATAKEY] = ToJsonText(data->settingData);
}

}  // namespace

ReplayRecorder* ReplayRecorder::Active() {
  Scene* scene = Scene::Current();
  return scene ? scene->FindObjectOfType<ReplayRecorder>() : nullptr;
}

std::int64_t ReplayRecorder::frame() const {
  return Time::frameCount() - startFrame_;
}

void ReplayRecorder::PlayBack(Replay replay) {
  pending_ = std::move(replay);
  storeRuns = false;
}

void ReplayRecorder::OnLevelStart(bool tutorial, bool afterWin) {
  PlayLevelManager* level = PlayLevelManager::instance();
  PlayerManager* player = PlayerManager::instance();
  Engine* engine = Engine::Current();
  if (pending_) {
    // The replay's start replaces the game's own: the same layout, the same record, the same
    // fixed steps from here on.
    Random::Source().SetState(pending_->seed);
    if (engine) engine->time().fixedAccumulator = pending_->fixedPhase;
    if (level) {
      level->canChangeskybox = pending_->skyMayChange;
      level->currentSkyboxIndex = pending_->skyIndex;
    }
    const auto record = pending_->start.find(GameDataManager::SAVEPLAYERDATAKEY);
    if (player && player->playerStatus && record != pending_->start.end()) {
      std::vector<std::string> problems;
      if (!FromJsonText(record->second, *player->playerStatus, &problems)) {
        Log::Warning(
            "ReplayRecorder: the replay's player record is unusable; playing on the "
            "loaded one");
      }
    }
    pending_.reset();
  }
  run_ = Replay{};
  run_.level = level ? level->currentLevel : 0;
  if (tutorial) run_.level = 0;
  run_.seed = Random::Source().state();
  run_.fixedPhase = engine ? engine->time().fixedAccumulator : 0.0;
  run_.afterWin = afterWin;
  if (level) {
    run_.skyMayChange = level->canChangeskybox;
    run_.skyIndex = level->currentSkyboxIndex;
  }
  TakeRecords(run_);
  startFrame_ = Time::frameCount();
  clock_ = 0.0;
  lastCrash_.clear();
  crashFrame_ = lostFrame_ = -10;
  steady_ = true;
  steadyFrames_ = 0;
  if (const float dt = Time::unscaledDeltaTime(); dt != kReplayFrameSeconds) {
    run_.startFrameMicros = std::llround(static_cast<double>(dt) * 1.0e6);
  }
  running_ = true;
  Sample();  // where the ship waits at the start
}

void ReplayRecorder::OnPress() {
  if (running_) run_.presses.push_back(frame());
}

void ReplayRecorder::OnEvent(const char* kind, const char* outcome) {
  if (!running_) return;
  run_.events.push_back(ReplayEvent{kind, frame(), outcome});
}

const char* ReplayRecorder::CrashCause(const Collider* other) {
  PlayerManager* player = PlayerManager::instance();
  if (!other || !player || player->boostMode) return nullptr;
  const std::string& tag = other->gameObject()->tag();
  if (tag == "Planet") return "planet";
  if (tag == "PlanetMeteor") return "meteor";
  return nullptr;
}

void ReplayRecorder::OnTriggerEnter(Collider* other) {
  const char* cause = running_ ? CrashCause(other) : nullptr;
  if (!cause) return;
  lastCrash_ = cause;
  crashFrame_ = Time::frameCount();
}

void ReplayRecorder::OnShipLost() {
  if (running_) lostFrame_ = Time::frameCount();
}

void ReplayRecorder::OnLevelWin() {
  if (running_) Finish("win");
}

void ReplayRecorder::OnGameOver() {
  if (!running_) return;
  const bool crashed =
      !lastCrash_.empty() && crashFrame_ <= lostFrame_ && crashFrame_ >= lostFrame_ - kCrashFrames;
  Finish(crashed ? lastCrash_ : "fuel");
}

void ReplayRecorder::LateUpdate() {
  if (!running_ || Time::frameCount() == startFrame_) return;
  NoteFrameTime(Time::unscaledDeltaTime());
  clock_ += Time::deltaTime();
  while (clock_ + kClockSlack >= static_cast<double>(run_.track.size()) * Replay::kTrackSeconds) {
    Sample();
  }
}

void ReplayRecorder::NoteFrameTime(float seconds) {
  // Kept only once a frame differs from the sim's: a sim's replay carries no frame times. The
  // window's frames are whole microseconds, so they come back exactly; the sim's 1/60 s is
  // not one, and steady frames before the first other one come back a hair off.
  const auto micros = [](float s) { return std::llround(static_cast<double>(s) * 1.0e6); };
  if (steady_ && seconds == kReplayFrameSeconds) {
    steadyFrames_ += 1;
    return;
  }
  if (steady_) {
    steady_ = false;
    run_.frameMicros.assign(static_cast<size_t>(steadyFrames_), micros(kReplayFrameSeconds));
  }
  run_.frameMicros.push_back(micros(seconds));
}

void ReplayRecorder::Sample() {
  const glm::vec3 p = transform().position();
  run_.track.emplace_back(p.x, p.y);
}

void ReplayRecorder::Finish(const std::string& outcome) {
  running_ = false;
  run_.outcome = outcome;
  run_.frames = frame();
  // The end comes inside a frame whose time the clock has not taken yet: it counts, as the
  // frame of the start does not.
  Engine* engine = Engine::Current();
  run_.seconds = clock_ + (engine && frame() > 0 ? engine->time().deltaTime : 0.0f);
  TaskManager* tasks = TaskManager::instance();
  run_.xp = tasks && tasks->targetData ? tasks->targetData->energy : 0;
  finished_ += 1;
  lastRun_ = run_;
  if (storeRuns) Store(run_);
}

void ReplayRecorder::Store(const Replay& run) {
  SaveStore& store = StorageService::Get().store();
  const std::string text = ReplayToJson(run);
  const std::string bestKey = BestRunKey(run.level);
  std::vector<SaveStore::Entry> entries{{kLastRunKey, text}};
  std::string rejectedKey, rejectedText;
  if (run.won()) {
    const std::optional<std::string> stored = store.Load(bestKey);
    std::string why;
    const std::optional<Replay> best = stored ? ReplayFromJson(*stored, &why) : std::nullopt;
    if (!best && stored) {
      // A best run of another game version, or a damaged one: kept aside, never lost.
      Log::Warning("ReplayRecorder: the stored best run of level " + std::to_string(run.level) +
                   " is unusable (" + why + "); kept under " + bestKey + ".rejected");
      rejectedKey = bestKey + ".rejected";
      rejectedText = *stored;
      entries.push_back({rejectedKey, rejectedText});
    }
    if (!best || IsBetterRun(run, *best)) entries.push_back({bestKey, text});
  }
  // A failed save is logged by the store and shown by the save banner like any other.
  store.SaveMany(std::span<const SaveStore::Entry>(entries.data(), entries.size()));
}

}  // namespace zv
