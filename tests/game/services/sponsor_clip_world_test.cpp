// The sponsor clip's private world: a level flown by the bot in its own engine, which leaves the
// main game's engine, managers, game stage, random stream and saves as they were.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/random.h"
#include "engine/services/localization.h"
#include "game/player/camera_zoom_controller.h"
#include "game/services/audio_channels.h"
#include "game/services/sponsor_clip_world.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

SponsorClipWorld::Setup SetupFor(const FlowWorld& w, std::int32_t level) {
  SponsorClipWorld::Setup s;
  s.record = *w.scene.player->playerStatus;
  s.level = level;
  s.seed = 42;
  s.language = "de";
  return s;
}

TEST(SponsorClipWorld, FliesALevelWhileTheGameStaysAsItWas) {
  FlowWorld w;
  w.StartLevel(6);
  Utility::gameStage = GameStage::Stop;  // as under the revive offer
  RandomSource before = Random::Source();
  const Ref<cameraZoomController> zoom = cameraZoomController::instance;
  const auto savedLevel = w.store().Load(GameDataManager::SAVELEVELDATAKEY);

  SponsorClipWorld clip(SetupFor(w, 9));
  EXPECT_EQ(Engine::Current(), &w.engine);
  EXPECT_EQ(clip.CurrentLevel(), 9);
  clip.Step(50);  // one second: the bot's first press has the ship on its way
  const glm::vec3 a = clip.ShipPosition();
  clip.Step(50);
  const glm::vec3 b = clip.ShipPosition();
  EXPECT_GT(glm::distance(a, b), 0.1f) << "the ship should move between two clip seconds";
  {
    SponsorClipWorld::Scope inside(clip);
    EXPECT_TRUE(SponsorClipWorld::Inside());
    EXPECT_NE(PlayerManager::instance(), w.scene.player);  // the world's own managers
    EXPECT_EQ(Utility::gameStage, GameStage::Play);
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "de");  // the game's, for its titles
    EXPECT_FALSE(MusicChannelOn());                          // a silent world
  }

  // The game's own world, untouched.
  EXPECT_FALSE(SponsorClipWorld::Inside());
  EXPECT_EQ(Engine::Current(), &w.engine);
  EXPECT_EQ(PlayerManager::instance(), w.scene.player);
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(cameraZoomController::instance.get(), zoom.get());
  EXPECT_EQ(Random::Source().NextU32(), before.NextU32());
  EXPECT_EQ(w.scene.level->currentLevel, 6);
  EXPECT_EQ(w.store().Load(GameDataManager::SAVELEVELDATAKEY), savedLevel);
}

TEST(SponsorClipWorld, TheSameSetupFliesTheSameClip) {
  FlowWorld w;
  w.StartLevel(6);
  glm::vec3 first{0.0f};
  for (int run = 0; run < 2; ++run) {
    SponsorClipWorld clip(SetupFor(w, 7));
    clip.Step(120);
    if (run == 0) {
      first = clip.ShipPosition();
    } else {
      EXPECT_EQ(clip.ShipPosition(), first);
    }
  }
}

}  // namespace
}  // namespace zv
