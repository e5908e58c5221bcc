// PlayLevelManager: the level generator. It holds the game level being played, lays out the
// level's chain of planets when the level starts, scales the difficulty (zone, planet count,
// gap range, each planet's spin speed and gravity) and keeps the skies of the unlocked
// galaxies.
//
// A level is a chain of planets climbing along +y in the plane z = 0, each link leaning 10 to
// 45 degrees left or right of straight up (a positive angle leans toward -x), ending in the
// scene's ending area, which is moved 1.2 links beyond the last planet. The planets are owned
// by the scene; `planetList` refers to them by index until ClearLevel destroys them.
//
// Randomness comes from the engine's Random (seed it with Random::InitState for a repeatable
// level). Everything runs on the main thread, inside the level-start call.
//
// Files: play_level_manager.cpp (layout, clearing), level_difficulty.cpp (difficulty).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/data/saved_records.h"

namespace zv {

class Material;
class Planet;

class PlayLevelManager : public Singleton<PlayLevelManager> {
  ZV_COMPONENT(PlayLevelManager)

 public:
  // Rules of the chain given by the game's design (tunable values live in the scene data).
  static constexpr float kFirstPlanetY = -0.5f;        // the first planet sits at (0, -0.5, 0)
  static constexpr float kEndingAreaLinks = 1.2f;      // the ending area, links past the last
  static constexpr float kObstacleWidening = 0.65f / 2.25f;  // radius growth beside a meteor
  static constexpr float kBouncyLinkStretch = 1.6f;    // a bouncy link is this much longer
  static constexpr float kSideOffsetStretch = 1.1f;    // length of the side offset Q
  static constexpr float kSideOffsetDegrees = 70.0f;   // angle of Q away from the link

  PlayLevelManager() = default;
  PlayLevelManager(const PlayLevelManager&) = default;

  // ---- the chain ----
  // The game level to play next; 0 is the first level, played as the tutorial (never generated
  // here). Set from the saved "CurrentLevel" when the data manager first starts; raised by a won
  // level and when the tutorial ends.
  std::int32_t currentLevel = 0;
  std::int32_t zone = 1;              // zone of currentLevel (see Zone())
  std::int32_t planetNumInLevel = 1;  // planets of the level being generated
  glm::vec2 baseMaxMinY{0.5f, 0.8f};  // x: base of the smallest gap, y: of the largest
  float MinY = 0.0f;                  // gap range between neighbouring gravity fields, units
  float MaxY = 0.0f;
  float MaxAngle = 45.0f;     // upper bound of a link's lean, degrees
  float MinAngle = -45.0f;    // lower bound of a link's lean, degrees
  float excludeAngle = 10.0f;  // leans strictly inside (-excludeAngle, +excludeAngle) are redrawn
  std::vector<Ref<GameObject>> planetTemplateList;  // ordinary planets; entries 0, 1, 2 are used
  Ref<GameObject> planetPowerupTemplate;            // the power-up planet
  Ref<GameObject> endingArea;  // the level's goal: a scene object, moved, never made or destroyed
  // The planets of the level on screen; entry i has _index i. Refs test empty once the planets
  // are removed, at the end of the frame of ClearLevel.
  std::vector<Ref<Planet>> planetList;
  Ref<GameObject> tutorialLevel;  // the hand-built tutorial level (scene object)
  // Which template each planet of planetList was made from: 0, 1, 2, or kPowerUpTemplate.
  // Kept for the level tools; parallel to planetList.
  static constexpr std::int32_t kPowerUpTemplate = -1;
  std::vector<std::int32_t> planetTemplateIndexList;
  // Indices of the planets that sway sideways (moving planets), in chain order.
  std::vector<std::int32_t> movingPlanetIndexList;

  // ---- zone features (placed by the feature steps; all off and empty until those join) ----
  bool powerUpEnable = false;
  std::int32_t powerUpIdx = 0;  // keeps its last value when not drawn
  std::int32_t powerUpEnableLevel = 4;
  bool obstacleEnable = false;
  float obstacleChance = 0.0f;
  bool moveEnable = false;
  float moveChance = 0.0f;
  bool lightningObstacleEnable = false;
  std::vector<std::int32_t> lightningObstacleIndexList;
  bool bouncyPlanetEnable = false;
  std::vector<std::int32_t> bouncyPlanetIndexList;  // planets that end a bouncy link
  bool rewardZoneEnable = false;
  std::vector<std::int32_t> rewardZoneIndexList;
  bool portalEnable = false;
  std::vector<std::int32_t> portalIndexList;
  std::vector<Ref<GameObject>> portalSet;  // the level's two portals, in creation order
  bool infoItemEnable = false;
  std::int32_t infoItemIndex = 0;
  std::vector<InfoItemData> qualifyDataList;  // info items that qualified for this level
  InfoItemData currentInfoItemData;           // the info item the level offers
  Ref<GameObject> obstacleTemplate;           // moving meteor (PlanetAssesory)
  Ref<GameObject> lightningObstacleTemplate;  // lightning meteor (PlanetAssesory)
  Ref<GameObject> coinTemplate;               // diamond on a planet
  Ref<GameObject> bouncyPlanetTemplate;
  Ref<GameObject> infoItemTemplate;
  Ref<GameObject> portalTemplate;
  std::vector<Ref<GameObject>> rewardZoneTemplateList;  // RewardZone templates

  // ---- difficulty ----
  float speedAddPercentage = 0.0f;  // last value computed by SpeedAddPercentage()

  // ---- galaxies ----
  // The sky materials of the unlocked galaxies, in unlock order, parallel to
  // PlayerData::skyboxesIndexList once the skies are loaded; empty until then.
  std::vector<std::shared_ptr<Material>> skyboxes;

  // ---- layout (play_level_manager.cpp) ----
  // Builds the level for currentLevel. Expects an empty planetList (the game flow clears the
  // previous level first); a level still on screen is cleared first, with a log line.
  void GenerateLevel();
  // Destroys every planet of planetList with its children (removed at the end of the frame),
  // empties the list and logs "planetList is cleared!". The ending area stays where it is.
  void ClearLevel();
  // Template index, 0, 1 or 2, of the next ordinary planet; the larger ones grow more common
  // zone by zone.
  std::int32_t RandomPlanetIndex();
  // One lean draw in [MinAngle, MaxAngle], never strictly inside (-excludeAngle, excludeAngle).
  // Scene data leaving no such angle gets a plain draw in [MinAngle, MaxAngle] and a log line.
  float RandomLeanAngle();
  // The ship picked up the level's info item: shows currentInfoItemData when an item qualified
  // for this level (qualifyDataList not empty); otherwise nothing.
  void GenerateInfoAndShow();

  // ---- difficulty (level_difficulty.cpp) ----
  // Reading computes the zone of currentLevel (whole part of currentLevel / 5, plus 1) and
  // stores it in `zone`; SetZone stores a value.
  std::int32_t Zone();
  void SetZone(std::int32_t value) { zone = value; }
  // Reading recomputes speedAddPercentage from the player record and the level-XP table.
  float SpeedAddPercentage();
  void SetSpeedAddPercentage(float value) { speedAddPercentage = value; }
  // Sets MinY and MaxY for a zone and level.
  void MaxMinYEquation(std::int32_t _zone, std::int32_t _currentLevel);
  // Planets of a level: 2 at level 0, growing by zone (logged as "PlanetNum <n>").
  std::int32_t CaculatePlanetNumInLevel(std::int32_t _currentLevel);
  // p._gravity and p._speed := fixed values x zone factor (at most 1.2) x player factor.
  void AdjustSpeedAndGravity(Planet& p);
  // Re-applies speed and gravity to every ordinary planet on screen and makes every planet
  // (the power-up one included) take its values in force at once.
  void AdjustAllSpeedAndGravity();

  // Pure parts of the difficulty rules, shared with the tools and the tests.
  static std::int32_t ZoneOfLevel(std::int32_t level);
  static std::int32_t PlanetNumOfLevel(std::int32_t level);
  static float ZoneGapFactor(std::int32_t zone);
  static float LevelGapFactor(std::int32_t level);
  static float SpeedGravityZoneFactor(std::int32_t zone);
  static float PowerUpRadiusFactor(std::int32_t zone);

 private:
  // What one planet step knows while it runs; the feature steps read and extend it.
  struct PlanetStep {
    std::int32_t i = 0;
    std::int32_t templateIndex = 0;
    bool obstacle = false;    // the obstacle draw o
    glm::vec3 previous{0.0f};  // P, the previous planet's position
    glm::vec3 link{0.0f};      // S, the last link
    glm::vec3 side{0.0f};      // Q, the side offset of the last link
    glm::vec3 position{0.0f};  // X = P + S
  };

  // One planet of the chain; false when no planet could be made (no usable template).
  bool RunPlanetStep(PlanetStep& step);
  GameObject* TemplateAt(std::int32_t t) const;

  // Hook points of the zone features (switches and index draws; per-planet attachments; the
  // moving planets; the lightning meteors after the chain). Until those features join, every
  // switch is off, every list empty and the hooks place nothing.
  void SetUpFeatures();
  bool ObstacleDraw();
  void AttachOrdinaryPlanetFeatures(Planet& planet, const PlanetStep& step);
  void AttachPlanetFeatures(Planet& planet, const PlanetStep& step);
  void MovingPlanetStep(Planet& planet, const PlanetStep& step);
  void AddChainEndFeatures();

  std::string lastSpeedLog_;  // the last diagnostic line of SpeedAddPercentage
};

}  // namespace zv
