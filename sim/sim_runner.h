// RunSim: plays the real game scene headless, at 60 frames per second, with the bot, and
// reports every attempt at a level. Shared by `zorvane sim` and the scenario tests.
//
// The run: a fresh Engine on `saveDir` (the caller makes and removes temporary folders), the
// random source seeded with `seed`, the scene built, then frames until `levels` levels have
// been won counting from the start level, and a few frames more for the last win's task
// rewards to land. A lost level is played again from the end-of-run
// board, at most `maxAttemptsPerLevel` times; a lost tutorial moves on to level 1 as the game
// does. The start level overrides the saved one (level 0 is the tutorial); without one the
// saved level is played.
//
// Same options and seed (and the same save folder content) => the same result, frame for
// frame: nothing reads the clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/bot/bot.h"
#include "game/replay/replay.h"

namespace zv {

class PlayLevelManager;

struct SimOptions {
  std::optional<std::int32_t> startLevel;  // none: the saved level
  std::int32_t levels = 1;
  std::uint64_t seed = 1;
  std::filesystem::path saveDir;  // must exist
  Bot::Options bot;               // the revive answer and the bot's aim
  std::int32_t maxAttemptsPerLevel = 20;
  // An attempt taking longer than this (frames) means the game is stuck: the run stops.
  std::int64_t maxFramesPerAttempt = 60 * 600;
  // Called with the run's engine current: once the scene is built, before its first frame,
  // and once the run is over (the sim command records the sound between the two).
  std::function<void()> onStart, onEnd;
  // Called as each attempt begins, its level generated and on screen (the tests read layouts).
  std::function<void(const PlayLevelManager&)> onAttemptStart;
  // Called at the end of every attempt with its replay (as the game recorded it) and the
  // attempt's number at its level, from 1.
  std::function<void(const Replay&, std::int32_t attempt)> onReplay;
};

struct SimAttempt {
  std::int32_t level = 0;
  bool win = false;
  std::string cause;  // empty for a win; "fuel", "planet" or "meteor" for a loss
  std::int64_t frames = 0;
  double seconds = 0.0;
  std::int32_t planetsVisited = 0;
  std::int32_t comboMax = 0;
  // XP and diamonds earned by this attempt, counted to it even where they land later: the
  // rewards of the tasks its win met (paid unit by unit during the next attempt) and the
  // doubled rewards of its end-of-run board. Over a finished run the attempts' sums equal the
  // change of the record's totalXP and coins.
  std::int32_t xp = 0;
  std::int32_t coins = 0;
  bool revived = false;
  std::int32_t boostHops = 0;       // planets crossed in boost mode
  std::int32_t portalsUsed = 0;     // portal jumps
  std::int32_t rewardZones = 0;     // reward-zone runs
  std::int32_t infoItemsFound = 0;  // info items picked up
  std::int32_t tasksCompleted = 0;  // tasks met at this attempt's win
};

struct SimFinal {
  std::int32_t currentLevel = 0;
  std::int32_t playerlevels = 0;
  std::int32_t totalXP = 0;
  std::int32_t coins = 0;
  std::int32_t highestCombo = 0;
  std::int32_t visitedPlanets = 0;
  std::vector<std::int32_t> unlockedGalaxies;  // positions in the galaxy list, ascending
  std::vector<std::int32_t> activeTasks;       // ids, in the order they were drawn
};

// How the human hand played, when the bot played like a person (Bot::Options::human).
struct SimHuman {
  HumanTouch::Options options;
  HumanTouch::Counts counts;
};

struct SimResult {
  // False when the run could not finish: a level not won within the attempts allowed, or a
  // stuck game; `error` says which. The attempts played so far are still reported.
  bool completed = false;
  std::string error;
  std::vector<SimAttempt> attempts;
  SimFinal final;
  // The last save of the run that failed (a full disk, a save folder that cannot be written),
  // empty when every save was kept: the progress reported then does not match the folder.
  // Not part of the printed report, so a run's report stays the same whatever the disk does.
  std::string saveError;
  std::optional<SimHuman> human;
};

SimResult RunSim(const SimOptions& options);

// The report as `zorvane sim` prints it: JSON {"seed": S, "attempts": [...], "final": {...}}
// on one line with a line feed, or one readable line per attempt and a summary line.
// An attempt: level, result, cause, frames, seconds, planetsVisited, comboMax, xp, coins,
// revived, boostHops, portalsUsed, rewardZones, infoItemsFound, tasksCompleted. The final
// state: currentLevel, playerlevels, totalXP, coins, highestCombo, visitedPlanets,
// unlockedGalaxies, activeTasks. A run played like a person also has, after the seed, "human":
// {reactionMeanMs, reactionSpreadMs, misjudgePercent, presses, misjudged, meanReactionMs}, and
// the text a line saying the same.
std::string SimReportJson(std::uint64_t seed, const SimResult& result);
std::string SimReportText(std::uint64_t seed, const SimResult& result);

}  // namespace zv
