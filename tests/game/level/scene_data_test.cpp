// The level's scene data (assets/data/level.json) and the templates built from it.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/resources.h"
#include "game/level/level_fixture.h"
#include "game/level/level_scene_data.h"
#include "game/level/planet_assesory.h"
#include "game/level/reward_zone.h"

namespace zv::test {
namespace {

TEST(LevelSceneData, TheShippedFileHoldsTheBuiltInValues) {
  // This test builds no LevelScene, which would otherwise turn the echo off.
  Log::SetEcho(false);
  const std::optional<std::string> text = Resources::Shared().LoadText("data/level");
  ASSERT_TRUE(text);
  // Parse into zeroed values, so a key missing from the file shows up as a difference.
  LevelSceneData fromFile;
  for (PlanetTemplateData* p : {&fromFile.planets[0], &fromFile.planets[1],
                                &fromFile.planets[2], &fromFile.powerUp,
                                &fromFile.endingArea.planet}) {
    *p = PlanetTemplateData{0.0f, 0.0f, 0.0f, 0.0f, 0, glm::vec4(0.0f)};
  }
  // These two are zeroed for the same reason as the planets above: a default left in place would
  // hide a missing key.
  fromFile.endingArea.startPosition = glm::vec3(0.0f);
  fromFile.generator.baseMaxMinY = glm::vec2(0.0f);
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseLevelSceneData(*text, fromFile, &problems));
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  const LevelSceneData d = LevelSceneData::Defaults();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(fromFile.planets[i].fieldRadius, d.planets[i].fieldRadius) << i;
    EXPECT_FLOAT_EQ(fromFile.planets[i].bodyRadius, d.planets[i].bodyRadius) << i;
    EXPECT_FLOAT_EQ(fromFile.planets[i].spinSpeed, d.planets[i].spinSpeed) << i;
    EXPECT_FLOAT_EQ(fromFile.planets[i].gravity, d.planets[i].gravity) << i;
  }
  EXPECT_FLOAT_EQ(fromFile.powerUp.fieldRadius, d.powerUp.fieldRadius);
  EXPECT_FLOAT_EQ(fromFile.powerUp.bodyRadius, d.powerUp.bodyRadius);
  EXPECT_FLOAT_EQ(fromFile.powerUp.spinSpeed, d.powerUp.spinSpeed);
  EXPECT_FLOAT_EQ(fromFile.powerUp.gravity, d.powerUp.gravity);
  EXPECT_FLOAT_EQ(fromFile.endingArea.planet.gravity, d.endingArea.planet.gravity);
  EXPECT_FLOAT_EQ(fromFile.endingArea.planet.fieldRadius, d.endingArea.planet.fieldRadius);
  EXPECT_EQ(fromFile.endingArea.startPosition, d.endingArea.startPosition);
  EXPECT_EQ(fromFile.generator.baseMaxMinY, d.generator.baseMaxMinY);
  // Stops the test on a difference in length, because the loop below indexes both lists by the
  // length of the defaults.
  ASSERT_EQ(fromFile.rewardZones.size(), d.rewardZones.size());
  for (size_t i = 0; i < d.rewardZones.size(); ++i) {
    EXPECT_EQ(fromFile.rewardZones[i].points, d.rewardZones[i].points) << i;
    EXPECT_EQ(fromFile.rewardZones[i].spots, d.rewardZones[i].spots) << i;
  }
  // The values cannot tell the file from the built-in defaults, since the test has just shown them
  // equal; the source name can.
  EXPECT_EQ(LoadLevelSceneData().source, "data/level");
}

struct BadValueCase {
  const char* name;
  const char* json;
  const char* problem;  // a piece of the problem line
};

// A bad value is not a failed parse: the parser still returns true, keeps the default for that
// value and adds a line to the problem list. Each case breaks one thing in otherwise valid JSON.
class LevelSceneDataBadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(LevelSceneDataBadValue, KeepsTheDefaultAndNamesTheValue) {
  LevelSceneData d = LevelSceneData::Defaults();
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseLevelSceneData(GetParam().json, d, &problems));
  // Ends the test here if nothing was reported, since the next check reads the first entry. The
  // expected text therefore has to be in the first problem, not in a later one.
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
  const LevelSceneData defaults = LevelSceneData::Defaults();
  // These four come from the sections the cases touch. They are compared in each case, so a bad
  // value in one section must not disturb the others either.
  EXPECT_FLOAT_EQ(d.planets[1].fieldRadius, defaults.planets[1].fieldRadius);
  EXPECT_FLOAT_EQ(d.powerUp.fieldRadius, defaults.powerUp.fieldRadius);
  EXPECT_FLOAT_EQ(d.meteor.speedMin, defaults.meteor.speedMin);
  EXPECT_EQ(d.rewardZones.size(), defaults.rewardZones.size());
}

// Some cases are wrong only in relation to another value: a body radius of 9 is checked against
// the field radius that planet already has, and a lowest speed of 90 against a highest of 40. The
// empty objects in the planet list keep its length at three, so the body radius is the one thing
// wrong there.
INSTANTIATE_TEST_SUITE_P(
    Values, LevelSceneDataBadValue,
    ::testing::Values(
        BadValueCase{"WrongType", R"({"powerUp": {"fieldRadius": "big"}})", "powerUp.fieldRadius"},
        BadValueCase{"OutOfRange", R"({"powerUp": {"fieldRadius": -1}})", "out of range"},
        BadValueCase{"BodyBiggerThanField",
                     R"({"planets": [{}, {"bodyRadius": 9}, {}]})", "planets[1].bodyRadius"},
        BadValueCase{"ShortPlanetList", R"({"planets": [{}]})", "3 planet templates"},
        BadValueCase{"SwappedMeteorSpeeds", R"({"meteor": {"speedMin": 90, "speedMax": 40}})",
                     "meteor.speedMin"},
        BadValueCase{"ZoneWithoutPoints", R"({"rewardZones": [{"points": [], "spots": []}]})",
                     "rewardZones[0]"},
        BadValueCase{"SectionNotAnObject", R"({"meteor": 3})", "meteor: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the parse itself fails and returns false. The list "[1, 2]" is valid JSON but still
// refused, because the top level must be an object.
TEST(LevelSceneData, TextThatIsNotAnObjectChangesNothing) {
  for (const char* text : {"", "{", "[1, 2]", "not json"}) {
    LevelSceneData d = LevelSceneData::Defaults();
    // A value set by hand shows both kinds of damage: a parser that cleared the struct and one
    // that reset it to the defaults would each lose the 0.77.
    d.diamondRadius = 0.77f;
    EXPECT_FALSE(ParseLevelSceneData(text, d)) << text;
    EXPECT_FLOAT_EQ(d.diamondRadius, 0.77f) << text;
  }
}

TEST(LevelSceneData, GoodValuesReachTheTemplatesAndTheGenerator) {
  LevelSceneData d = LevelSceneData::Defaults();
  // The keys given replace what d holds and the rest keep their defaults, so the two empty objects
  // leave the second and third planets as they were.
  ASSERT_TRUE(ParseLevelSceneData(
      R"({"planets": [{"fieldRadius": 1.7, "spinSpeed": 0.8, "gravity": 2.5}, {}, {}],
          "generator": {"excludeAngle": 12, "baseMaxMinY": [0.6, 0.9]}})",
      d));
  // Builds the scene from the parsed data in place of the shipped tables, so the values pass
  // through both the template building and the hand-over to the level manager.
  LevelScene s(d);
  const Planet* p = s.templates.planets[0]->GetComponent<Planet>();
  EXPECT_FLOAT_EQ(p->TriggerRadius(), 1.7f);
  EXPECT_FLOAT_EQ(p->fixedSpinSpeed, 0.8f);
  EXPECT_FLOAT_EQ(p->fixedGravity, 2.5f);
  EXPECT_FLOAT_EQ(s.level->excludeAngle, 12.0f);
  EXPECT_EQ(s.level->baseMaxMinY, glm::vec2(0.6f, 0.9f));
}

// ---- templates ---------------------------------------------------------------------------------

TEST(LevelTemplates, CarryTheTagsAndChildrenTheShipRelieson) {
  LevelScene s;
  const LevelTemplates& t = s.templates;
  for (GameObject* planet : t.planets) {
    ASSERT_NE(planet, nullptr);
    EXPECT_TRUE(planet->isTemplate());
    EXPECT_EQ(planet->tag(), "Planet");
    // The order of children is part of the contract: the field comes first and is read by index,
    // while the body is found by name. A new child put in front would break the readers of child
    // 0.
    EXPECT_EQ(planet->transform().GetChild(0)->gameObject()->tag(), "GravityCollider");
    EXPECT_EQ(planet->transform().Find(Planet::kBodyName)->gameObject()->tag(), "Planet");
  }
  EXPECT_EQ(t.powerUp->tag(), "PowerUp");
  EXPECT_EQ(t.powerUp->transform().GetChild(0)->gameObject()->tag(), "GravityCollider");
  // The charging effect is likewise expected by position, straight after the gravity field.
  EXPECT_EQ(t.powerUp->transform().GetChild(1)->gameObject()->name(), Planet::kChargingEffectName);
  EXPECT_EQ(t.powerUp->transform().Find(Planet::kBodyName)->gameObject()->tag(), "PowerUp");
  EXPECT_EQ(t.powerUp->GetComponent<Planet>()->_gravity, s.templates.data.powerUp.gravity);

  EXPECT_EQ(t.meteor->transform().Find(PlanetAssesory::kMeteorName)->gameObject()->tag(),
            "PlanetMeteor");
  EXPECT_EQ(t.meteor->GetComponent<PlanetAssesory>()->assesoryType, AssesoryType::MovingMeteror);
  EXPECT_EQ(t.lightningMeteor->GetComponent<PlanetAssesory>()->assesoryType,
            AssesoryType::LightningMeteror);
  EXPECT_EQ(t.diamond->tag(), "Coin");
  EXPECT_EQ(t.energy->tag(), "Energy");
  EXPECT_EQ(t.infoItem->tag(), "Info");
  EXPECT_EQ(t.portal->tag(), "Portal");
  EXPECT_EQ(t.bouncyPlanet->transform().Find("Body")->gameObject()->tag(), "BouncyPlanet");
  // Stops the test if there are fewer than two zones, so the loop below cannot pass by having
  // nothing to check.
  ASSERT_GE(t.rewardZones.size(), 2u);
  for (GameObject* zone : t.rewardZones) {
    const RewardZone* z = zone->GetComponent<RewardZone>();
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->rewardObjectList.empty());
    EXPECT_FALSE(z->generatedRewardObjectList.empty());
    for (const auto& point : z->rewardObjectList) EXPECT_EQ(point->tag(), "RewardPoint");
    // The zones must refer to the shared diamond and energy templates themselves, so the addresses
    // are compared and a copy would not do.
    EXPECT_EQ(z->coinTemplate.get(), t.diamond);
    EXPECT_EQ(z->energyTemplate.get(), t.energy);
  }
  // The ending area is a live object, tagged on the object and on its core.
  ASSERT_NE(t.endingArea, nullptr);
  EXPECT_FALSE(t.endingArea->isTemplate());
  EXPECT_EQ(t.endingArea->tag(), "EndingArea");
  EXPECT_EQ(t.endingArea->transform().GetChild(0)->gameObject()->tag(), "GravityCollider");
  EXPECT_EQ(t.endingArea->transform().Find("Core")->gameObject()->tag(), "EndingArea");
  EXPECT_NE(t.endingArea->GetComponent<Planet>(), nullptr);
  EXPECT_FALSE(t.endingAreaParticles.empty());
  EXPECT_NE(t.endingAreaFlash, nullptr);
}

// Every link of levels 1 to 100 can be flown on one tank of fuel at player level 1 (7.5 units/s
// for 1.25 s): the ship leaves from inside the previous field, so the widest free flight is the
// largest gap plus the largest field radius, with a meteor's widening on both sides, or the
// power-up planet's spacing factor.
TEST(LevelTemplates, EveryLinkUpToLevel100FitsOneTankOfFuel) {
  // The built-in values serve for the shipped ones here, because the first test of this file holds
  // the planet and power-up radii in the two equal.
  const LevelSceneData d = LevelSceneData::Defaults();
  float largest = 0.0f;
  for (const PlanetTemplateData& p : d.planets) largest = std::max(largest, p.fieldRadius);
  const float widen = 1.0f + 0.65f / 2.25f;
  // 7.5 units/s for 1.25 s is 9.375 units, the limit each link has to stay under.
  const float freeFlight = 7.5f * 1.25f;
  for (std::int32_t level = 1; level <= 100; ++level) {
    // A bare manager is enough, since only its level arithmetic is used. A new one for each level
    // keeps values of the previous level from carrying over.
    PlayLevelManager m;
    m.currentLevel = level;
    // Has to follow the setting of currentLevel and come before MaxY and zone are read below.
    m.MaxMinYEquation(m.Zone(), level);
    // Measured from the centre of the previous planet to the edge of the next field. The centres
    // lie two widened radii plus the gap apart, and the next field's real radius comes off again,
    // which leaves widen - 1 on that side. For a radius of 2.25 this is 2.9 + 0.65 + MaxY.
    const float meteorLink = largest * widen + largest * (widen - 1.0f) + m.MaxY;
    const float powerUpLink =
        largest + d.powerUp.fieldRadius * (PlayLevelManager::PowerUpRadiusFactor(m.zone) - 1.0f) +
        m.MaxY;
    // The comparison is strict, so a link that would use up the whole tank fails too.
    EXPECT_LT(std::max(meteorLink, powerUpLink), freeFlight) << "level " << level;
  }
}

}  // namespace
}  // namespace zv::test
