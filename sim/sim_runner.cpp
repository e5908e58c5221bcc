#include "sim/sim_runner.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/storage/storage_service.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/scene/game_scene.h"
#include "game/services/ads_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/headless/headless_backend.h"

namespace zv {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Frames the main menu may take to offer its play control.
constexpr int kMaxMenuFrames = 600;

std::int64_t Milliseconds(float seconds) {
  return std::llround(static_cast<double>(seconds) * 1000.0);
}

std::int64_t MisjudgePercent(const HumanTouch::Options& o) {
  return std::llround(static_cast<double>(o.misjudgeChance) * 100.0);
}

double MeanReactionMs(const HumanTouch::Counts& c) {
  if (c.presses == 0) return 0.0;
  // Tenths of a millisecond: enough to read, and the same bytes for the same run.
  return std::round(c.reactionSeconds / static_cast<double>(c.presses) * 10000.0) / 10.0;
}

// Rides on the ship and notes what it crashed into: the loss itself is decided by the
// player manager, which tells nobody why.
class CrashProbe : public Behaviour {
  ZV_COMPONENT(CrashProbe)
 public:
  CrashProbe() = default;
  CrashProbe(const CrashProbe&) = default;

  std::string lastCrash;
  std::int64_t crashFrame = -1;

  void OnTriggerEnter(Collider* other) override {
    const char* cause = ReplayRecorder::CrashCause(other);
    if (!cause) return;
    lastCrash = cause;
    crashFrame = Time::frameCount();
  }
};

// XP and diamonds by the moment they are earned: the record's totals, less the task-reward
// units still in flight. A met task's reward is counted at the win that met it, though its
// units land one by one over the next second or two, well into the next attempt.
struct Earned {
  std::int32_t xp = 0;
  std::int32_t coins = 0;
};

Earned EarnedSoFar(const PlayerData& p, const TaskManager* tasks) {
  Earned e{p.totalXP, p.coins};
  if (tasks) {
    e.xp += tasks->rewardsOwed().xp - tasks->rewardsPaid().xp;
    e.coins += tasks->rewardsOwed().coins - tasks->rewardsPaid().coins;
  }
  return e;
}

bool RewardsInFlight(const TaskManager* tasks) {
  return tasks && (tasks->rewardsOwed().xp != tasks->rewardsPaid().xp ||
                   tasks->rewardsOwed().coins != tasks->rewardsPaid().coins);
}

// Frames the run goes on after its last attempt, at most, for the task rewards in flight to
// land (a payout takes under two seconds).
constexpr int kMaxPayoutFrames = 60 * 5;

struct Snapshot {
  std::int32_t level = 0;
  std::int64_t frame = 0;
  std::int32_t visited = 0;
  Earned earned;
  std::int64_t revives = 0;
  std::int32_t boostTimes = 0;
  std::int32_t infoItems = 0;
  std::int32_t tasks = 0;
};

// Portal jumps and reward-zone runs leave no count behind: each is seen as the moment its
// flag goes off (a portal clears canPortal until the next capture; a run clears
// rewardZoneActive until it ends).
struct EdgeCounter {
  bool last = true;
  std::int32_t count = 0;
  void See(bool now) {
    if (last && !now) count += 1;
    last = now;
  }
};

}  // namespace

SimResult RunSim(const SimOptions& o) {
  SimResult result;
  Engine engine;
  StorageService::Get().SetFolder(o.saveDir);
  Random::InitState(o.seed);
  GameScene scene = BuildGameScene(engine);
  HeadlessBackend backend(engine, kFrameSeconds);
  // No one hears a sim: it mixes only while its sound is recorded (see onStart).
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListened(false);
  // Nor does anyone see it: particles, trails and the audio-reactive looks stand still.
  engine.SetFramesDrawn(false);
  if (o.onStart) o.onStart();
  RewardedVideoService::Get().SetOutcome(RewardedVideoService::Outcome::Complete);
  // The sim's videos take no frames: each is completed as it is shown.
  RewardedVideoService::Get().SetAtOnce(true);
  CrashProbe* probe = scene.ship.ship ? scene.ship.ship->AddComponent<CrashProbe>() : nullptr;
  BoxCollider* shipBox = scene.player ? scene.player->boxCollider() : nullptr;

  backend.RunFrame();  // creation and first starts: the saved records are in
  if (o.startLevel) {
    // The tutorial is level 0 and only level 0: keep the stored settings telling the same.
    scene.level->currentLevel = *o.startLevel;
    const bool tutorial = *o.startLevel == 0;
    if (scene.data->settingData.tutorialOn != tutorial) {
      scene.data->settingData.tutorialOn = tutorial;
      scene.data->SaveSettingData();
    }
  }

  Bot bot(o.bot);
  const GameManager::FlowCounts& counts = scene.game->flowCounts();
  GameManager::FlowCounts seen = counts;
  auto playerRecord = [&]() -> PlayerData& { return *scene.player->playerStatus; };

  std::int32_t won = 0;
  std::int32_t attemptsAtLevel = 0;
  std::int32_t levelOfAttempts = -1;
  bool inAttempt = false;
  std::string cause;
  Snapshot start;
  std::int64_t frame = 0;
  // What was earned when the last attempt ended: anything earned between attempts (the
  // doubled rewards of the end-of-run board) belongs to that attempt.
  Earned atLastEnd;
  auto creditSinceLastEnd = [&] {
    if (result.attempts.empty()) return;
    // A run stopped inside an attempt (a stuck game): what that unreported attempt earned
    // is no one's.
    const Earned now = inAttempt ? start.earned : EarnedSoFar(playerRecord(), scene.tasks);
    result.attempts.back().xp += now.xp - atLastEnd.xp;
    result.attempts.back().coins += now.coins - atLastEnd.coins;
    atLastEnd = now;
  };

  EdgeCounter portals, rewardRuns;
  auto beginAttempt = [&] {
    creditSinceLastEnd();
    const PlayerData& p = playerRecord();
    start.boostTimes = p.boostTimes;
    start.infoItems = scene.hud->infoImageCount();
    start.tasks = scene.tasks->completedCount();
    portals = EdgeCounter{scene.player->canPortal, 0};
    rewardRuns = EdgeCounter{scene.player->rewardZoneActive, 0};
    start.level = scene.level->currentLevel;
    start.frame = frame;
    start.visited = p.visitedPlanets;
    start.earned = EarnedSoFar(p, scene.tasks);
    start.revives = counts.revives;
    if (o.onAttemptStart) o.onAttemptStart(*scene.level);
    cause.clear();
    inAttempt = true;
    if (start.level != levelOfAttempts) {
      levelOfAttempts = start.level;
      attemptsAtLevel = 0;
    }
    attemptsAtLevel += 1;
  };
  auto endAttempt = [&](bool win) {
    const PlayerData& p = playerRecord();
    SimAttempt a;
    a.level = start.level;
    a.win = win;
    a.cause = win ? std::string() : (cause.empty() ? std::string("fuel") : cause);
    a.frames = frame - start.frame;
    a.seconds = static_cast<double>(a.frames) / 60.0;
    a.planetsVisited = p.visitedPlanets - start.visited;
    TaskManager* tasks = TaskManager::instance();
    a.comboMax = tasks && tasks->targetData ? tasks->targetData->combos : 0;
    atLastEnd = EarnedSoFar(p, scene.tasks);
    a.xp = atLastEnd.xp - start.earned.xp;
    a.coins = atLastEnd.coins - start.earned.coins;
    a.revived = counts.revives > start.revives;
    a.boostHops = p.boostTimes - start.boostTimes;
    a.portalsUsed = portals.count;
    a.rewardZones = rewardRuns.count;
    a.infoItemsFound = scene.hud->infoImageCount() - start.infoItems;
    a.tasksCompleted = scene.tasks->completedCount() - start.tasks;
    result.attempts.push_back(a);
    inAttempt = false;
    if (o.onReplay && scene.recorder && scene.recorder->lastRun()) {
      o.onReplay(*scene.recorder->lastRun(), attemptsAtLevel);
    }
  };

  int menuFrames = 0;
  bool stopped = false;
  while (!stopped) {
    bot.Think();
    backend.RunFrame();
    frame += 1;
    if (inAttempt) {
      portals.See(scene.player->canPortal);
      rewardRuns.See(scene.player->rewardZoneActive);
    }

    if (counts.levelStarts == seen.levelStarts && counts.wins == seen.wins &&
        counts.gameOvers == seen.gameOvers) {
      if (!inAttempt) {
        if (++menuFrames > kMaxMenuFrames && result.attempts.empty()) {
          result.error = "the main menu never started a level";
          stopped = true;
        }
      } else {
        // The loss itself: the ship is switched off outside a win.
        if (cause.empty() && Utility::gameStage == GameStage::Stop && shipBox &&
            !shipBox->enabled()) {
          const bool crashed = probe && probe->crashFrame >= Time::frameCount() - 1;
          cause = crashed ? probe->lastCrash : "fuel";
        }
        if (Utility::gameStage == GameStage::Pause && scene.game->revived) cause.clear();
        if (frame - start.frame > o.maxFramesPerAttempt) {
          result.error = "level " + std::to_string(start.level) + " is stuck";
          stopped = true;
        }
      }
      continue;
    }
    // Order within one frame: an end comes before the start of the next attempt.
    if (counts.wins != seen.wins && inAttempt) {
      endAttempt(true);
      won += 1;
    }
    if (counts.gameOvers != seen.gameOvers && inAttempt) endAttempt(false);
    if (counts.levelStarts != seen.levelStarts) {
      if (won >= o.levels) {
        stopped = true;
      } else if (attemptsAtLevel >= o.maxAttemptsPerLevel &&
                 scene.level->currentLevel == levelOfAttempts) {
        result.error = "level " + std::to_string(levelOfAttempts) + " not won in " +
                       std::to_string(o.maxAttemptsPerLevel) + " attempts";
        stopped = true;
      } else {
        beginAttempt();
      }
    }
    seen = counts;
    if (won >= o.levels && !inAttempt) stopped = true;
  }
  result.completed = won >= o.levels && result.error.empty();
  // The last win's task rewards land after the next level has started; the bot presses
  // nothing meanwhile. A stuck game is left as it stopped.
  if (result.error.empty()) {
    for (int i = 0; i < kMaxPayoutFrames && RewardsInFlight(scene.tasks); ++i) {
      backend.RunFrame();
    }
  }
  creditSinceLastEnd();

  const PlayerData& p = playerRecord();
  result.final.currentLevel = scene.level->currentLevel;
  result.final.playerlevels = p.playerlevels;
  result.final.totalXP = p.totalXP;
  result.final.coins = p.coins;
  result.final.highestCombo = p.highestCombo;
  result.final.visitedPlanets = p.visitedPlanets;
  for (size_t i = 0; i < scene.data->galaxyDataList.size(); ++i) {
    if (scene.data->galaxyDataList[i].isUnlock) {
      result.final.unlockedGalaxies.push_back(static_cast<std::int32_t>(i));
    }
  }
  for (const auto& task : scene.tasks->activedTasks) {
    if (task) result.final.activeTasks.push_back(task->id);
  }
  if (const HumanTouch* hand = bot.human())
    result.human = SimHuman{hand->options(), hand->counts()};
  if (o.onEnd) o.onEnd();
  result.saveError = StorageService::Get().LastSaveFailure();
  return result;
}

std::string SimReportJson(std::uint64_t seed, const SimResult& result) {
  // ordered_json keeps the keys in the order written, which is the documented one.
  nlohmann::ordered_json report;
  report["seed"] = seed;
  if (result.human) {
    const SimHuman& h = *result.human;
    nlohmann::ordered_json human;
    human["reactionMeanMs"] = Milliseconds(h.options.reactionMeanSeconds);
    human["reactionSpreadMs"] = Milliseconds(h.options.reactionSpreadSeconds);
    human["misjudgePercent"] = MisjudgePercent(h.options);
    human["presses"] = h.counts.presses;
    human["misjudged"] = h.counts.misjudged;
    human["meanReactionMs"] = MeanReactionMs(h.counts);
    report["human"] = std::move(human);
  }
  nlohmann::ordered_json attempts = nlohmann::ordered_json::array();
  for (const SimAttempt& a : result.attempts) {
    nlohmann::ordered_json j;
    j["level"] = a.level;
    j["result"] = a.win ? "win" : "loss";
    j["cause"] = a.win ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(a.cause);
    j["frames"] = a.frames;
    j["seconds"] = a.seconds;
    j["planetsVisited"] = a.planetsVisited;
    j["comboMax"] = a.comboMax;
    j["xp"] = a.xp;
    j["coins"] = a.coins;
    j["revived"] = a.revived;
    j["boostHops"] = a.boostHops;
    j["portalsUsed"] = a.portalsUsed;
    j["rewardZones"] = a.rewardZones;
    j["infoItemsFound"] = a.infoItemsFound;
    j["tasksCompleted"] = a.tasksCompleted;
    attempts.push_back(std::move(j));
  }
  report["attempts"] = std::move(attempts);
  nlohmann::ordered_json final;
  final["currentLevel"] = result.final.currentLevel;
  final["playerlevels"] = result.final.playerlevels;
  final["totalXP"] = result.final.totalXP;
  final["coins"] = result.final.coins;
  final["highestCombo"] = result.final.highestCombo;
  final["visitedPlanets"] = result.final.visitedPlanets;
  final["unlockedGalaxies"] = result.final.unlockedGalaxies;
  final["activeTasks"] = result.final.activeTasks;
  report["final"] = std::move(final);
  return report.dump() + "\n";
}

std::string SimReportText(std::uint64_t seed, const SimResult& result) {
  std::string out;
  char line[256];
  int wins = 0;
  // "2 portals": a count and its noun, only when there was any.
  auto some = [](std::int32_t n, const char* what) {
    return n == 0 ? std::string() : ", " + std::to_string(n) + " " + what;
  };
  auto ids = [](const std::vector<std::int32_t>& list) {
    std::string text;
    for (std::int32_t id : list) text += (text.empty() ? "" : " ") + std::to_string(id);
    return text.empty() ? std::string("none") : text;
  };
  for (const SimAttempt& a : result.attempts) {
    wins += a.win ? 1 : 0;
    std::snprintf(line, sizeof line,
                  "level %d: %s%s%s in %.2f s (%lld frames), %d planets, combo %d, +%d XP, "
                  "+%d diamonds",
                  a.level, a.win ? "win" : "loss", a.win ? "" : " by ",
                  a.win ? "" : a.cause.c_str(), a.seconds, static_cast<long long>(a.frames),
                  a.planetsVisited, a.comboMax, a.xp, a.coins);
    out += line;
    out += some(a.boostHops, "boost hops") + some(a.portalsUsed, "portals") +
           some(a.rewardZones, "reward zones") + some(a.infoItemsFound, "info items") +
           some(a.tasksCompleted, "tasks done") + (a.revived ? ", revived" : "") + "\n";
  }
  std::snprintf(line, sizeof line,
                "seed %llu: %d wins in %zu attempts; now at level %d, player level %d, %d XP, "
                "%d diamonds, best combo %d, %d planets visited",
                static_cast<unsigned long long>(seed), wins, result.attempts.size(),
                result.final.currentLevel, result.final.playerlevels, result.final.totalXP,
                result.final.coins, result.final.highestCombo, result.final.visitedPlanets);
  out += line;
  out += "; galaxies " + ids(result.final.unlockedGalaxies) + "; tasks " +
         ids(result.final.activeTasks) + "\n";
  if (result.human) {
    const SimHuman& h = *result.human;
    std::snprintf(line, sizeof line,
                  "played like a person: reaction %lld ms (spread %lld ms), misjudging %lld %%; "
                  "%lld presses, %lld misjudged, mean reaction %.1f ms\n",
                  static_cast<long long>(Milliseconds(h.options.reactionMeanSeconds)),
                  static_cast<long long>(Milliseconds(h.options.reactionSpreadSeconds)),
                  static_cast<long long>(MisjudgePercent(h.options)),
                  static_cast<long long>(h.counts.presses),
                  static_cast<long long>(h.counts.misjudged), MeanReactionMs(h.counts));
    out += line;
  }
  return out;
}

}  // namespace zv
