// The effect objects built from the effect scene data: their layout, the one-shot effects
// finishing before their copies go, the background's parallax, the portal's spin and the
// particle pictures.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/scene_data.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/effects/effect_motion.h"
#include "game/effects/effect_pictures.h"
#include "game/effects/effect_templates.h"
#include "game/effects/galaxy_title_card.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/player/ship_template.h"
#include "platform/headless/headless_backend.h"
#include "tests/game/core/flow_world.h"

namespace zv::test {
namespace {

// Builds the effect objects from scene data and checks them at rest and in motion. The building
// tests look at parents, children and components, which other code reaches by position, and at
// what LinkEffects hands to the player and the level. The later tests run a headless backend at
// this fixed frame time and look at the particles themselves: how long they live, where they go
// and how they follow the camera. The particle pictures are checked pixel by pixel at the end.
constexpr float kFrame = 1.0f / 60.0f;

// Adds up the particles of the object and everything below it. The true includes inactive
// children, so particles on a switched-off child are counted too.
int Alive(GameObject* root) {
  int n = 0;
  for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>(true))
    n += ps->particleCount();
  return n;
}

// The ship and camera come first, because the effects attach themselves to both while they are
// built.
TEST(EffectTemplates, EffectsSitWhereTheManagerExpectsThem) {
  Log::SetEcho(false);
  Engine engine;
  const ShipObjects ship =
      BuildShipAndCamera(engine.scene(), ShippedSceneData<ShipSceneData>(kShipSceneResource));
  const EffectObjects o =
      BuildEffects(engine.scene(), ShippedSceneData<EffectSceneData>(kEffectSceneResource), ship);

  // These four are copied each time they play, so they must be templates and not live objects in
  // the scene.
  for (GameObject* t : {o.characterExplode, o.planetExplode, o.blastOffEffect, o.portalEffect}) {
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate()) << t->name();
    EXPECT_NE(t->GetComponent<ParticleSystem>(), nullptr) << t->name();
  }
  EXPECT_NE(o.portalEffect->GetComponent<EffectSpin>(), nullptr);

  Transform& boost = o.boostModeEffect->gameObject()->transform();
  EXPECT_EQ(boost.parent(), &ship.ship->transform());
  // Both children are fetched by index just below, so the check has to stop the test when there
  // are fewer.
  ASSERT_GE(boost.childCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_NE(boost.GetChild(i)->gameObject()->GetComponent<ParticleSystem>(), nullptr);
  // The boost trail stays silent until the game starts it, whereas the win effect is kept quiet by
  // an inactive object.
  EXPECT_FALSE(o.boostModeEffect->isPlaying());
  EXPECT_FALSE(o.winEffect->gameObject()->activeSelf());
  EXPECT_EQ(o.winEffect2->gameObject()->transform().parent(), &ship.ship->transform());

  Transform& title = o.galaxyTitleEffect->gameObject()->transform();
  EXPECT_EQ(title.parent(), &ship.camera->transform());
  ASSERT_GE(title.childCount(), 1);
  EXPECT_NE(title.GetChild(0)->gameObject()->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_FALSE(o.titleCard->fitted.empty());

  ASSERT_EQ(o.galaxyBackgroundEffect.size(), EffectSceneData::kBackgroundCount);
  for (size_t k = 0; k < o.galaxyBackgroundEffect.size(); ++k) {
    GameObject* bg = o.galaxyBackgroundEffect[k];
    EXPECT_EQ(bg->transform().parent(), &ship.camera->transform()) << k;
    EXPECT_NE(bg->GetComponent<ParallaxDrift>(), nullptr) << k;
    // Exactly one of the backgrounds is active, the one at index 1; the others exist but stay
    // switched off.
    EXPECT_EQ(bg->activeSelf(), k == 1) << "zone 1's background until the game picks one";
  }
  EXPECT_NE(o.bgPlanetsParticle->gameObject()->GetComponent<ParallaxDrift>(), nullptr);
}

TEST(EffectTemplates, LinkTintsTheShipColouredSystemsAndKeepsAGivenBackground) {
  Log::SetEcho(false);
  Engine engine;
  const ShipObjects ship =
      BuildShipAndCamera(engine.scene(), ShippedSceneData<ShipSceneData>(kShipSceneResource));
  const EffectObjects o =
      BuildEffects(engine.scene(), ShippedSceneData<EffectSceneData>(kEffectSceneResource), ship);
  auto* level = engine.scene().CreateObject("Level")->AddComponent<PlayLevelManager>();
  // The player already has colour particles from the ship, so the test measures what linking adds
  // and not a total.
  const size_t before = ship.player->colorParticleList.size();
  ASSERT_FALSE(o.shipColored.empty());

  LinkEffects(ship.player, level, o);
  EXPECT_EQ(ship.player->colorParticleList.size(), before + o.shipColored.size());
  EXPECT_EQ(level->bgPlanetsParticle.get(), o.bgPlanetsParticle);

  // A level generator that already has its background planets keeps them.
  auto* other = engine.scene().CreateObject("Other")->AddComponent<ParticleSystem>();
  level->bgPlanetsParticle = other;
  // Runs without a player, which LinkEffects has to accept, and with a level whose background is
  // already set.
  LinkEffects(nullptr, level, o);
  EXPECT_EQ(level->bgPlanetsParticle.get(), other);
}

// Empties two layer lists directly in the data, which the parser would refuse in a file. The
// objects must still exist, because code that plays them reaches for their particle system.
TEST(EffectTemplates, AnEffectWithoutLayersStillHasASilentRootSystem) {
  Log::SetEcho(false);
  Engine engine;
  EffectSceneData d = ShippedSceneData<EffectSceneData>(kEffectSceneResource);
  d.winEffect.layers.clear();
  d.galaxyTitleEffect.effect.layers.clear();
  // An empty ShipObjects means there is no ship or camera to attach to, and building still has to
  // work.
  const EffectObjects o = BuildEffects(engine.scene(), d, ShipObjects{});
  ASSERT_NE(o.winEffect, nullptr);
  ASSERT_NE(o.galaxyTitleEffect, nullptr);
  EXPECT_NE(o.galaxyTitleEffect->gameObject()
                ->transform()
                .GetChild(0)
                ->gameObject()
                ->GetComponent<MeshRenderer>(),
            nullptr);
  HeadlessBackend backend(engine, kFrame);
  o.winEffect->gameObject()->SetActive(true);
  o.winEffect->Play();
  backend.RunFrames(10);
  // Playing is allowed and simply gives no particles after ten frames.
  EXPECT_EQ(o.winEffect->particleCount(), 0);
}

// ---- one-shot effects end before their copies are removed ----

struct OneShotCase {
  const char* name;
  const char* effect;
  float lifetime;  // seconds the manager keeps the copy
  // A plain function pointer is enough, because the lambdas in the cases capture nothing.
  void (*play)(VisualEffectManager&);
};

void PrintTo(const OneShotCase& c, std::ostream* os) {
  *os << c.name;
}

class OneShotEffect : public ::testing::TestWithParam<OneShotCase> {};

// Plays an effect through the manager, finds the copy it made and follows its particles until just
// before the copy is removed. Particles left at that point would blink out together and not fade.
TEST_P(OneShotEffect, HasFadedOutBeforeItsCopyIsRemoved) {
  FlowWorld w;
  GetParam().play(*w.scene.effects);
  GameObject* copy = nullptr;
  for (const auto& obj : w.engine.scene().objects()) {
    // The copy has the same name as its template, so the template has to be skipped.
    if (obj->name() == GetParam().effect && !obj->isTemplate()) copy = obj.get();
  }
  ASSERT_NE(copy, nullptr);
  // These 3 frames plus the wait below, the lifetime less 5 frames, end 2 frames before the
  // removal.
  w.Frames(3);
  // Shows that the effect did start; otherwise the zero at the end would prove nothing.
  EXPECT_GT(Alive(copy), 0);
  // Two frames before the removal nothing is left that would vanish at once.
  w.Seconds(GetParam().lifetime - 5.0f * kFrame);
  // Must hold before the particles are counted, since the count is only of use while the copy is
  // still in the scene.
  ASSERT_FALSE(copy->isDestroyMarked());
  EXPECT_EQ(Alive(copy), 0);
}

// The lifetimes are the manager's own constants, so shortening one there without shortening the
// effect makes its case fail.
INSTANTIATE_TEST_SUITE_P(
    EffectTemplates, OneShotEffect,
    ::testing::Values(
        OneShotCase{"CharacterExplode", "CharacterExplode", VisualEffectManager::kExplodeLifetime,
                    [](VisualEffectManager& fx) { fx.PlayerExplodeEffect(); }},
        OneShotCase{"PlanetExplode", "PlanetExplode", VisualEffectManager::kExplodeLifetime,
                    [](VisualEffectManager& fx) { fx.PlanetExplodeEffect(); }},
        OneShotCase{"Portal", "PortalEffect", VisualEffectManager::kPortalLifetime,
                    [](VisualEffectManager& fx) { fx.PortalEffect(glm::vec3(0.0f)); }},
        OneShotCase{"BlastOff", "BlastOffEffect", VisualEffectManager::kBlastOffLifetime,
                    [](VisualEffectManager& fx) { fx.BlastOffEffectOn(glm::quat(1, 0, 0, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectTemplates, BlastOffPuffShootsItsExhaustAgainstTheLaunch) {
  FlowWorld w;
  // Launched towards +x: the rotation about +z from up (0, 1, 0) to (1, 0, 0).
  w.scene.effects->BlastOffEffectOn(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
  // A few frames give the exhaust time to leave the starting point.
  w.Frames(6);
  GameObject* copy = nullptr;
  for (const auto& obj : w.engine.scene().objects()) {
    if (obj->name() == "BlastOffEffect" && !obj->isTemplate()) copy = obj.get();
  }
  ASSERT_NE(copy, nullptr);
  Transform* exhaust = copy->transform().Find("Exhaust");
  ASSERT_NE(exhaust, nullptr);
  const glm::vec3 from = copy->transform().position();
  int behind = 0, total = 0;
  for (const Particle& p : exhaust->gameObject()->GetComponent<ParticleSystem>()->particles()) {
    ++total;
    // The launch goes towards +x, so exhaust flying the other way has an x below the copy's own.
    behind += p.position.x < from.x ? 1 : 0;
  }
  // With no particles the last check would pass as 0 equal to 0.
  ASSERT_GT(total, 0);
  EXPECT_EQ(behind, total);
}

// ---- motion ----

class MotionScene : public ::testing::Test {
 protected:
  MotionScene() { Log::SetEcho(false); }
  // Declared before the backend, which refers to it: members are built in this order and destroyed
  // in reverse.
  Engine engine;
  HeadlessBackend backend{engine, kFrame};
};

// Follows the same particles over a steady camera move, then makes the camera jump. The layer is
// set up so that no particle is born or dies while they are measured.
TEST_F(MotionScene, BackgroundParticlesFollowAFractionOfTheCameraAndRestartAfterACut) {
  GameObject* camera = engine.scene().CreateObject("Camera");
  GameObject* bg = engine.scene().CreateObject("Background", &camera->transform());
  auto* ps = bg->AddComponent<ParticleSystem>();
  EffectLayerData layer;
  layer.looping = true;
  layer.duration = 30.0f;
  // One burst of 20 at the start, each living 30 seconds while the test moves for half a second.
  // The particles therefore keep their places in the list and can be compared by index.
  layer.bursts = {{0.0f, 20}};
  layer.lifetime = {30.0f, 30.0f};
  layer.shape = ParticleShapeType::Box;
  layer.box = {4.0f, 4.0f, 0.0f};
  // A sideways drift, at right angles to the camera's move, so the two can be checked apart.
  layer.velocity = {0.3f, 0.0f, 0.0f};
  ConfigureParticleLayer(*ps, layer, EffectPictures{}, true);
  auto* drift = bg->AddComponent<ParallaxDrift>();
  drift->follow = 0.8f;
  backend.RunFrames(2);
  std::vector<glm::vec3> born;
  for (const Particle& p : ps->particles()) born.push_back(p.position);
  ASSERT_EQ(born.size(), 20u);

  const glm::vec3 speed(0.0f, 6.0f, 0.0f);
  const int frames = 30;
  // The camera climbs 0.1 a frame, 3 units in all.
  for (int i = 0; i < frames; ++i) {
    camera->transform().SetPosition(camera->transform().position() + speed * kFrame);
    backend.RunFrame();
  }
  // The carried speed is 0.8 of the camera's 6 units a second, so 4.8.
  EXPECT_NEAR(drift->carried().y, 0.8f * speed.y, 1e-3f);
  EXPECT_NEAR(ps->velocityOverLifetime.xMultiplier, 0.3f, 1e-5f) << "its own drift is kept";
  // Each particle went 0.8 of the camera's way (the first frame's move is seen a frame late)
  // plus its own drift: on screen it falls behind at a fifth of the camera's speed.
  const float cameraMoved = speed.y * kFrame * frames;
  ASSERT_EQ(ps->particleCount(), 20);
  for (size_t i = 0; i < born.size(); ++i) {
    const glm::vec3 moved = ps->particles()[i].position - born[i];
    // The expected climb is 0.8 of 3, so 2.4. The tolerance is one frame's share, 0.08, because
    // the first move is seen a frame late.
    EXPECT_NEAR(moved.y, 0.8f * cameraMoved, 0.8f * speed.y * kFrame + 1e-3f) << i;
    // Own drift only: 0.3 a second over half a second makes 0.15.
    EXPECT_NEAR(moved.x, 0.3f * kFrame * frames, 1e-3f) << i;
  }

  // A level start puts the camera far back: the view is filled again around it.
  camera->transform().SetPosition(glm::vec3(0.0f, -100.0f, 0.0f));
  backend.RunFrame();
  // The camera jumped about 103 units in one frame. Taken as motion, that would carry the
  // particles at thousands of units a second, so a cut must leave no carried speed.
  EXPECT_EQ(drift->carried(), glm::vec3(0.0f));
  ASSERT_GT(ps->particleCount(), 0);
  // The box is 4 high, so new particles lie within 2 of the camera; the extra 0.1 leaves room for
  // movement.
  for (const Particle& p : ps->particles()) EXPECT_NEAR(p.position.y, -100.0f, 2.1f);
}

TEST_F(MotionScene, SpinTurnsInRealTimeUnlessToldOtherwise) {
  GameObject* real = engine.scene().CreateObject("Real");
  GameObject* scaled = engine.scene().CreateObject("Scaled");
  real->AddComponent<EffectSpin>()->degreesPerSecond = 90.0f;
  auto* s = scaled->AddComponent<EffectSpin>();
  s->degreesPerSecond = 90.0f;
  s->realTime = false;
  // A time scale of 0 stops scaled time while real time runs on, which pulls the two spins apart.
  // It is shared state, so it is set back to 1 before the checks.
  Time::SetTimeScale(0.0f);
  backend.RunSeconds(1.0);
  Time::SetTimeScale(1.0f);
  // One frame turns the object by 1.5 degrees, so a tolerance of 2 allows for one frame more or
  // less.
  EXPECT_NEAR(real->transform().localEulerAngles().z, 90.0f, 2.0f);
  EXPECT_NEAR(scaled->transform().localEulerAngles().z, 0.0f, 1e-3f);
}

// ---- pictures ----

class EffectPictureTest : public ::testing::TestWithParam<EffectPicture> {};

TEST_P(EffectPictureTest, HasAShapeOnAClearBackgroundAndIsTheSameEveryTime) {
  const TextureRef a = PaintEffectPicture(GetParam(), 32);
  const TextureRef b = PaintEffectPicture(GetParam(), 32);
  ASSERT_TRUE(a && a->hasPixels());
  // Two paintings must match byte for byte, so a picture may not depend on anything random that
  // differs between calls.
  EXPECT_EQ(a->pixels, b->pixels);
  int opaque = 0, clear = 0;
  // Pixels are four bytes with the alpha last, so starting at 3 and stepping by 4 visits only the
  // alpha values.
  for (size_t i = 3; i < a->pixels.size(); i += 4) {
    opaque += a->pixels[i] > 200 ? 1 : 0;
    clear += a->pixels[i] < 10 ? 1 : 0;
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(clear, 0);
  EXPECT_LT(a->GetPixel(0, 0).a, 0.05f) << "corners are clear, so square particles look round";
}

INSTANTIATE_TEST_SUITE_P(EffectTemplates, EffectPictureTest,
                         ::testing::Values(EffectPicture::Spark, EffectPicture::Shard,
                                           EffectPicture::Ring, EffectPicture::Puff,
                                           EffectPicture::Planet),
                         [](const auto& info) {
                           // The picture's name becomes part of the test name, so it has to be
                           // unique and hold no spaces or punctuation.
                           return std::string(EffectPictureName(info.param));
                         });

// The dot is the one picture left out of the suite above, because painting it gives a null texture
// and there are no pixels to check.
TEST(EffectTemplates, TheDotHasNoPictureOfItsOwn) {
  EXPECT_EQ(PaintEffectPicture(EffectPicture::Dot), nullptr);
}

}  // namespace
}  // namespace zv::test
