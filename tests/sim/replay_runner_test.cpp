// Replays as a designer checks a best time: every run the bot plays, fed back in by its
// presses from its recorded start, ends the same way in the same frame with the same XP; a
// press moved by one frame does not; and the ghost flies exactly where the recorded ship flew
// without changing a thing of the game.
#include "sim/replay_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_service.h"
#include "game/bot/bot.h"
#include "game/data/game_data_manager.h"
#include "game/data/record_json.h"
#include "game/data/saved_records.h"
#include "game/level/play_level_manager.h"
#include "game/replay/ghost_ship.h"
#include "game/replay/replay_recorder.h"
#include "game/scene/game_scene.h"
#include "platform/headless/headless_backend.h"
#include "sim/sim_runner.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

struct Recorded {
  SimResult sim;
  std::vector<Replay> replays;
};

// The bot plays; every attempt's replay is kept. `prepare` may fill the save folder first.
Recorded Play(SimOptions o, const std::function<void(const std::filesystem::path&)>& prepare = {}) {
  test::TempFolder folder;
  if (prepare) prepare(folder.path());
  o.saveDir = folder.path();
  Recorded out;
  o.onReplay = [&out](const Replay& r, std::int32_t) { out.replays.push_back(r); };
  Log::SetEcho(false);
  out.sim = RunSim(o);
  Log::SetFolder({});
  return out;
}

ReplayRunResult Again(const Replay& r, const std::function<void(GameScene&)>& afterFrame = {},
                      const std::function<void(const std::filesystem::path&)>& prepare = {}) {
  test::TempFolder folder;
  if (prepare) prepare(folder.path());
  Log::SetEcho(false);
  ReplayRunResult result = RunReplay(r, folder.path(), afterFrame);
  Log::SetFolder({});
  return result;
}

TEST(Replays, AHundredBotRunsEachEndAsRecorded) {
  // Short early levels with every kind of start: from the menu, after a win, after a loss,
  // with revives accepted on some seeds.
  std::vector<std::pair<Replay, SimAttempt>> runs;
  for (std::uint64_t seed = 1; runs.size() < 100; ++seed) {
    SimOptions o;
    o.startLevel = static_cast<std::int32_t>(seed % 3);
    o.levels = 10;
    o.seed = seed;
    o.bot.revive = seed % 2 ? Bot::Revive::Accept : Bot::Revive::Decline;
    const Recorded rec = Play(o);
    ASSERT_TRUE(rec.sim.completed) << rec.sim.error;
    ASSERT_EQ(rec.replays.size(), rec.sim.attempts.size());
    for (size_t i = 0; i < rec.replays.size() && runs.size() < 100; ++i) {
      runs.emplace_back(rec.replays[i], rec.sim.attempts[i]);
    }
  }
  for (const auto& [replay, attempt] : runs) {
    SCOPED_TRACE("level " + std::to_string(replay.level) + ", " + replay.outcome);
    // The recording says what the sim's report says.
    EXPECT_EQ(replay.outcome, attempt.win ? "win" : attempt.cause);
    EXPECT_EQ(replay.frames, attempt.frames);
    // The run played again from its file's text.
    std::string error;
    const std::optional<Replay> file = ReplayFromJson(ReplayToJson(replay), &error);
    ASSERT_TRUE(file) << error;
    const ReplayRunResult again = Again(*file);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.played.outcome, replay.outcome);
    EXPECT_EQ(again.played.frames, replay.frames);
    EXPECT_EQ(again.played.xp, replay.xp);
    EXPECT_EQ(again.played.presses, replay.presses);
  }
}

TEST(Replays, ARunAtTheWindowsUnevenFrameTimesPlaysBackAsRecorded) {
  // The bot plays level 12 as the window runs it: every frame a few hundred microseconds off
  // the 60th of a second, never the same twice in a row.
  test::TempFolder folder;
  Replay recorded;
  {
    Log::SetEcho(false);
    Engine engine;
    StorageService::Get().SetFolder(folder.path());
    Random::InitState(5);
    GameScene scene = BuildGameScene(engine);
    HeadlessBackend backend(engine);
    backend.RunFrame();
    scene.level->currentLevel = 12;
    scene.data->settingData.tutorialOn = false;
    Bot bot;
    for (int i = 0; i < 60 * 120 && scene.recorder->finishedRuns() == 0; ++i) {
      bot.Think();
      backend.SetFrameSeconds(MicrosToSeconds(16000 + (i * 7919) % 1400));
      backend.RunFrame();
    }
    ASSERT_TRUE(scene.recorder->lastRun());
    recorded = *scene.recorder->lastRun();
    Log::SetFolder({});
  }
  ASSERT_FALSE(recorded.frameMicros.empty());
  const ReplayRunResult again = Again(*ReplayFromJson(ReplayToJson(recorded), nullptr));
  ASSERT_EQ(again.error, "");
  EXPECT_EQ(again.played.outcome, recorded.outcome);
  EXPECT_EQ(again.played.frames, recorded.frames);
  EXPECT_EQ(again.played.xp, recorded.xp);
  EXPECT_EQ(again.played.frameMicros, recorded.frameMicros);
}

Replay AWin(std::int32_t level, std::uint64_t seed) {
  SimOptions o;
  o.startLevel = level;
  o.seed = seed;
  const Recorded rec = Play(o);
  EXPECT_EQ(rec.replays.size(), 1u);
  EXPECT_TRUE(rec.replays.front().won());
  return rec.replays.front();
}

TEST(Replays, APressOneFrameLaterPlaysAnotherRun) {
  Replay r = AWin(12, 3);
  ASSERT_GE(r.presses.size(), 2u);
  // The first launch from an orbit, a frame late: the ship leaves the planet elsewhere.
  r.presses[1] += 1;
  const ReplayRunResult again = Again(r);
  ASSERT_EQ(again.error, "");
  EXPECT_FALSE(again.played.outcome == r.outcome && again.played.frames == r.frames &&
               again.played.xp == r.xp)
      << again.played.outcome << " in " << again.played.frames;
  // Left in orbit without the presses that came later, the ship would go round for ever: the
  // playback gives up a minute past the recorded end.
  EXPECT_LE(again.played.frames, r.frames + 60 * 60);
}

TEST(Replays, ARevivedRunKeepsItsAnswersAndPlaysThemAgain) {
  // Seed and level where the bot loses once past the first third of the level and watches the
  // video: the revive offer's answer, the video's end and the resume are all recorded.
  for (std::uint64_t seed = 1; seed < 40; ++seed) {
    SimOptions o;
    o.startLevel = 40;
    o.levels = 3;
    o.seed = seed;
    o.bot.revive = Bot::Revive::Accept;
    const Recorded rec = Play(o);
    for (const Replay& r : rec.replays) {
      if (r.events.empty()) continue;
      ASSERT_EQ(r.events.size(), 3u);
      EXPECT_EQ(r.events[0].kind, "revive");
      EXPECT_EQ(r.events[1].kind, "video");
      EXPECT_EQ(r.events[1].outcome, "complete");
      EXPECT_EQ(r.events[2].kind, "resumeAfterAds");
      const ReplayRunResult again = Again(r);
      ASSERT_EQ(again.error, "");
      EXPECT_EQ(again.played.outcome, r.outcome);
      EXPECT_EQ(again.played.frames, r.frames);
      EXPECT_EQ(again.played.events, r.events);
      return;
    }
  }
  FAIL() << "no seed gave a revive";
}

TEST(Replays, TheStoreKeepsTheBestRunAndNeverLosesAnUnreadableOne) {
  const Replay won = AWin(12, 3);
  Replay faster = won;
  faster.seconds = 1.0;  // no run of this level beats it
  std::string foreign = ReplayToJson(won);
  foreign.replace(foreign.find("\"simulation\":"), 14, "\"simulation\":9");
  const struct {
    const char* name;
    std::string stored;
    bool replaced;  // the new win becomes the best
  } cases[] = {
      {"nothing stored", "", true},
      {"a faster run", ReplayToJson(faster), false},
      {"another version's run", foreign, true},
      {"not a replay", R"({"damaged": true})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    if (!c.stored.empty()) SaveStore(folder.path()).Save(BestRunKey(12), c.stored);
    SimOptions o;
    o.startLevel = 12;
    o.seed = 3;
    o.saveDir = folder.path();
    Log::SetEcho(false);
    ASSERT_TRUE(RunSim(o).completed);
    Log::SetFolder({});
    SaveStore store(folder.path());
    const std::optional<Replay> best =
        ReplayFromJson(store.Load(BestRunKey(12)).value_or(""), nullptr);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->seconds, c.replaced ? won.seconds : 1.0);
    const std::optional<Replay> last =
        ReplayFromJson(store.Load(kLastRunKey).value_or(""), nullptr);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->frames, won.frames);
    const std::optional<std::string> kept = store.Load(BestRunKey(12) + ".rejected");
    const bool unreadable = !c.stored.empty() && !ReplayFromJson(c.stored, nullptr);
    EXPECT_EQ(kept.has_value(), unreadable);
    if (kept) {
      EXPECT_EQ(nlohmann::json::parse(*kept), nlohmann::json::parse(c.stored));
    }
  }
}

// A save folder holding `best` as the best run of its level, and the ghost switched on or off.
std::function<void(const std::filesystem::path&)> WithBest(const Replay& best, bool ghostOn) {
  return [best, ghostOn](const std::filesystem::path& dir) {
    SaveStore store(dir);
    SettingData settings;
    settings.tutorialOn = false;
    settings.ghostOn = ghostOn;
    store.Save(BestRunKey(best.level), ReplayToJson(best));
    store.Save("SaveSettingDatakey", ToJsonText(settings));
  };
}

TEST(Ghost, FliesWhereTheRecordedShipFlew) {
  const Replay best = AWin(12, 3);
  ASSERT_GT(best.track.size(), 100u);
  size_t checked = 0;
  std::size_t seen = 0;
  // The same run again beside its own ghost: at every point of the track the ghost is where
  // the ship is.
  const ReplayRunResult again = Again(
      best,
      [&](GameScene& scene) {
        const Replay& now = scene.recorder->current();
        if (now.track.size() == seen) return;
        seen = now.track.size();
        ASSERT_TRUE(scene.ghost->showing()) << "point " << seen - 1;
        EXPECT_NEAR(scene.ghost->position().x, now.track.back().x, 0.006f) << seen - 1;
        EXPECT_NEAR(scene.ghost->position().y, now.track.back().y, 0.006f) << seen - 1;
        checked += 1;
      },
      [&](const std::filesystem::path& dir) {
        for (const auto& [key, text] : best.start) SaveStore(dir).Save(key, text);
        WithBest(best, true)(dir);
      });
  ASSERT_EQ(again.error, "");
  EXPECT_EQ(again.played.frames, best.frames);
  EXPECT_GT(checked, 100u);
}

TEST(Ghost, ChangesNothingOfTheGame) {
  SimOptions o;
  o.startLevel = 12;
  o.levels = 3;
  o.seed = 3;
  const Recorded first = Play(o);
  ASSERT_TRUE(first.sim.completed);
  // Each level's best run in the folder before the same run is played again.
  auto bests = [&](bool ghostOn) {
    return [&first, ghostOn](const std::filesystem::path& dir) {
      for (const Replay& r : first.replays) WithBest(r, ghostOn)(dir);
    };
  };
  std::int64_t shownFrames = 0;
  o.onEnd = [&] {
    if (Scene* scene = Scene::Current()) {
      if (GhostShip* ghost = scene->FindObjectOfType<GhostShip>())
        shownFrames = ghost->shownFrames();
    }
  };
  const Recorded withGhost = Play(o, bests(true));
  EXPECT_GT(shownFrames, 100);
  const Recorded without = Play(o, bests(false));
  EXPECT_EQ(shownFrames, 0);
  EXPECT_EQ(SimReportJson(o.seed, withGhost.sim), SimReportJson(o.seed, first.sim));
  EXPECT_EQ(SimReportJson(o.seed, without.sim), SimReportJson(o.seed, first.sim));
}

}  // namespace
}  // namespace zv
