// The overlay geometry of a generated level: fields and orbits follow each planet's data, every
// feature the level holds has one labelled zone, the dead zone stands around the camera, and
// the overlay names on the command line are read strictly.
#include "game/debug/level_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "game/player/camera_movement.h"
#include "game/player/orbit_step.h"
#include "tests/game/level/level_fixture.h"

namespace zv {
namespace {

// Level 27 holds every kind of feature: power-up, meteors, lightning, diamonds, moving and
// bouncy planets, a reward zone, portals and (with this seed) an info item.
constexpr std::int32_t kLevel = 27;
// Builds the debug overlay of one generated level and compares its circles, lines and rectangles
// with the level's own data. The fixed level and seed keep the generated features the same from
// run to run. Most tests go through the fixture, which hands BuildLevelOverlay a source holding
// the level and a set of layers; the dead zone and forecast tests fill the source themselves to
// show those layers work without a level. The last suite covers the text form of the layer set,
// from parsing to the error message.
constexpr std::uint64_t kSeed = 3;

class LevelOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Generate(kLevel, kSeed);
    scene.Run(0.1f);  // first starts: speeds in force, reward-zone pickups made
  }
  // Leaves the camera and the forecast unset, so only what comes from the level can appear.
  LevelOverlay Build(OverlaySet on) {
    OverlaySource source;
    source.level = scene.level;
    return BuildLevelOverlay(source, on);
  }
  // Starts from an empty set, so whatever the result holds belongs to this one layer.
  static OverlaySet Only(OverlayLayer l) {
    OverlaySet s;
    s.Set(l, true);
    return s;
  }
  test::LevelScene scene;
};

TEST_F(LevelOverlayTest, FieldsAndOrbitsFollowEachPlanetsData) {
  const LevelOverlay o = Build(OverlaySet::All());
  for (size_t i = 0; i < scene.count(); ++i) {
    SCOPED_TRACE(i);
    const Planet& p = scene.planet(i);
    const glm::vec2 centre(scene.position(i));
    const std::string name = std::to_string(i);
    // The whole label is compared, so "field 1" cannot match "field 10".
    const auto field =
        std::find_if(o.circles.begin(), o.circles.end(),
                     [&](const OverlayCircle& c) { return c.label == "field " + name; });
    // Has to end the test, because the iterator is read on the next lines.
    ASSERT_NE(field, o.circles.end());
    EXPECT_NEAR(field->radius, p.TriggerRadius(), 1e-4f);
    EXPECT_NEAR(glm::distance(field->centre, centre), 0.0f, 1e-4f);

    // rfind with position 0 tests only the start of the label. The colon in the prefix keeps
    // planet 1 from matching the line of planet 10.
    const auto orbit = std::find_if(o.lines.begin(), o.lines.end(), [&](const OverlayPolyline& l) {
      return l.layer == OverlayLayer::Orbits && l.label.rfind(name + ":", 0) == 0;
    });
    ASSERT_NE(orbit, o.lines.end());
    // One turn of the field's spin from its edge, sinking by the planet's pull meanwhile.
    const float turn = Planet::kSecondsPerTurn / p.planetData.spinSpeed;
    EXPECT_NEAR(glm::distance(orbit->points.front(), centre), p.TriggerRadius(), 1e-4f);
    // The expected radius comes from the orbit step functions and not from a number written here,
    // so a change to the pull must show in the overlay as well.
    EXPECT_NEAR(glm::distance(orbit->points.back(), centre),
                OrbitRadiusAfter(p.TriggerRadius(), OrbitPullFactor(p.planetData.gravity), turn),
                1e-3f);
    // The distance between the two ends equals the difference of their radii only when both lie on
    // the same ray from the centre. Sinking from 2 to 1.5 in a whole turn leaves them 0.5 apart;
    // after half a turn it would be 3.5.
    EXPECT_NEAR(glm::distance(orbit->points.front(), orbit->points.back()),
                p.TriggerRadius() - glm::distance(orbit->points.back(), centre), 1e-3f)
        << "a whole turn ends where it began, further in";
    // The number may take up to 8 characters here, as in 99999.99; snprintf cuts off anything
    // longer and does not overrun the buffer.
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f s/turn", static_cast<double>(turn));
    EXPECT_NE(orbit->label.find(seconds), std::string::npos) << orbit->label;
  }
}

// Every label is counted, then compared both ways: each expected feature has the right number of
// zones, and no other label turns up.
TEST_F(LevelOverlayTest, EveryFeatureHasOneZoneWithItsLabel) {
  const PlayLevelManager& l = *scene.level;
  std::int32_t diamonds = 0, meteors = 0;
  for (size_t i = 0; i < scene.count(); ++i) {
    // The flags add as 0 or 1, which turns the per-planet data into a total.
    diamonds += scene.planet(i).hasCoin;
    meteors += scene.planet(i).hasObstacle;
  }
  // The counts are read from the level itself, so they follow the generator when its numbers
  // change. The keys are the exact labels the overlay must write.
  const std::map<std::string, std::size_t> expected = {
      {"power-up", l.powerUpEnable ? 1u : 0u},
      {"meteor", static_cast<std::size_t>(meteors)},
      {"lightning", l.lightningObstacleIndexList.size()},
      {"diamond", static_cast<std::size_t>(diamonds)},
      {"moving", l.movingPlanetIndexList.size()},
      {"bouncy", l.bouncyPlanetIndexList.size()},
      {"reward zone", l.rewardZoneIndexList.size()},
      {"portal", l.portalSet.size()},
      {"info item", l.infoItemEnable ? 1u : 0u},
  };
  std::map<std::string, std::size_t> seen;
  for (const OverlayRect& r : Build(Only(OverlayLayer::Zones)).rects) {
    EXPECT_EQ(r.layer, OverlayLayer::Zones);
    // Strictly less on both axes: a zone with no width or height could not be seen.
    EXPECT_LT(r.min.x, r.max.x);
    EXPECT_LT(r.min.y, r.max.y);
    seen[r.label] += 1;
  }
  for (const auto& [label, count] : expected) {
    // Without this check a feature missing from the level would pass as 0 equal to 0 and test
    // nothing.
    EXPECT_GE(count, 1u) << "the fixture level should hold a " << label;
    EXPECT_EQ(seen[label], count) << label;
  }
  // Looking a label up in seen adds it when it is absent, so by now every expected label is there.
  // The sizes can then differ only through a label nobody expected.
  EXPECT_EQ(seen.size(), expected.size());
}

// Complements the counting test: there the number of zones matters, here that they lie over the
// thing they name.
TEST_F(LevelOverlayTest, ZonesHoldTheirFeature) {
  const PlayLevelManager& l = *scene.level;
  const LevelOverlay o = Build(Only(OverlayLayer::Zones));
  // One matching rectangle is enough, and a point on the edge counts as inside.
  const auto holds = [&](const std::string& label, glm::vec2 at) {
    return std::any_of(o.rects.begin(), o.rects.end(), [&](const OverlayRect& r) {
      return r.label == label && at.x >= r.min.x && at.x <= r.max.x && at.y >= r.min.y &&
             at.y <= r.max.y;
    });
  };
  for (const Ref<GameObject>& portal : l.portalSet) {
    EXPECT_TRUE(holds("portal", glm::vec2(portal->transform().position())));
  }
  // Relies on the fixture level having a power-up, which the counting test makes sure of.
  const Planet& powerUp = scene.planet(static_cast<size_t>(l.powerUpIdx));
  EXPECT_TRUE(holds("power-up", glm::vec2(powerUp.transform().position())));
}

TEST_F(LevelOverlayTest, LayersOffGiveNothingAndTheDeadZoneStandsAroundTheCamera) {
  const LevelOverlay none = Build(OverlaySet());
  EXPECT_TRUE(none.circles.empty() && none.lines.empty() && none.rects.empty());

  GameObject* cam = scene.engine.scene().CreateObject("Camera");
  CameraMovement* movement = cam->AddComponent<CameraMovement>();
  cam->transform().SetPosition({1.0f, 20.0f, -10.0f});
  OverlaySource source;
  // Only the camera is set; the level pointer keeps its default.
  source.camera = movement;
  const LevelOverlay o = BuildLevelOverlay(source, Only(OverlayLayer::DeadZone));
  ASSERT_EQ(o.rects.size(), 1u);
  // With the camera at (1, 20), the zone runs from -1.5 to 3.5 across and from 20 to 26 up. It is
  // centred sideways but starts at the camera's height.
  EXPECT_EQ(o.rects[0].min, glm::vec2(1.0f - 2.5f, 20.0f));
  EXPECT_EQ(o.rects[0].max, glm::vec2(1.0f + 2.5f, 26.0f));
  // No level given: no level layers, whatever is asked for.
  EXPECT_EQ(BuildLevelOverlay(source, OverlaySet::All()).circles.size(), 0u);
}

// The overlay does not compute a forecast here: the points and the label must come out exactly as
// they went in, hence the plain equality.
TEST_F(LevelOverlayTest, ForecastIsThePathGivenFromTheShip) {
  OverlaySource source;
  source.forecastPath = {{0.0f, 0.0f}, {1.0f, 3.0f}};
  source.forecastLabel = "capture: planet 1 in 0.40 s";
  const LevelOverlay o = BuildLevelOverlay(source, Only(OverlayLayer::Forecast));
  ASSERT_EQ(o.lines.size(), 1u);
  EXPECT_EQ(o.lines[0].points, source.forecastPath);
  EXPECT_EQ(o.lines[0].label, source.forecastLabel);
}

// One command-line text with its outcome; the meaning of the last field depends on ok.
struct ListCase {
  const char* text;
  bool ok;
  const char* names;  // OverlaySetText of the result, or the bad item
};

class OverlayListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(OverlayListTest, ReadsNamesStrictly) {
  const ListCase& c = GetParam();
  std::string error;
  const std::optional<OverlaySet> set = ParseOverlayList(c.text, &error);
  // Stops on a mismatch, since the good branch reads the set and must not do so when it is empty.
  ASSERT_EQ(set.has_value(), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(OverlaySetText(*set), c.names);
  } else {
    EXPECT_EQ(error, std::string("unknown overlay '") + c.names +
                         "' (expected triggers, orbits, zones, forecast, deadzone or all)");
  }
}

// The good cases show that the result is a set: order and repeats in the text are lost, and the
// names come out in the fixed layer order. The bad ones show that nothing is forgiven: a trailing
// comma leaves an empty last item, a capital letter does not match, and the space in "zones,
// orbits" stays part of the name that the error quotes.
INSTANTIATE_TEST_SUITE_P(
    Lists, OverlayListTest,
    ::testing::Values(ListCase{"all", true, "triggers, orbits, zones, forecast, deadzone"},
                      ListCase{"zones,triggers", true, "triggers, zones"},
                      ListCase{"deadzone,deadzone", true, "deadzone"},
                      ListCase{"orbits,all", true, "triggers, orbits, zones, forecast, deadzone"},
                      ListCase{"", false, ""}, ListCase{"bogus", false, "bogus"},
                      ListCase{"triggers,", false, ""}, ListCase{"Triggers", false, "Triggers"},
                      ListCase{"zones, orbits", false, " orbits"}));

}  // namespace
}  // namespace zv
