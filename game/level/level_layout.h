// LevelLayout: a snapshot of the level the generator has just laid out — its difficulty
// values, feature switches and index lists, the ending area and every planet with its template,
// position, spacing radius, speed, gravity and features — for the level tools (`zorvane
// generate`), the benchmarks and the tests.
//
// Text forms: LevelLayoutJson (pretty-printed JSON, keys in a fixed order, numbers printed
// from their single-precision values so the same layout always gives the same bytes) and
// LevelLayoutTable (a readable table).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

class PlayLevelManager;

struct PlanetLayout {
  std::int32_t index = 0;
  std::int32_t templateIndex = 0;  // 0, 1, 2, or PlayLevelManager::kPowerUpTemplate
  glm::vec3 position{0.0f};
  float triggerRadius = 0.0f;
  float speed = 0.0f;
  float gravity = 0.0f;
  bool hasObstacle = false;
  bool hasLightningObstacle = false;
  bool hasCoin = false;
  bool moving = false;
  bool hasPortal = false;
  bool hasRewardZone = false;
  bool hasInfoItem = false;
  bool hasBouncyAfter = false;  // a bouncy planet hangs under it, in the link to the next one
};

struct LevelLayout {
  std::int32_t level = 0;
  std::uint64_t seed = 0;
  std::int32_t zone = 1;
  std::int32_t planetNumInLevel = 0;
  float MinY = 0.0f;
  float MaxY = 0.0f;
  std::int32_t playerLevel = 1;
  float speedAddPercentage = 0.0f;
  bool powerUpEnable = false;
  std::int32_t powerUpIdx = 0;
  std::vector<std::int32_t> bouncyPlanetIndexList;
  std::vector<std::int32_t> rewardZoneIndexList;
  std::vector<std::int32_t> portalIndexList;
  std::vector<std::int32_t> lightningObstacleIndexList;
  bool infoItemEnable = false;
  std::int32_t infoItemIndex = 0;
  glm::vec3 endingArea{0.0f};
  std::vector<PlanetLayout> planets;  // in index order
};

// Reads the level now on screen from the generator; `seed` is recorded as given.
LevelLayout CollectLevelLayout(const PlayLevelManager& level, std::uint64_t seed);

// withCode adds the level's share code (level_code.h) after the seed: "code", null for a seed
// wider than 32 bits; the layout's own fields are the same either way.
std::string LevelLayoutJson(const LevelLayout& layout, bool withCode = false);
std::string LevelLayoutTable(const LevelLayout& layout, bool withCode = false);

}  // namespace zv
