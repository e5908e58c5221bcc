// The zone features on the chain: switches by zone, the index draws and the objects placed for
// them, checked as properties of many generated levels (a table of levels x rules), plus the
// behaviour over time of moving planets and lightning meteors, the chances, and the draws that
// have no admissible value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/level/admissible_draw.h"
#include "game/level/bouncy_planet.h"
#include "game/level/level_fixture.h"
#include "game/level/planet_assesory.h"
#include "game/level/reward_zone.h"

namespace zv::test {
namespace {

// Generates many levels and checks each against a table of rules, then follows single features
// over time. A LevelScene lays out the chain; the rules read the manager's switches and index
// lists, recompute the ranges they must lie in, and compare them with the objects found under the
// planets. The level number sets the zone, the zone sets most switches, and the draws depend on
// the seed. A rule answers with its complaints, which are reported with level and seed so that the
// failing level can be generated again.
constexpr float kEps = 1e-3f;
// Seeds 1 to 30 for each of the 19 levels instantiated below make 570 generated levels, each put
// through ten rules.
constexpr std::uint64_t kSeeds = 30;

using List = std::vector<std::int32_t>;

std::int32_t Whole(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<float>(a) / static_cast<float>(b));
}

bool In(const List& list, std::int32_t v) {
  return LevelScene::Contains(list, v);
}

std::string Str(const List& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + std::to_string(list[i]);
  return out + "]";
}

// Direct children of `t` carrying a T, or tagged `tag`.
template <class T>
std::vector<T*> ChildrenWith(const Transform& t) {
  std::vector<T*> out;
  for (Transform* c : t.children()) {
    if (T* x = c->gameObject()->GetComponent<T>()) out.push_back(x);
  }
  return out;
}
std::vector<GameObject*> ChildrenTagged(const Transform& t, const char* tag) {
  std::vector<GameObject*> out;
  for (Transform* c : t.children()) {
    if (c->gameObject()->CompareTag(tag)) out.push_back(c->gameObject());
  }
  return out;
}
// Moving and lightning meteors share one component class, so the type has to be compared to count
// them apart.
std::vector<PlanetAssesory*> Meteors(const Planet& p, AssesoryType type) {
  std::vector<PlanetAssesory*> out;
  for (PlanetAssesory* a : ChildrenWith<PlanetAssesory>(p.transform())) {
    if (a->assesoryType == type) out.push_back(a);
  }
  return out;
}
// The world direction of a transform's local +y.
glm::vec3 Up(const Transform& t) {
  return t.rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}
// The direction is flattened to the x-y plane but the transform's own axis is not, so a tilt out
// of the plane fails as well. The bound on the dot product allows about 0.8 degrees. The direction
// must have some length in x or y to be normalised.
bool PointsAlong(const Transform& t, const glm::vec3& direction) {
  const glm::vec3 d = glm::normalize(glm::vec3(direction.x, direction.y, 0.0f));
  return glm::dot(glm::normalize(Up(t)), d) > 1.0f - 1e-4f;
}

// ---- the rules ----------------------------------------------------------------------------------
// Each returns an empty text when the level just generated keeps it, else what went wrong.

struct Rule {
  const char* name;
  std::function<std::string(LevelScene&)> check;
};

// Level 4 is the one level of zone 1 with a power-up; the other switches compared exactly go by
// zone alone. A feature that is off must also have an empty list, or indices of an earlier level
// would still be acted on.
std::string SwitchesFollowTheZone(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  const std::int32_t L = l.currentLevel, z = l.zone;
  std::ostringstream why;
  if (l.powerUpEnable != (L >= 4 || z >= 2)) why << "power-up " << l.powerUpEnable << "; ";
  if (l.obstacleEnable != (z >= 2)) why << "meteors " << l.obstacleEnable << "; ";
  if (l.lightningObstacleEnable != (z >= 2)) why << "lightning; ";
  if (l.moveEnable != (z >= 3)) why << "moving planets; ";
  if (l.rewardZoneEnable != (z >= 3)) why << "reward zones; ";
  if (l.bouncyPlanetEnable != (z >= 4)) why << "bouncy planets; ";
  if (l.portalEnable != (z >= 5)) why << "portals; ";
  if (z == 1 && l.infoItemEnable) why << "info item in zone 1; ";
  if (!l.bouncyPlanetEnable && !l.bouncyPlanetIndexList.empty()) why << "bouncy list; ";
  if (!l.rewardZoneEnable && !l.rewardZoneIndexList.empty()) why << "reward list; ";
  if (!l.portalEnable && !l.portalIndexList.empty()) why << "portal list; ";
  if (!l.lightningObstacleEnable && !l.lightningObstacleIndexList.empty()) why << "lightning list";
  return why.str();
}

std::string PowerUpPlanet(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  const std::int32_t n = l.planetNumInLevel, pu = l.powerUpIdx;
  std::ostringstream why;
  if (l.powerUpEnable) {
    // The range is half-open, and lo + 1 keeps at least one value in it. Level 15 with 11 planets
    // gives [4, 6), so planet 4 or 5; level 4 with 6 planets gives [2, 3), so planet 2.
    const std::int32_t lo = Whole(2 * n, 5), hi = std::max(Whole(3 * n, 5), lo + 1);
    if (pu < lo || pu >= hi) why << "pu " << pu << " outside [" << lo << ", " << hi << "); ";
  }
  for (size_t i = 0; i < s.count(); ++i) {
    const Planet& p = s.planet(i);
    // The index counts only while the switch is on; with the switch off, no planet may be a
    // power-up planet, whatever powerUpIdx holds.
    const bool expected = l.powerUpEnable && static_cast<std::int32_t>(i) == pu;
    if (p.isPowerUp != expected) why << "planet " << i << " power-up " << p.isPowerUp << "; ";
    if (p.isPowerUp && (p.hasCoin || p.hasObstacle)) why << "power-up planet carries a pickup";
  }
  return why.str();
}

std::string MeteorsWhereDrawn(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  std::ostringstream why;
  for (size_t i = 0; i < s.count(); ++i) {
    const Planet& p = s.planet(i);
    const auto meteors = Meteors(p, AssesoryType::MovingMeteror);
    if (p.hasObstacle != (meteors.size() == 1)) why << "planet " << i << " meteor objects; ";
    const bool levelFourSpecial = l.currentLevel == 4 && i == 2;
    // Equality rejects both bad cases at once: planet 2 with a meteor and a power-up, and planet 2
    // with neither.
    if (levelFourSpecial && p.hasObstacle == p.isPowerUp) {
      why << "level 4 planet 2: meteor " << p.hasObstacle << ", power-up " << p.isPowerUp << "; ";
    }
    // Apart from that special case, zone 1 has no meteors, and planet 0 has none in any zone.
    if (p.hasObstacle && !levelFourSpecial && (l.zone < 2 || i == 0)) {
      why << "meteor on planet " << i << " in zone " << l.zone << "; ";
    }
  }
  return why.str();
}

std::string LightningPlacement(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  const List& list = l.lightningObstacleIndexList;
  const std::int32_t L = l.currentLevel, n = l.planetNumInLevel, pu = l.powerUpIdx;
  std::ostringstream why;
  if (L == 8 || L == 10) {
    if (list != List{0}) why << "levels 8 and 10 carry lightning on planet 0 only: " << Str(list);
  }
  if (!list.empty() && l.powerUpEnable && list.front() >= pu) {
    why << "first lightning " << list.front() << " not before the power-up " << pu << "; ";
  }
  std::set<std::int32_t> seen;
  for (const std::int32_t k : list) {
    // Insertion fails for an index already seen, so this catches repeats as well as indices
    // outside the chain.
    if (k < 0 || k >= n || !seen.insert(k).second) why << "index " << k << "; ";
    if (k == pu && l.powerUpEnable) why << "on the power-up planet; ";
    // Bouncy index b means the link from planet b - 1 to planet b. Lightning on planet k would
    // therefore touch a bouncy link if either k or k + 1 is listed.
    if (In(l.bouncyPlanetIndexList, k) || In(l.bouncyPlanetIndexList, k + 1)) {
      why << "lightning " << k << " beside bouncy " << Str(l.bouncyPlanetIndexList) << "; ";
    }
  }
  for (size_t i = 0; i < s.count(); ++i) {
    const Planet& p = s.planet(i);
    const auto k = static_cast<std::int32_t>(i);
    const auto bolts = Meteors(p, AssesoryType::LightningMeteror);
    // The flag, the list and the object count have to agree. A mismatch skips the planet, because
    // bolts[0] below is meant for the single bolt of a listed planet.
    if (p.hasLightningObstacle != In(list, k) || bolts.size() != (In(list, k) ? 1u : 0u)) {
      why << "planet " << i << " lightning objects; ";
      continue;
    }
    if (bolts.empty()) continue;
    // Along the path: planet 1 from planet 0, the ending area from the last, else the next.
    const glm::vec3 target =
        k == n - 1 ? s.level->endingArea->transform().position() : s.position(i + 1);
    if (!PointsAlong(bolts[0]->transform(), target - s.position(i))) {
      why << "lightning " << i << " does not point along the path; ";
    }
    if (p.hasCoin) why << "diamond on lightning planet " << i << "; ";
  }
  return why.str();
}

std::string Diamonds(LevelScene& s) {
  std::ostringstream why;
  for (size_t i = 0; i < s.count(); ++i) {
    const Planet& p = s.planet(i);
    const auto coins = ChildrenTagged(p.transform(), "Coin");
    // Besides the count, the planet's own coin pointer must name the child that was found, not
    // some other object.
    if (p.hasCoin != (coins.size() == 1) || (p.hasCoin && p.coin.get() != coins[0])) {
      why << "planet " << i << " diamond objects; ";
      continue;
    }
    if (!p.hasCoin) continue;
    // The diamond is a direct child, so its local position is its offset from the planet's centre.
    // It must lie between 0.4 and 5/12 of the collider's scale: a scale of 6 allows 2.4 to 2.5.
    const float scale = p.inGravityCollider->transform().localScale().y;
    const float c = glm::length(coins[0]->transform().localPosition());
    if (c < 0.4f * scale - kEps || c > scale * 5.0f / 12.0f + kEps) {
      why << "diamond " << i << " at " << c << " from the centre; ";
    }
  }
  return why.str();
}

std::string RewardZones(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  const List& list = l.rewardZoneIndexList;
  const std::int32_t L = l.currentLevel, n = l.planetNumInLevel, pu = l.powerUpIdx;
  std::ostringstream why;
  // None below zone 3, one up to level 29, two from level 30 on. A wrong count returns at once,
  // since the checks below index the list by this number.
  const size_t expected = l.zone < 3 ? 0 : (L < 30 ? 1 : 2);
  if (list.size() != expected) return "reward zones " + Str(list);
  // The first zone may sit on the power-up planet itself, so pu is included. The second belongs to
  // the last fifth: at level 30 with 21 planets that is planets 16 to 20.
  if (expected >= 1 && (list[0] < 2 || list[0] > pu)) why << "first " << list[0] << "; ";
  if (expected == 2 && (list[1] < Whole(4 * n, 5) || list[1] >= n)) why << "second; ";
  for (const std::int32_t r : list) {
    if (In(l.bouncyPlanetIndexList, r)) why << "reward zone on bouncy " << r << "; ";
  }
  for (size_t i = 0; i < s.count(); ++i) {
    const size_t zones = ChildrenWith<RewardZone>(s.planet(i).transform()).size();
    size_t wanted = 0;
    // Counts entries instead of testing membership, so an index listed twice would call for two
    // zones on that planet.
    for (const std::int32_t r : list) wanted += r == static_cast<std::int32_t>(i) ? 1 : 0;
    if (zones != wanted) why << "planet " << i << " has " << zones << " reward zones; ";
  }
  return why.str();
}

std::string BouncyPlanets(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  const List& list = l.bouncyPlanetIndexList;
  const std::int32_t L = l.currentLevel, n = l.planetNumInLevel, pu = l.powerUpIdx;
  std::ostringstream why;
  const size_t expected = l.zone < 4 ? 0 : L < 25 ? 1 : L < 35 ? 2 : L < 60 ? 3 : 4;
  if (list.size() != expected) return "bouncy " + Str(list);
  // Half-open ranges by order of drawing, two early and two reaching the end. At level 60 with 36
  // planets they are [2, 14), [28, 35), [2, 14) and [2, 35).
  const std::int32_t lows[] = {2, Whole(4 * n, 5), 2, 2};
  const std::int32_t highs[] = {Whole(2 * n, 5), n - 1, Whole(2 * n, 5), n - 1};
  for (size_t k = 0; k < list.size(); ++k) {
    const std::int32_t b = list[k];
    if (b < lows[k] || b >= highs[k]) why << "bouncy " << k << " = " << b << " off range; ";
    // A bouncy planet sits between planets b - 1 and b, and neither of them may be the power-up
    // planet.
    if (b == pu || b - 1 == pu) why << "bouncy " << b << " beside the power-up " << pu << "; ";
  }
  // The third is compared with the first alone, because the second comes from a range further
  // along the chain. The fourth range spans both, so it is compared with all three.
  if (list.size() >= 3 && list[2] == list[0]) why << "third equals first; ";
  if (list.size() == 4 && (list[3] == list[0] || list[3] == list[1] || list[3] == list[2])) {
    why << "fourth repeats; ";
  }
  // Starts at 1 because link i joins planets i - 1 and i. The bouncy planet hangs under the
  // earlier of the two.
  for (size_t i = 1; i < s.count(); ++i) {
    const bool link = In(list, static_cast<std::int32_t>(i));
    const auto bouncies = ChildrenWith<BouncyPlanet>(s.planet(i - 1).transform());
    if (bouncies.size() != (link ? 1u : 0u)) {
      why << "planet " << i - 1 << " holds " << bouncies.size() << " bouncy planets; ";
      continue;
    }
    if (!link) continue;
    const glm::vec3 middle = 0.5f * (s.position(i) + s.position(i - 1));
    if (glm::length(bouncies[0]->transform().position() - middle) > kEps) {
      why << "bouncy " << i << " not in the middle of its link; ";
    }
    // 1.6 times the link it would be: the gap drawn, read back through the stretch, is in range
    // and the plain reading is not.
    const float gap = s.LinkGap(i);
    if (gap < l.MinY - kEps || gap > l.MaxY + kEps) why << "bouncy link " << i << " gap " << gap;
  }
  return why.str();
}

std::string PortalPair(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  const List& list = l.portalIndexList;
  const std::int32_t n = l.planetNumInLevel, pu = l.powerUpIdx, zone = l.zone;
  std::ostringstream why;
  // With the switch off, neither indices nor portal objects may remain from an earlier level.
  if (!l.portalEnable) return list.empty() && l.portalSet.empty() ? "" : "portals while off";
  if (list.empty()) {
    // Only where the chain leaves no exit: from level 111 on with the shipped data.
    if (l.currentLevel < 111) why << "no portal pair at level " << l.currentLevel;
    // A level without a pair is accepted only if the log gives the reason, which is why the log is
    // cleared before each level.
    if (!Log::Contains("the level has no portals")) why << "no line says why";
    return why.str();
  }
  if (list.size() != 2 || l.portalSet.size() != 2) return "portals " + Str(list);
  const std::int32_t p1 = list[0], p2 = list[1];
  // The entry lies before the power-up planet, and max(pu - 1, 2) keeps planet 1 possible even
  // when pu is 2.
  if (p1 < 1 || p1 >= std::max(pu - 1, 2)) why << "entry " << p1 << " (pu " << pu << "); ";
  // The exit follows the entry by zone - 2 to zone + 1 planets: 3 to 6 in zone 5, 29 to 32 in zone
  // 31.
  if (p2 - p1 < zone - 2 || p2 - p1 > zone + 1) why << "spacing " << p2 - p1 << "; ";
  if (p2 >= n) why << "exit past the chain; ";
  for (const std::int32_t p : list) {
    if (In(l.rewardZoneIndexList, p) || In(l.bouncyPlanetIndexList, p)) why << "taken " << p;
  }
  for (size_t k = 0; k < 2; ++k) {
    const GameObject* portal = l.portalSet[k].get();
    const Planet& owner = s.planet(static_cast<size_t>(list[k]));
    if (!portal || portal->transform().parent() != &owner.transform()) {
      why << "portal " << k << " not under planet " << list[k] << "; ";
      continue;
    }
    // Beside the planet, toward the middle of the screen.
    const glm::vec3 at = owner.transform().position();
    // The distance grows by one percent of 5.5 per zone, so it is 6.05 in zone 10. A planet right
    // of the centre has its portal on the left; one at x = 0 or further left has it on the right.
    const float side = 5.5f * (static_cast<float>(zone) / 100.0f + 1.0f);
    const glm::vec3 expected = at + glm::vec3(at.x > 0.0f ? -side : side, 0.0f, 0.0f);
    if (glm::length(portal->transform().position() - expected) > kEps) why << "portal place; ";
  }
  return why.str();
}

std::string InfoItem(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  std::ostringstream why;
  // Level 5 has to offer an item whenever one qualifies; for the other levels this rule does not
  // demand one.
  if (l.currentLevel == 5 && !l.qualifyDataList.empty() && !l.infoItemEnable) {
    why << "level 5 offers no info item although one qualified; ";
  }
  if (l.infoItemEnable && l.qualifyDataList.empty()) why << "an info item without a find; ";
  for (size_t i = 0; i < s.count(); ++i) {
    const size_t items = ChildrenTagged(s.planet(i).transform(), "Info").size();
    const bool here = l.infoItemEnable && l.infoItemIndex == static_cast<std::int32_t>(i);
    if (items != (here ? 1u : 0u)) why << "planet " << i << " has " << items << " info items; ";
  }
  if (!l.infoItemEnable) return why.str();
  const std::int32_t v = l.infoItemIndex;
  // With portals on, the item may be anywhere after planet 0. Without them it must come no later
  // than the power-up planet, so the exclusive bound is powerUpIdx + 1.
  const std::int32_t hi = l.portalEnable ? l.planetNumInLevel : l.powerUpIdx + 1;
  if (v < 1 || v >= hi) why << "info item " << v << " outside [1, " << hi << "); ";
  if (In(l.rewardZoneIndexList, v) || In(l.bouncyPlanetIndexList, v) || In(l.portalIndexList, v)) {
    why << "info item " << v << " shares its planet; ";
  }
  return why.str();
}

// Level 9 lies in zone 2, where planets otherwise stand still, and is fixed to planet 2 alone.
// Planet 0 does not move at any level.
std::string MovingPlanets(LevelScene& s) {
  const PlayLevelManager& l = *s.level;
  const List& moving = l.movingPlanetIndexList;
  if (In(moving, 0)) return "planet 0 moves";
  if (l.currentLevel == 9 && moving != List{2}) return "level 9 moves " + Str(moving);
  if (l.zone < 3 && l.currentLevel != 9 && !moving.empty()) return "moving in zone 1-2";
  return "";
}

const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {"SwitchesFollowTheZone", SwitchesFollowTheZone},
      {"PowerUpPlanet", PowerUpPlanet},
      {"MeteorsWhereDrawn", MeteorsWhereDrawn},
      {"LightningPlacement", LightningPlacement},
      {"Diamonds", Diamonds},
      {"RewardZones", RewardZones},
      {"BouncyPlanets", BouncyPlanets},
      {"PortalPair", PortalPair},
      {"InfoItem", InfoItem},
      {"MovingPlanets", MovingPlanets},
  };
  return rules;
}

class FeatureRules : public ::testing::TestWithParam<std::int32_t> {};

// One scene serves all seeds, so anything a level leaves behind for the next one shows up as a
// broken rule.
TEST_P(FeatureRules, HoldOnEveryGeneratedLevel) {
  LevelScene s;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    Log::ClearRecent();
    s.Generate(GetParam(), seed);
    for (const Rule& rule : Rules()) {
      EXPECT_EQ(rule.check(s), "") << rule.name << ", level " << GetParam() << ", seed " << seed;
    }
  }
}

// The levels sit around the changes in the rules: 4 brings the power-up, 25, 35 and 60 each one
// more bouncy planet, 30 the second reward zone, and 150 chains that may have no portal pair.
INSTANTIATE_TEST_SUITE_P(Levels, FeatureRules,
                         ::testing::Values(1, 3, 4, 5, 8, 9, 10, 12, 15, 20, 24, 25, 30, 35, 45, 60,
                                           92, 100, 150),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// ---- over time ----------------------------------------------------------------------------------

TEST(MovingPlanet, PlanetTwoOfLevelNineSwaysAlongXOnly) {
  LevelScene s;
  s.Generate(9, 4);
  const glm::vec3 start = s.position(2);
  float lo = start.x, hi = start.x;
  // Ten seconds in steps of a sixtieth, so that the turning points of the sway are sampled and not
  // jumped over.
  for (int frame = 0; frame < 600; ++frame) {
    s.Run(1.0f / 60.0f);
    lo = std::min(lo, s.position(2).x);
    hi = std::max(hi, s.position(2).x);
    EXPECT_NEAR(s.position(2).y, start.y, kEps);
  }
  // At 0.1 to 0.6 units per second, ten seconds reach the full 0.6 one way and come back.
  EXPECT_NEAR(hi - lo, 0.6f, 0.01f);
  // The start is one end of the sway, not its middle, so one of the two extremes must coincide
  // with it.
  EXPECT_TRUE(std::fabs(lo - start.x) < kEps || std::fabs(hi - start.x) < kEps);
}

TEST(MovingPlanet, PlanetsThatDoNotMoveStayPut) {
  LevelScene s;
  s.Generate(9, 4);
  std::vector<glm::vec3> start;
  for (size_t i = 0; i < s.count(); ++i) start.push_back(s.position(i));
  s.Run(2.0f);
  for (size_t i = 0; i < s.count(); ++i) {
    if (i == 2) continue;
    EXPECT_NEAR(glm::length(s.position(i) - start[i]), 0.0f, kEps) << i;
  }
}

// Level 8 has lightning on planet 0 only, while level 45 also supplies middle planets. Whether a
// middle one turns is drawn, so the test asks for at least one of each kind over six seeds.
TEST(LightningMeteor, TheEndsNeverTurnAndTheMiddleOnesSometimesDo) {
  LevelScene s;
  int turning = 0, still = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    for (const std::int32_t level : {8, 45}) {
      s.Generate(level, seed);
      std::vector<std::pair<std::int32_t, glm::quat>> before;
      for (const std::int32_t k : s.level->lightningObstacleIndexList) {
        before.emplace_back(
            k, Meteors(s.planet(static_cast<size_t>(k)), AssesoryType::LightningMeteror)[0]
                   ->transform()
                   .localRotation());
      }
      s.Run(0.5f);
      for (const auto& [k, q] : before) {
        const auto* m =
            Meteors(s.planet(static_cast<size_t>(k)), AssesoryType::LightningMeteror)[0];
        // A quaternion and its negative are the same rotation, hence the absolute value: a result
        // near 1 means the meteor has not turned relative to its planet.
        const bool turned = std::fabs(glm::dot(m->transform().localRotation(), q)) < 1.0f - 1e-6f;
        const bool end = k == 0 || k == s.level->planetNumInLevel - 1;
        if (end || level == 8) {
          EXPECT_FALSE(turned) << "level " << level << " seed " << seed << " lightning " << k;
        } else {
          (turned ? turning : still) += 1;
        }
      }
    }
  }
  EXPECT_GT(turning, 0);
  EXPECT_GT(still, 0);
}

// ---- chances ------------------------------------------------------------------------------------

TEST(Chances, MeteorsAndDiamondsAppearAsOftenAsDrawn) {
  LevelScene s;
  int planets = 0, meteors = 0, open = 0, diamonds = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    s.Generate(49, seed);
    // Planet 0 never has a meteor and the power-up planet carries no pickup, so counting them
    // would pull the shares down.
    for (size_t i = 1; i < s.count(); ++i) {
      const Planet& p = s.planet(i);
      if (p.isPowerUp) continue;
      planets += 1;
      meteors += p.hasObstacle ? 1 : 0;
      // Lightning planets have no diamond, so the diamond share is taken over the remaining
      // planets only.
      if (!p.hasLightningObstacle) {
        open += 1;
        diamonds += p.hasCoin ? 1 : 0;
      }
    }
  }
  // Level 49: 33 planets in zone 10, chance 10 x 0.5 / 33 per planet.
  EXPECT_NEAR(static_cast<double>(meteors) / planets, 10.0 * 0.5 / 33.0, 0.04);
  EXPECT_NEAR(static_cast<double>(diamonds) / open, 0.5, 0.05);
}

// ---- draws with no admissible value -------------------------------------------------------------

struct AdmissibleCase {
  const char* name;
  std::int32_t lo, hi;
  std::set<std::int32_t> rejected;
  std::set<std::int32_t> expected;  // empty: no value
};

class Admissible : public ::testing::TestWithParam<AdmissibleCase> {};

// The predicate returns true for a value to be rejected. With four admissible values each is due
// 1000 times out of 4000, give or take 160. A value never drawn reads as 0 from the map and fails
// too.
TEST_P(Admissible, DrawsEvenlyAmongTheAdmissibleValuesOrReportsNone) {
  const AdmissibleCase& c = GetParam();
  Random::InitState(11);
  std::map<std::int32_t, int> counts;
  constexpr int kDraws = 4000;
  for (int k = 0; k < kDraws; ++k) {
    const auto v = DrawAdmissible(c.lo, c.hi, [&](std::int32_t x) { return c.rejected.count(x); });
    if (c.expected.empty()) {
      ASSERT_FALSE(v.has_value());
      continue;
    }
    ASSERT_TRUE(v.has_value());
    ASSERT_TRUE(c.expected.count(*v)) << *v;
    counts[*v] += 1;
  }
  for (const std::int32_t v : c.expected) {
    EXPECT_NEAR(counts[v], kDraws / static_cast<double>(c.expected.size()), kDraws * 0.04) << v;
  }
}

// The upper bound is exclusive, so 2 to 8 can give 7 but not 8. An empty or reversed range still
// offers its lower bound, unless that is rejected, in which case there is no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Admissible,
    ::testing::Values(AdmissibleCase{"SomeRejected", 2, 8, {3, 5}, {2, 4, 6, 7}},
                      AdmissibleCase{"AllRejected", 2, 5, {2, 3, 4}, {}},
                      AdmissibleCase{"EmptyRangeIsItsLowerBound", 4, 4, {}, {4}},
                      AdmissibleCase{"ReversedRangeIsItsLowerBound", 6, 3, {}, {6}},
                      AdmissibleCase{"LowerBoundOnlyAndRejected", 4, 2, {4}, {}},
                      AdmissibleCase{"DirectionWithoutZero", -1, 2, {0}, {-1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Portals, AnExitPastTheChainIsNeverDrawnAndNoneLeavesTheLevelWithoutPortals) {
  // Level 150: 54 planets, exits 29 to 32 planets after the entry, so some entries have none.
  LevelScene s;
  // Both outcomes have to occur over the 40 seeds. An entry at planet 24 can still reach 24 + 29 =
  // 53, the last planet, while from planet 25 on even the shortest spacing runs past the chain.
  int pairs = 0, none = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Log::ClearRecent();
    s.Generate(150, seed);
    const List& list = s.level->portalIndexList;
    if (list.empty()) {
      none += 1;
      EXPECT_TRUE(s.level->portalSet.empty());
      EXPECT_TRUE(Log::Contains("the level has no portals")) << seed;
      continue;
    }
    pairs += 1;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_LT(list[1], s.level->planetNumInLevel);
    EXPECT_EQ(s.level->portalSet.size(), 2u);
  }
  EXPECT_GT(pairs, 0);
  EXPECT_GT(none, 0);
}

// ---- lists, items, templates --------------------------------------------------------------------

TEST(Features, LeftoverListsOfAnEarlierLevelAreClearedInZoneOne) {
  LevelScene s;
  // The lists are filled by hand before generating. Level 3 has these features switched off, so
  // their drawing cannot be relied on to overwrite the old indices.
  s.level->bouncyPlanetIndexList = {3};
  s.level->rewardZoneIndexList = {2};
  s.level->portalIndexList = {1, 4};
  s.level->lightningObstacleIndexList = {1};
  s.level->infoItemEnable = true;
  s.level->infoItemIndex = 2;
  s.Generate(3, 5);
  EXPECT_TRUE(s.level->bouncyPlanetIndexList.empty());
  EXPECT_TRUE(s.level->rewardZoneIndexList.empty());
  EXPECT_TRUE(s.level->portalIndexList.empty());
  EXPECT_TRUE(s.level->lightningObstacleIndexList.empty());
  EXPECT_FALSE(s.level->infoItemEnable);
  for (size_t i = 0; i < s.count(); ++i) {
    EXPECT_FALSE(s.planet(i).hasLightningObstacle);
    EXPECT_TRUE(ChildrenTagged(s.planet(i).transform(), "Info").empty());
  }
}

TEST(InfoItems, QualifyByLevelRarityAndNotYetFound) {
  LevelScene s;
  std::vector<InfoItemData>& items = s.dataManager->infoItemDataList;
  items.resize(4);
  for (size_t i = 0; i < items.size(); ++i) {
    items[i] = InfoItemData();
    items[i].id = static_cast<std::int32_t>(i);
    items[i].name = "Item" + std::to_string(i);
  }
  items[0].unlockLevel = 5;  // qualifies
  items[1].unlockLevel = 9;  // not yet at level 7
  items[2].unlockLevel = 1;
  items[2].isUnlock = true;  // already found
  items[3].unlockLevel = 2;
  items[3].rarityPercetage = 0.0f;  // never (a draw of exactly 0 aside)
  s.level->currentLevel = 7;
  // The rarity is drawn at random, so the result is checked under 20 seeds: Item0 must pass and
  // the others must stay out each time.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Random::InitState(seed);
    s.level->RefleshQualifyInfoDataList();
    ASSERT_EQ(s.level->qualifyDataList.size(), 1u);
    EXPECT_EQ(s.level->qualifyDataList[0].name, "Item0");
    EXPECT_EQ(s.level->currentInfoItemData.name, "Item0");
  }
  items[0].isUnlock = true;  // found now: nothing qualifies and the offer stays as it was
  s.level->RefleshQualifyInfoDataList();
  EXPECT_TRUE(s.level->qualifyDataList.empty());
  EXPECT_EQ(s.level->currentInfoItemData.name, "Item0");
  Log::ClearRecent();
  // With nothing qualifying, the call must not announce the old offer that is still stored.
  s.level->GenerateInfoAndShow();
  EXPECT_FALSE(Log::Contains("Info item found"));
}

TEST(Features, MissingTemplatesPlaceNothingAndSaySoOncePerKind) {
  LevelScene s;
  s.level->coinTemplate = nullptr;
  s.level->obstacleTemplate = nullptr;
  s.level->lightningObstacleTemplate = nullptr;
  s.level->portalTemplate = nullptr;
  s.level->rewardZoneTemplateList.clear();
  Log::ClearRecent();
  // Level 70 is in zone 15, so the switches for these features are on and each kind of template is
  // asked for.
  s.Generate(70, 3);
  // The chain must still have its full 38 planets; only the extras are left out.
  ASSERT_EQ(s.count(), static_cast<size_t>(PlayLevelManager::PlanetNumOfLevel(70)));
  int lines = 0;
  for (const std::string& line : Log::Recent()) {
    lines += line.find("template; none is placed") != std::string::npos ? 1 : 0;
  }
  // One line for each of the five templates removed above, however many planets would have used
  // it.
  EXPECT_EQ(lines, 5);
  for (size_t i = 0; i < s.count(); ++i) {
    EXPECT_FALSE(s.planet(i).hasCoin);
    EXPECT_FALSE(s.planet(i).hasObstacle);
    EXPECT_FALSE(s.planet(i).hasLightningObstacle);
  }
  EXPECT_TRUE(s.level->portalSet.empty());
}

}  // namespace
}  // namespace zv::test
