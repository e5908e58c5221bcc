// The visual-effect manager on the real game scene (built-in effect looks): copies of the effect
// templates where and how long each operation says, the boost trail and win burst switched on
// and back off, the galaxy title with its localised picture, the background chosen by zone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_cache.h"
#include "engine/services/haptics.h"
#include "engine/services/localization.h"
#include "game/effects/galaxy_title_card.h"
#include "game/effects/visual_effect_manager.h"
#include "game/player/player_data.h"
#include "game/player/player_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/game/core/flow_world.h"

namespace zv::test {
namespace {

// The live copies (not the template) of the effect named `name`, still in the scene.
std::vector<GameObject*> Copies(Engine& engine, const std::string& name) {
  std::vector<GameObject*> out;
  for (const auto& o : engine.scene().objects()) {
    // A template carries the same name as its copies, so the name alone would count it too. An
    // object marked for destruction can still be in the scene's list and has to count as gone.
    if (o->name() == name && !o->isTemplate() && !o->isDestroyMarked()) out.push_back(o.get());
  }
  return out;
}

// For unit quaternions the absolute dot product is the cosine of half the angle between the two
// turns, so the 1e-5 tolerance accepts a difference of roughly half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;  // q and -q are the same turn
}

// ---- copies of templates ----

struct TemplateCase {
  const char* name;
  const char* effect;  // the template's (and the copy's) name
  bool atShip;         // false: at the position handed over
  glm::quat rotation;  // the copy's rotation when made
  float lifetime;      // real seconds the copy lives
  // Runs the operation under test. Each lambda drops whichever of pos and q its operation does not
  // take, so one test body can hand the same arguments to every case.
  std::function<void(VisualEffectManager&, const glm::vec3& pos, const glm::quat& q)> play;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.name;
}

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
// A tilt unlike the identity and unlike the half turn, so a copy that wrongly takes or wrongly
// ignores the rotation handed over cannot pass by accident.
const glm::quat kLaunch = glm::angleAxis(glm::radians(-35.0f), glm::vec3(0.0f, 0.0f, 1.0f));
const glm::quat kHalfTurnAboutX = glm::angleAxis(glm::radians(180.0f), glm::vec3(1.0f, 0.0f, 0.0f));

class TemplateEffect : public ::testing::TestWithParam<TemplateCase> {};

// Plays one effect with the game frozen, then follows its copy from creation to removal: place and
// rotation first, then visible particles, then the end of its life checked from both sides.
TEST_P(TemplateEffect, CopyIsMadeWhereItShouldAndRemovedAfterItsRealTime) {
  const TemplateCase& c = GetParam();
  FlowWorld w;
  const glm::vec3 ship(2.0f, 7.5f, 0.0f);
  const glm::vec3 portal(-3.0f, 12.0f, 0.0f);
  // The ship and the portal stand at different points, so the position check can tell which of the
  // two the effect used.
  w.scene.player->transform().SetPosition(ship);
  // The game frozen: removal counts real time, and the one-shot effects run in real time too.
  Time::SetTimeScale(0.0f);

  c.play(*w.scene.effects, portal, kLaunch);
  std::vector<GameObject*> made = Copies(w.engine, c.effect);
  // Must be an assertion that ends the test, because front() on an empty vector is undefined.
  ASSERT_EQ(made.size(), 1u);
  GameObject* copy = made.front();
  EXPECT_EQ(copy->transform().position(), c.atShip ? ship : portal);
  EXPECT_TRUE(SameRotation(copy->transform().rotation(), c.rotation));
  auto* particles = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->isPlaying());

  w.Frames(2);
  int alive = 0;
  // Particles are summed over the copy and its children, since an effect may show itself through a
  // child system while its root emits nothing.
  for (ParticleSystem* ps : copy->GetComponentsInChildren<ParticleSystem>())
    alive += ps->particleCount();
  EXPECT_GT(alive, 0) << "the copy shows something while the game is paused";

  // The end is bracketed by 0.1 s on each side: still there just before the lifetime, gone just
  // after it. The two frames already run eat into the first margin, so they must stay well under
  // 0.1 s together.
  w.Seconds(c.lifetime - 0.1f);
  EXPECT_EQ(Copies(w.engine, c.effect).size(), 1u);
  w.Seconds(0.2f);
  // The scene is searched by name again rather than through the pointer taken earlier, which must
  // not be followed once the copy has been destroyed.
  EXPECT_TRUE(Copies(w.engine, c.effect).empty());
}

// The last argument turns each case's name into part of the test's name, so those names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    VisualEffects, TemplateEffect,
    ::testing::Values(TemplateCase{"PlayerExplode", "CharacterExplode", true, kIdentity,
                                   VisualEffectManager::kExplodeLifetime,
                                   [](VisualEffectManager& fx, const glm::vec3&, const glm::quat&) {
                                     fx.PlayerExplodeEffect();
                                   }},
                      TemplateCase{"PlanetExplode", "PlanetExplode", true, kIdentity,
                                   VisualEffectManager::kExplodeLifetime,
                                   [](VisualEffectManager& fx, const glm::vec3&, const glm::quat&) {
                                     fx.PlanetExplodeEffect();
                                   }},
                      TemplateCase{"Portal", "PortalEffect", false, kHalfTurnAboutX,
                                   VisualEffectManager::kPortalLifetime,
                                   [](VisualEffectManager& fx, const glm::vec3& pos,
                                      const glm::quat&) { fx.PortalEffect(pos); }},
                      TemplateCase{"BlastOff", "BlastOffEffect", true, kLaunch,
                                   VisualEffectManager::kBlastOffLifetime,
                                   [](VisualEffectManager& fx, const glm::vec3&,
                                      const glm::quat& q) { fx.BlastOffEffectOn(q); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisualEffects, PortalPlaysItsSoundAndAMediumImpactOnlyWhereHapticsAreSupported) {
  FlowWorld w;
  Haptics& haptics = Haptics::Get();
  w.scene.effects->PortalEffect(glm::vec3(0.0f));
  EXPECT_EQ(w.scene.sound->playCount(SfxType::Portal), 1);
  // The sound plays even without an output for haptics, but the impact must not be counted as
  // delivered.
  EXPECT_EQ(haptics.delivered(HapticImpact::Medium), 0);  // no device to feel it

  int felt = 0;
  // Adds up medium impacts only, so an impact of another kind would leave felt at 0. The value 1
  // further down also shows that the first, undelivered impact is not made up for later.
  haptics.SetOutput([&](HapticImpact kind) { felt += kind == HapticImpact::Medium ? 1 : 0; });
  w.scene.effects->PortalEffect(glm::vec3(0.0f));
  EXPECT_EQ(w.scene.sound->playCount(SfxType::Portal), 2);
  EXPECT_EQ(felt, 1);
}

TEST(VisualEffects, ShipColouredEffectsTakeTheChosenColourIntoTheirCopies) {
  FlowWorld w;
  const glm::vec4 red = PlayerManager::PlayerColor(static_cast<std::int32_t>(PlayerColorType::Red));
  // The colour is chosen before the effect is played, and the check is made on the copy, because
  // that is what the player gets to see.
  w.scene.player->SetPlayerColor(static_cast<std::int32_t>(PlayerColorType::Red));
  w.scene.effects->BlastOffEffectOn(kIdentity);
  std::vector<GameObject*> made = Copies(w.engine, "BlastOffEffect");
  ASSERT_EQ(made.size(), 1u);
  const MinMaxColor start = made.front()->GetComponent<ParticleSystem>()->main.startColor;
  // Only red, green and blue are compared, which leaves each effect free to have its own alpha.
  EXPECT_EQ(glm::vec3(start.min), glm::vec3(red));
  // A random range could mix in a second colour, so the start colour has to be a single one.
  EXPECT_FALSE(start.random);
  // The boost trail on the ship follows the colour as well.
  ParticleSystem* trail = w.scene.effects->boostModeEffect->gameObject()
                              ->transform()
                              .GetChild(0)
                              ->gameObject()
                              ->GetComponent<ParticleSystem>();
  EXPECT_EQ(glm::vec3(trail->main.startColor.min), glm::vec3(red));
}

// ---- boost trail and win burst ----

struct BoostCase {
  // Seconds one hop takes.
  float singleBoostTime;
  // Written straight into the player's status; the expected duration multiplies by what Power()
  // gives back for it.
  std::int32_t power;
};

void PrintTo(const BoostCase& c, std::ostream* os) {
  *os << "hop " << c.singleBoostTime << " s, power " << c.power;
}

class BoostTrail : public ::testing::TestWithParam<BoostCase> {};

// Switching the trail on must retime two children only and switching it off must silence the whole
// effect. The durations come from the player's hop time and power at the moment of the call, so
// both are set before BoostModeEffectOn.
TEST_P(BoostTrail, OnSetsChildrenZeroAndOneToTwiceTheHopTimesPowerAndOffStopsIt) {
  FlowWorld w;
  PlayerManager& player = *w.scene.player;
  ParticleSystem* boost = w.scene.effects->boostModeEffect.get();
  ASSERT_NE(boost, nullptr);
  Transform& t = boost->gameObject()->transform();
  ASSERT_GE(t.childCount(), 2);
  // Remembered so that the root's own duration can be shown to stay as it was while its children
  // change.
  const float rootDuration = boost->main.duration;
  player.playerStatus->power = GetParam().power;
  player.singleBoostTime = GetParam().singleBoostTime;
  EXPECT_FALSE(boost->isPlaying());

  w.scene.effects->BoostModeEffectOn();
  // Goes through Power() rather than the case's raw number, so the expectation follows whatever
  // that accessor returns. When it returns 3, hops of 0.22 s give 2 * 0.22 * 3 = 1.32 s.
  const float expected =
      2.0f * GetParam().singleBoostTime * static_cast<float>(player.playerStatus->Power());
  for (int i = 0; i < 2; ++i) {
    auto* child = t.GetChild(i)->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(child->main.duration, expected) << "child " << i;
    EXPECT_TRUE(child->isEmitting()) << "child " << i;
  }
  EXPECT_FLOAT_EQ(boost->main.duration, rootDuration);
  EXPECT_TRUE(w.scene.effects->boostEffectOn());
  w.Frames(3);
  EXPECT_GT(t.GetChild(0)->gameObject()->GetComponent<ParticleSystem>()->particleCount(), 0);

  w.scene.effects->BoostModeEffectOff();
  EXPECT_FALSE(w.scene.effects->boostEffectOn());
  // Off has to reach the root and all its systems, not just the two children that On retimed. Only
  // isEmitting is asked at this point, because particles already born may still be in the air.
  for (ParticleSystem* ps : boost->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    EXPECT_FALSE(ps->isEmitting()) << ps->gameObject()->name();
  }
  w.Seconds(1.0f);  // what was emitted lives out its lifetime, then nothing is left
  // isStopped is the stricter state: no emission and no particle left, which is why it is asked
  // only after the wait.
  for (ParticleSystem* ps : boost->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    EXPECT_TRUE(ps->isStopped()) << ps->gameObject()->name();
  }
}

// With Power() equal to the stored number these trails last 0.6, 1.32, 2.64 and 6.6 s. Even the
// shortest is far longer than the three frames run before Off, so it is Off that ends the emission
// and not the duration running out.
INSTANTIATE_TEST_SUITE_P(VisualEffects, BoostTrail,
                         ::testing::Values(BoostCase{0.3f, 1}, BoostCase{0.22f, 3},
                                           BoostCase{0.22f, 6}, BoostCase{0.15f, 22}));

// Nothing calls BoostModeEffectOff here. The trail lasts 2 * 0.2 * 2 = 0.8 s, so it must still
// emit after 0.6 s and have ended after 1.0 s, which also shows that the children do not loop.
TEST(VisualEffects, BoostTrailStopsEmittingByItselfOnceItsDurationHasRun) {
  FlowWorld w;
  w.scene.player->playerStatus->power = 2;
  w.scene.player->singleBoostTime = 0.2f;  // 0.8 s of trail
  w.scene.effects->BoostModeEffectOn();
  Transform& t = w.scene.effects->boostModeEffect->gameObject()->transform();
  w.Seconds(0.6f);
  EXPECT_TRUE(t.GetChild(0)->gameObject()->GetComponent<ParticleSystem>()->isEmitting());
  w.Seconds(0.4f);
  EXPECT_FALSE(t.GetChild(0)->gameObject()->GetComponent<ParticleSystem>()->isEmitting());
  EXPECT_FALSE(t.GetChild(1)->gameObject()->GetComponent<ParticleSystem>()->isEmitting());
}

TEST(VisualEffects, WinEffectOnShowsBothBurstsAndOffPutsThemBack) {
  FlowWorld w;
  VisualEffectManager& fx = *w.scene.effects;
  // The object is switched as a whole, so its active flag is checked beside the emission of each
  // burst.
  GameObject* win = fx.winEffect->gameObject();
  EXPECT_FALSE(win->activeSelf());
  // The second round fails if Off leaves anything behind that keeps the bursts from starting
  // again.
  for (int round = 0; round < 2; ++round) {  // a second zone pass plays it again
    fx.WinEffectOn();
    EXPECT_TRUE(win->activeSelf());
    EXPECT_TRUE(fx.winEffect->isEmitting());
    EXPECT_TRUE(fx.winEffect2->isEmitting());
    Time::SetTimeScale(0.0f);  // the zone-pass burst plays while the next level waits
    w.Frames(10);
    EXPECT_GT(fx.winEffect->particleCount(), 0);
    EXPECT_GT(fx.winEffect2->particleCount(), 0);
    // Time runs normally again before Off, so the second round starts under the same conditions as
    // the first.
    Time::SetTimeScale(1.0f);

    fx.WinEffectOff();
    EXPECT_FALSE(win->activeSelf());
    EXPECT_FALSE(fx.winEffect->isEmitting());
    EXPECT_FALSE(fx.winEffect2->isEmitting());
    // The manager's own flag has to agree with the state of the objects.
    EXPECT_FALSE(fx.winEffectOn());
  }
}

// ---- galaxy title ----

class GalaxyTitle : public ::testing::Test {
 protected:
  // Localization is shared by all tests, so the machine's languages and an earlier test's choice
  // are cleared away; otherwise the expected paths under en would not hold. The world w is a
  // member and already exists when this runs.
  void SetUp() override {
    Localization::Get().SetEnvironmentLanguages({});
    Localization::Get().SetLanguage("en");
  }
  // A stand-in title picture 200 x 50, opaque on its left half only.
  static TextureRef Picture(const std::string& name) {
    auto t = Texture::Solid(name, 200, 50, glm::vec4(1.0f));
    for (int y = 0; y < 50; ++y) {
      // Pixels take four bytes with alpha last: pixel x = 100, y = 1 has its alpha at (1 * 200 +
      // 100) * 4 + 3 = 1203. The colour stays white, so only opacity separates the halves.
      for (int x = 100; x < 200; ++x)
        t->pixels[(static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4 + 3] = 0;
    }
    return t;
  }
  // The picture is drawn by child 0 of the title effect, so the order of the children matters.
  MeshRenderer* Quad() {
    return w.scene.effects->galaxyTitleEffect->gameObject()
        ->transform()
        .GetChild(0)
        ->gameObject()
        ->GetComponent<MeshRenderer>();
  }
  // The effect's own system comes first in this list and the others follow, which the tests use by
  // starting their loops at 1.
  std::vector<ParticleSystem*> Systems() {
    return w.scene.effects->galaxyTitleEffect->gameObject()
        ->GetComponentsInChildren<ParticleSystem>(true);
  }

  FlowWorld w;
};

TEST_F(GalaxyTitle, PutsTheLocalisedPictureOnChildZeroAndOnEveryShapeButTheFirst) {
  const TextureRef picture = Picture("title3");
  // Placed in the cache under the exact path the manager will build, so the lookup returns this
  // very texture and the checks can compare identity.
  SpriteCache::Current().Insert("Sprites/Title/en/Galaxy3", picture);
  VisualEffectManager& fx = *w.scene.effects;
  ASSERT_TRUE(fx.canPlayGalaxyTitleEffect);  // open when the game starts

  fx.PlayGalaxyTitleEffect(3);
  EXPECT_EQ(fx.lastTitlePath(), "Sprites/Title/en/Galaxy3");
  ASSERT_NE(Quad(), nullptr);
  EXPECT_EQ(Quad()->material().mainTexture().texture, picture);
  const std::vector<ParticleSystem*> systems = Systems();
  ASSERT_GE(systems.size(), 2u);
  EXPECT_EQ(systems[0], fx.galaxyTitleEffect.get());
  // The root keeps no picture on its shape; only the systems after it are fitted to the lettering.
  EXPECT_EQ(systems[0]->shape.texture, nullptr);
  for (size_t i = 1; i < systems.size(); ++i) {
    EXPECT_EQ(systems[i]->shape.texture, picture) << systems[i]->gameObject()->name();
  }
  EXPECT_TRUE(fx.galaxyTitleEffect->isPlaying());
  EXPECT_FALSE(fx.canPlayGalaxyTitleEffect);

  // Closed gate: a level start or a resume shows nothing new.
  SpriteCache::Current().Insert("Sprites/Title/en/Galaxy5", Picture("title5"));
  // The picture for galaxy 5 is in the cache, so the closed gate is the only reason for the old
  // title to stay.
  fx.PlayGalaxyTitleEffect(5);
  EXPECT_EQ(Quad()->material().mainTexture().texture, picture);
  EXPECT_EQ(fx.lastGalaxyTitle(), 3);
}

TEST_F(GalaxyTitle, PicturePathFollowsTheLanguage) {
  SpriteCache::Current().Insert("Sprites/Title/de/Galaxy2", Picture("de2"));
  Localization::Get().SetLanguage("de");
  w.scene.effects->PlayGalaxyTitleEffect(2);
  EXPECT_EQ(w.scene.effects->lastTitlePath(), "Sprites/Title/de/Galaxy2");
  // The texture's own name is compared, which differs from its cache path and so proves that the
  // German picture arrived.
  EXPECT_EQ(Quad()->material().mainTexture().texture->name, "de2");
}

TEST_F(GalaxyTitle, AMissingPictureIsLoggedAndShowsNoOtherGalaxysName) {
  VisualEffectManager& fx = *w.scene.effects;
  SpriteCache::Current().Insert("Sprites/Title/en/Galaxy1", Picture("title1"));
  // A real title is shown first, so there is an old picture that could wrongly be left on the card
  // when the next one is missing.
  fx.PlayGalaxyTitleEffect(1);
  w.Seconds(3.0f);
  // Playing a title closes the gate, so it is opened by hand; otherwise the second call would
  // return early and prove nothing.
  fx.canPlayGalaxyTitleEffect = true;  // a sky change
  Log::ClearRecent();
  fx.PlayGalaxyTitleEffect(77);
  EXPECT_TRUE(Log::Contains("Galaxy title: no picture at Sprites/Title/en/Galaxy77"));
  EXPECT_EQ(Quad()->material().mainTexture().texture, nullptr);
  for (size_t i = 1; i < Systems().size(); ++i) EXPECT_EQ(Systems()[i]->shape.texture, nullptr);
  // A missing picture uses up the gate just as a shown title does.
  EXPECT_FALSE(fx.canPlayGalaxyTitleEffect);
  w.Frames(30);
  EXPECT_FALSE(Quad()->enabled());
  // A shape without a picture could emit over its full area, so the fitted systems must stay
  // silent, not merely lose their texture.
  for (const Ref<ParticleSystem>& fitted : w.scene.effectObjects.titleCard->fitted) {
    EXPECT_EQ(fitted->particleCount(), 0) << "no plain rectangle of sparkles";
  }
}

TEST_F(GalaxyTitle, PictureShowsAtItsAspectWhileTheEffectPlaysEvenWithTheGamePaused) {
  SpriteCache::Current().Insert("Sprites/Title/en/Galaxy0", Picture("title0"));
  GalaxyTitleCard& card = *w.scene.effectObjects.titleCard;
  Time::SetTimeScale(0.0f);
  w.scene.effects->PlayGalaxyTitleEffect(0);
  w.Seconds(1.0f);
  MeshRenderer* quad = Quad();
  EXPECT_TRUE(quad->enabled());
  EXPECT_GT(quad->material().color().a, 0.9f);
  EXPECT_FLOAT_EQ(quad->size.y, card.height);
  // The height is fixed by the card and the width follows from the picture: 200 / 50 = 4 times the
  // height.
  EXPECT_FLOAT_EQ(quad->size.x, card.height * 4.0f);  // the picture is 4:1
  // The sparkles are born on the opaque (left) half of the picture only.
  int sparks = 0;
  for (const Ref<ParticleSystem>& fitted : card.fitted) {
    const glm::vec3 centre = fitted->gameObject()->transform().position();
    for (const Particle& p : fitted->particles()) {
      ++sparks;
      // The opaque half ends at the centre, and the extra 0.5 leaves room for a spark to drift
      // after its birth.
      EXPECT_LT(p.position.x, centre.x + 0.5f) << fitted->gameObject()->name();
    }
  }
  // Without this check the loop over the particles would pass when there are none.
  EXPECT_GT(sparks, 0);
  // One second has already played, so waiting a whole duration more ends well past the effect's
  // end.
  w.Seconds(w.scene.effects->galaxyTitleEffect->main.duration);
  EXPECT_FALSE(quad->enabled());
}

TEST_F(GalaxyTitle, ReducedMotionFadesTheTitleSlowlyAndSendsNothingFlying) {
  SpriteCache::Current().Insert("Sprites/Title/en/Galaxy0", Picture("title0"));
  GalaxyTitleCard& card = *w.scene.effectObjects.titleCard;
  // The checks below need a moment when the normal fade is over and the calm one is not; with
  // equal fades there would be none.
  ASSERT_GT(card.calmFade, card.fadeIn);
  w.scene.data->settingData.reducedMotionOn = true;
  w.scene.effects->PlayGalaxyTitleEffect(0);
  // Where the normal card is already whole, the calm one is still coming in.
  w.Seconds(card.fadeIn + 0.05f);
  const float alpha = Quad()->material().color().a;
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 0.9f);
  // Counted from the start this is longer than the whole calm fade, so the title must be fully in.
  w.Seconds(card.calmFade);
  EXPECT_GT(Quad()->material().color().a, 0.99f);
  for (const Ref<ParticleSystem>& fitted : card.fitted) {
    EXPECT_EQ(fitted->particleCount(), 0) << fitted->gameObject()->name();
  }
  // The calm fade is a straight ramp. No cap at 1 is written here, so the line expects calmFade to
  // be at least 0.2 s, while the normal fade may already be complete and is capped.
  EXPECT_FLOAT_EQ(card.AlphaAt(0.2f, 2.8f, true), 0.2f / card.calmFade);
  EXPECT_FLOAT_EQ(card.AlphaAt(0.2f, 2.8f, false), std::min(1.0f, 0.2f / card.fadeIn));
}

TEST_F(GalaxyTitle, ATranslationCannotReachOutsideTheAssets) {
  TempFolder folder;
  // The term TitleTexture supplies the front part of the picture's path and the galaxy's number is
  // added to it, so this translation yields ../../outside/Galaxy1.
  WriteFile(folder / "Localization" / "terms.csv", "Key,en\nTitleTexture,../../outside/Galaxy\n");
  Localization::Get().LoadFrom(folder.path());
  Log::ClearRecent();
  w.scene.effects->PlayGalaxyTitleEffect(1);
  EXPECT_EQ(w.scene.effects->lastTitlePath(), "../../outside/Galaxy1");
  EXPECT_TRUE(Log::Contains("Galaxy title: no picture at ../../outside/Galaxy1"));
  // The path is built and remembered as translated, yet no texture may end up on the card.
  EXPECT_EQ(Quad()->material().mainTexture().texture, nullptr);
}

TEST_F(GalaxyTitle, EveryLanguageHasAShippedPictureForTheFirstGalaxy) {
  for (const std::string& language : Localization::Get().AvailableLanguages()) {
    Localization::Get().SetLanguage(language);
    const std::string path = VisualEffectManager::TitlePicturePath(0);
    const TextureRef picture = SpriteCache::Current().LoadTexture(path);
    // Ends the test at the first language without a picture, because the next line reads through
    // the pointer.
    ASSERT_TRUE(picture) << path;
    EXPECT_TRUE(picture->hasPixels()) << path;
  }
}

// ---- background by zone ----

struct ZoneCase {
  // The zone is level / 5 + 1 and the entry is the zone modulo 7. Level 29 gives zone 6 and entry
  // 6; level 30 gives zone 7, which wraps to entry 0.
  std::int32_t level;
  std::int32_t zone;
  int shown;  // entry of galaxyBackgroundEffect switched on
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class ZoneBackground : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneBackground, ExactlyTheZonesEntryIsOn) {
  FlowWorld w;
  VisualEffectManager& fx = *w.scene.effects;
  // The expected entries depend on the list having seven backgrounds; another count would move
  // every wrap.
  ASSERT_EQ(fx.galaxyBackgroundEffect.size(), 7u);
  w.scene.level->currentLevel = GetParam().level;
  fx.ChangeGalaxyBGEffect();
  EXPECT_EQ(w.scene.level->zone, GetParam().zone);  // reading the zone refreshes it
  for (size_t k = 0; k < fx.galaxyBackgroundEffect.size(); ++k) {
    EXPECT_EQ(fx.galaxyBackgroundEffect[k]->activeSelf(), static_cast<int>(k) == GetParam().shown)
        << "entry " << k;
  }
  w.Frames(2);
  // With only two frames run, a background that built up its particles slowly from nothing would
  // look empty here.
  GameObject* shown = fx.galaxyBackgroundEffect[static_cast<size_t>(GetParam().shown)].get();
  int alive = 0;
  for (ParticleSystem* ps : shown->GetComponentsInChildren<ParticleSystem>()) {
    alive += ps->particleCount();
  }
  EXPECT_GT(alive, 0) << "a background fills the view as soon as it is switched on";
}

// For level -10 the division gives zone -1. The plain remainder in C++ would be -1 as well, no
// valid index, so the expected entry 6 asks for a remainder brought back into 0 to 6.
INSTANTIATE_TEST_SUITE_P(
    VisualEffects, ZoneBackground,
    ::testing::Values(ZoneCase{0, 1, 1}, ZoneCase{4, 1, 1}, ZoneCase{5, 2, 2}, ZoneCase{29, 6, 6},
                      ZoneCase{30, 7, 0}, ZoneCase{35, 8, 1}, ZoneCase{65, 14, 0},
                      // A level read from a damaged save: one background still shows.
                      ZoneCase{-10, -1, 6}),
    [](const auto& info) {
      // A minus sign is not allowed in a test name, so level -10 becomes LevelMinus10.
      const std::int32_t l = info.param.level;
      return (l < 0 ? "LevelMinus" + std::to_string(-l) : "Level" + std::to_string(l));
    });

TEST(VisualEffects, TheMainMenusPlayShowsTheBackgroundOfTheSavedLevelsZone) {
  FlowWorld w;
  w.Seconds(0.5f);
  // 31 / 5 + 1 is zone 7, which wraps to entry 0, so the result cannot be confused with the
  // background of zone 1.
  w.scene.level->currentLevel = 31;  // zone 7
  w.scene.data->settingData.tutorialOn = false;
  w.scene.menu->OnClickPlayButton();
  const auto& list = w.scene.effects->galaxyBackgroundEffect;
  EXPECT_TRUE(list[0]->activeSelf());
  for (size_t k = 1; k < list.size(); ++k) EXPECT_FALSE(list[k]->activeSelf()) << k;
}

}  // namespace
}  // namespace zv::test
