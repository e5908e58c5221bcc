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
// Files: play_level_manager.cpp (layout, clearing), level_difficulty.cpp (difficulty),
// level_features.cpp (the zone features on the chain), level_galaxies.cpp (galaxies and skies).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/data/saved_records.h"
#include "game/level/level_code.h"

namespace zv {

class Material;
class ParticleSystem;
class Planet;
class Text;

class PlayLevelManager : public Singleton<PlayLevelManager> {
  ZV_COMPONENT(PlayLevelManager)

 public:
  // Rules of the chain given by the game's design (tunable values live in the scene data).
  static constexpr float kFirstPlanetY = -0.5f;    // the first planet sits at (0, -0.5, 0)
  static constexpr float kEndingAreaLinks = 1.2f;  // the ending area, links past the last
  static constexpr float kObstacleWidening = 0.65f / 2.25f;  // radius growth beside a meteor
  static constexpr float kBouncyLinkStretch = 1.6f;          // a bouncy link is this much longer
  static constexpr float kSideOffsetStretch = 1.1f;          // length of the side offset Q
  static constexpr float kSideOffsetDegrees = 70.0f;         // angle of Q away from the link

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
  float MaxAngle = 45.0f;      // upper bound of a link's lean, degrees
  float MinAngle = -45.0f;     // lower bound of a link's lean, degrees
  float excludeAngle = 10.0f;  // leans strictly inside (-excludeAngle, +excludeAngle) are redrawn
  std::vector<Ref<GameObject>> planetTemplateList;  // ordinary planets; entries 0, 1, 2 are used
  Ref<GameObject> planetPowerupTemplate;            // the power-up planet
  // The level's goal: a scene object, never made or destroyed; every generation moves it and
  // gives its first capture XP again.
  Ref<GameObject> endingArea;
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

  // ---- zone features (level_features.cpp) ----
  // Switched on zone by zone and recomputed at every generation: the power-up planet (from
  // powerUpEnableLevel, and always from zone 2), moving meteors and lightning meteors (zone 2),
  // the info item (zone 2, by chance), moving planets and reward zones (zone 3), bouncy planets
  // (zone 4), portal pairs (zone 5); diamonds on every level. The index lists of a feature
  // that is off are empty.
  static constexpr float kBouncyDistance = 6.0f;    // the bouncy body's offset, local units
  static constexpr float kPortalSideOffset = 5.5f;  // portals sit this far beside the planet
  static constexpr float kMovingSway = 0.6f;        // a moving planet sways this far each way
  static constexpr float kMovingSpeedMin = 0.1f;    // ... at a speed in this range, units/s
  static constexpr float kMovingSpeedMax = 0.6f;
  static constexpr float kCoinChance = 0.5f;
  static constexpr float kInfoItemChance = 0.5f;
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

  // ---- galaxies (level_galaxies.cpp) ----
  // Scene data: the sky of every galaxy, at the galaxy's position in the data manager's
  // galaxyDataList (a position without a sky gets a plain stand-in sky, with a log line).
  std::vector<std::shared_ptr<Material>> allSkyBoxList;
  // The sky materials of the unlocked galaxies, in unlock order, parallel to
  // PlayerData::skyboxesIndexList once the skies are loaded (first start); only grows.
  std::vector<std::shared_ptr<Material>> skyboxes;
  std::int32_t currentSkyboxIndex = 0;  // position in skyboxes of the sky shown now
  // The next zone start may change the sky at random: false whenever the app starts, set by
  // every generated level that is not the first of its zone, cleared by a change or an unlock.
  bool canChangeskybox = false;
  Ref<Text> galaxyNameText;               // HUD label with the current galaxy's name (may be empty)
  Ref<ParticleSystem> bgPlanetsParticle;  // background planets, restarted on a random change

  // ---- a level played from a code or as the daily level (coded_run.cpp) ----
  // While a coded run is on, currentLevel is the coded level and the layout is drawn from the
  // code's seed (the engine's Random is seeded with it right before the layout, as `zorvane
  // generate` does), no galaxy unlocks and the sky stays; the main progression's level waits in
  // mainLevel and is what the save points store. The run ends (EndCodedRun) at its win or loss.
  struct CodedRun {
    LevelCodeValue level;
    std::optional<std::int64_t> dailyDay;  // set for the daily level of that day
    std::int32_t mainLevel = 0;
  };
  std::optional<CodedRun> codedRun;
  // The code of the level played last, when it had one (the end-of-run board shows it); a level
  // of the main progression clears it.
  std::optional<LevelCodeValue> lastRunCode;
  bool lastRunCodeWon = false;  // that coded run ended in a win
  void StartCodedRun(const LevelCodeValue& level, std::optional<std::int64_t> dailyDay);
  void EndCodedRun();
  // The main progression's level: currentLevel, or the level a coded run set aside.
  std::int32_t MainLevel() const { return codedRun ? codedRun->mainLevel : currentLevel; }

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

  // When first started: loads the skies of the unlocked galaxies (LoadSkyboxes).
  void Start() override;

  // ---- zone features (level_features.cpp) ----
  // Moving meteors off: false, no draw. On: one draw, true with obstacleChance =
  // 1 / planetNumInLevel x zone x 0.5.
  bool CheckIfObtaclePlanet();
  // The same for moving planets (moveEnable, moveChance).
  bool CheckIfMovingPlanet();
  // One draw: a diamond for planet `index` with chance 0.5, never on a lightning planet.
  bool CheckIfCoinOnPlanet(std::int32_t index);
  // Attaches a diamond to `p`: a child at a random angle, 0.4 to 5/12 of its gravity field's
  // y scale from its centre (inside the field); sets p.hasCoin and p.coin.
  void GenerateCoinOnPlanet(Planet& p);
  // Draws one more lightning index: in [0, pu) for the first, [0, planetNumInLevel) after;
  // never a bouncy planet, the planet before one, the power-up planet or a repeat.
  void GeneratedAndAddNormalLightningObastacleIndex();
  // After the chain and the ending area: a lightning meteor on every planet of the lightning
  // list, pointing along the path to the next planet (planet 1 from planet 0, the ending area
  // from the last); from level 25 some of the middle ones turn.
  void AddLightningObstacles();
  // Rebuilds qualifyDataList from the data manager's info items (unlocked by this level, not
  // yet found, each passing its rarity draw) and picks currentInfoItemData among them; with
  // none, currentInfoItemData keeps its value.
  void RefleshQualifyInfoDataList();
  // The ship picked up the level's info item: shows currentInfoItemData when an item qualified
  // for this level (qualifyDataList not empty); otherwise nothing.
  void GenerateInfoAndShow();

  // ---- galaxies (level_galaxies.cpp) ----
  // At first start: galaxy 0 is unlocked for a record without skies; fills skyboxes from the
  // record's skyboxesIndexList and shows the saved sky. A damaged record (an unknown galaxy, a
  // position past the list) is shown as well as it can be and logged; nothing is dropped.
  void LoadSkyboxes();
  // At the start of every generation: unlocks every galaxy whose required level is reached,
  // changes the sky at random at the first level of a zone reached from the previous zone, and
  // names the current galaxy.
  void SetupSkyBox();
  // Unlocks the galaxy at `index` of galaxyDataList (by level, or bought): saves the galaxy list
  // and the player record, switches to its sky, counts "Find new galaxy" (2 skies) and
  // "Explorer" (5 skies) and refreshes the HUD's notification dots. An unlocked galaxy whose sky
  // is already in use changes and saves nothing.
  void AddNewUnlockSkybox(std::int32_t index);
  // Shows the most recently unlocked sky and saves its position in the player record.
  void ChangeToNewestSkybox();
  // currentGalaxyData := the galaxy shown now; the HUD label shows its name.
  void ChangeCurrentGalaxyData();
  // The level a galaxy's requirement text names: a decimal integer (surrounding blanks and a
  // sign allowed); any other text counts as 0.
  static std::int32_t ParseRequirementLevel(std::string_view text);

  // ---- difficulty (level_difficulty.cpp) ----
  // Reading computes the zone of currentLevel (whole part of currentLevel / 5, plus 1) and
  // stores it in `zone`; SetZone stores a value.
  std::int32_t Zone();
  void SetZone(std::int32_t value) { zone = value; }
  // Reading recomputes speedAddPercentage from the player record and the level-XP table.
  float SpeedAddPercentage();
  void SetSpeedAddPercentage(float value) { speedAddPercentage = value; }
  // The gap range's scale stops growing here. The zone factor grows with the square of the
  // zone, and from about level 125 its widest gaps would outrun the fuel of a ship with no
  // upgrade (1.25 s at 7.5 units/s, about 9.4 units from an orbit inside its field), and from
  // about level 220 those of a fully upgraded one: a level no press could win. At 9 the widest
  // gap is 7.2 units; every level up to 119 lies below it and keeps its layout.
  static constexpr float kMaxGapScale = 9.0f;
  // Sets MinY and MaxY for a zone and level: the level and zone factors times baseMaxMinY, the
  // scale at most kMaxGapScale.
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
    bool obstacle = false;     // the obstacle draw o
    glm::vec3 previous{0.0f};  // P, the previous planet's position
    glm::vec3 link{0.0f};      // S, the last link
    glm::vec3 side{0.0f};      // Q, the side offset of the last link
    glm::vec3 position{0.0f};  // X = P + S
  };

  // One planet of the chain; false when no planet could be made (no usable template).
  bool RunPlanetStep(PlanetStep& step);
  GameObject* TemplateAt(std::int32_t t) const;

  // The zone features, called from the layout: switches and index draws before the chain;
  // per-planet attachments (ordinary planets; every planet); the moving planets; the lightning
  // meteors after the chain.
  void SetUpFeatures();
  bool ObstacleDraw();
  void AttachOrdinaryPlanetFeatures(Planet& planet, const PlanetStep& step);
  void AttachPlanetFeatures(Planet& planet, const PlanetStep& step);
  void MovingPlanetStep(Planet& planet, const PlanetStep& step);
  void AddChainEndFeatures();
  // The index draws, in their order.
  void DrawPowerUpIndex();
  void DrawBouncyIndices();
  void DrawRewardZoneIndices();
  void DrawPortalIndices();
  void DrawLightningIndices();
  void DrawInfoItemIndex();
  // A copy of `original` at `position` turned `zDegrees` about z, under `parent`; nullptr (and
  // one log line per generation and kind) when the scene has no such template.
  enum class FeatureKind : std::uint8_t {
    Meteor,
    LightningMeteor,
    Diamond,
    BouncyPlanet,
    InfoItem,
    Portal,
    RewardZone
  };
  GameObject* PlaceFeature(const Ref<GameObject>& original, FeatureKind kind,
                           const glm::vec3& position, float zDegrees, Transform* parent);

  // Galaxies: the sky at a galaxy position (a stand-in when the scene has none), showing a sky.
  std::shared_ptr<Material> SkyOf(std::int32_t galaxy);
  void ShowSky(const std::shared_ptr<Material>& sky);
  void ChangeSkyAtZoneStart();

  std::string lastSpeedLog_;                  // the last diagnostic line of SpeedAddPercentage
  std::uint32_t missingTemplatesLogged_ = 0;  // kinds of feature template found missing
};

}  // namespace zv
