// The zone features on a level's chain: when each is switched on, which planets carry it, and
// the objects placed for it — the power-up planet's index, moving meteors, lightning meteors,
// diamonds, moving planets, bouncy planets, reward zones, portal pairs and the info item.
//
// Every "draw again while..." rule draws once among its admissible values (DrawAdmissible),
// which gives the same distribution as redrawing; a rule left with no admissible value at
// some planet count places nothing and says so in one log line instead of looping forever.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/data/game_data_manager.h"
#include "game/level/admissible_draw.h"
#include "game/level/bouncy_planet.h"
#include "game/level/level_math.h"
#include "game/level/planet.h"
#include "game/level/planet_assesory.h"
#include "game/level/play_level_manager.h"
#include "game/ui/info_message_ui_manager.h"

namespace zv {
namespace {

using level_math::Contains;
using level_math::RotateZ;
using level_math::SignedAngleFromUp;

// Whole part of a / b after a single-precision division, as the level rules count planets.
std::int32_t WholePart(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<float>(a) / static_cast<float>(b));
}

// First zone of each feature (the power-up planet may come earlier, from powerUpEnableLevel).
constexpr std::int32_t kPowerUpZone = 2;
constexpr std::int32_t kInfoItemZone = 2;
constexpr std::int32_t kMeteorZone = 2;
constexpr std::int32_t kMovingZone = 3;
constexpr std::int32_t kRewardZoneZone = 3;
constexpr std::int32_t kBouncyZone = 4;
constexpr std::int32_t kPortalZone = 5;
// Special levels: planet 2 of level 4 carries a meteor, planet 2 of level 9 moves, planet 0 of
// levels 8 and 10 carries a lightning meteor, level 5 always offers a qualified info item.
constexpr std::int32_t kMeteorLevel = 4;
constexpr std::int32_t kMovingLevel = 9;
constexpr std::int32_t kSpecialPlanet = 2;
constexpr std::int32_t kSureInfoItemLevel = 5;
// Levels from which a further bouncy planet, reward zone or lightning draw is added.
constexpr std::int32_t kSecondBouncyLevel = 25;
constexpr std::int32_t kThirdBouncyLevel = 35;
constexpr std::int32_t kFourthBouncyLevel = 60;
constexpr std::int32_t kSecondRewardZoneLevel = 30;
constexpr std::int32_t kLightningDrawLevels[] = {12, 22, 32, 42};
// Lightning meteors in the middle of the chain turn from level 25 (half of them) and from
// level 35 (three in four).
constexpr std::int32_t kTurningLightningLevel = 25;
constexpr std::int32_t kMostlyTurningLightningLevel = 35;
// A diamond sits at 4/5 to 5/6 of half its planet's field scale from the centre.
constexpr float kCoinInner = 0.5f * 4.0f / 5.0f;
constexpr float kCoinOuter = 0.5f * 5.0f / 6.0f;

// Names of PlayLevelManager::FeatureKind, for log lines.
constexpr const char* kFeatureNames[] = {
    "meteor", "lightning meteor", "diamond", "bouncy planet", "info item", "portal", "reward zone"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Switches and index draws, before the chain

void PlayLevelManager::SetUpFeatures() {
  missingTemplatesLogged_ = 0;
  const std::int32_t L = currentLevel;
  // Every list is drawn afresh: a feature that is off this level has none of its indices.
  bouncyPlanetIndexList.clear();
  rewardZoneIndexList.clear();
  portalIndexList.clear();
  portalSet.clear();
  lightningObstacleIndexList.clear();

  powerUpEnable = L >= powerUpEnableLevel || zone >= kPowerUpZone;
  obstacleEnable = zone >= kMeteorZone;
  lightningObstacleEnable = zone >= kMeteorZone;
  moveEnable = zone >= kMovingZone;
  rewardZoneEnable = zone >= kRewardZoneZone;
  bouncyPlanetEnable = zone >= kBouncyZone;
  portalEnable = zone >= kPortalZone;
  // Off in zone 1, also when an earlier level (before a progress reset) had switched it on.
  infoItemEnable = false;
  if (zone >= kInfoItemZone) {
    RefleshQualifyInfoDataList();
    if (!qualifyDataList.empty()) {
      const float r = Random::Range(0.0f, 1.0f);
      infoItemEnable = L == kSureInfoItemLevel || r <= kInfoItemChance;
    }
  }

  if (powerUpEnable) DrawPowerUpIndex();
  if (bouncyPlanetEnable) DrawBouncyIndices();
  if (rewardZoneEnable) DrawRewardZoneIndices();
  if (portalEnable) DrawPortalIndices();
  if (lightningObstacleEnable) DrawLightningIndices();
  if (infoItemEnable) DrawInfoItemIndex();
}

void PlayLevelManager::DrawPowerUpIndex() {
  const std::int32_t n = planetNumInLevel;
  powerUpIdx = Random::Range(WholePart(2 * n, 5), WholePart(3 * n, 5));
}

void PlayLevelManager::DrawBouncyIndices() {
  const std::int32_t n = planetNumInLevel;
  const std::int32_t L = currentLevel;
  const std::int32_t pu = powerUpIdx;
  // A bouncy link never ends at the power-up planet nor leaves from it.
  auto nextToPowerUp = [pu](std::int32_t a) { return a == pu || a - 1 == pu; };
  struct Draw {
    bool on;
    std::int32_t lo, hi;
    size_t distinctFrom;  // must differ from the first this many accepted values
  };
  const Draw draws[] = {
      {true, 2, WholePart(2 * n, 5), 0},
      {L >= kSecondBouncyLevel, WholePart(4 * n, 5), n - 1, 0},
      {L >= kThirdBouncyLevel, 2, WholePart(2 * n, 5), 1},
      {L >= kFourthBouncyLevel, 2, n - 1, 3},
  };
  for (const Draw& d : draws) {
    if (!d.on) break;
    const std::optional<std::int32_t> a = DrawAdmissible(d.lo, d.hi, [&](std::int32_t v) {
      if (nextToPowerUp(v)) return true;
      for (size_t k = 0; k < d.distinctFrom && k < bouncyPlanetIndexList.size(); ++k) {
        if (bouncyPlanetIndexList[k] == v) return true;
      }
      return false;
    });
    if (!a) {
      Log::Warning("GenerateLevel: level " + std::to_string(L) + " (" + std::to_string(n) +
                   " planets) leaves no planet for bouncy link " +
                   std::to_string(bouncyPlanetIndexList.size() + 1) + "; it is left out");
      continue;
    }
    bouncyPlanetIndexList.push_back(*a);
  }
}

void PlayLevelManager::DrawRewardZoneIndices() {
  const std::int32_t n = planetNumInLevel;
  const std::int32_t L = currentLevel;
  auto onBouncy = [this](std::int32_t v) { return Contains(bouncyPlanetIndexList, v); };
  const struct {
    bool on;
    std::int32_t lo, hi;
  } draws[] = {
      {true, 2, powerUpIdx + 1},  // the power-up planet itself may carry it
      {L >= kSecondRewardZoneLevel, WholePart(4 * n, 5), n},
  };
  for (const auto& d : draws) {
    if (!d.on) break;
    if (const std::optional<std::int32_t> v = DrawAdmissible(d.lo, d.hi, onBouncy)) {
      rewardZoneIndexList.push_back(*v);
    } else {
      Log::Warning("GenerateLevel: level " + std::to_string(L) + " (" + std::to_string(n) +
                   " planets) leaves no planet for reward zone " +
                   std::to_string(rewardZoneIndexList.size() + 1) + "; it is left out");
    }
  }
}

void PlayLevelManager::DrawPortalIndices() {
  const std::int32_t n = planetNumInLevel;
  const std::int32_t L = currentLevel;
  auto taken = [this](std::int32_t v) {
    return Contains(rewardZoneIndexList, v) || Contains(bouncyPlanetIndexList, v);
  };
  const std::optional<std::int32_t> p1 = DrawAdmissible(1, powerUpIdx - 1, taken);
  // The exit lies zone - 2 to zone + 1 planets after the entry, and on the chain: a portal
  // whose partner would lie past the last planet leads nowhere.
  const std::int32_t z = WholePart(L, 5);
  std::optional<std::int32_t> step;
  if (p1) {
    step = DrawAdmissible(z - 1, z + 3, [&](std::int32_t s) {
      const std::int32_t p2 = *p1 + s;
      return p2 >= n || taken(p2);
    });
  }
  if (!p1 || !step) {
    // Expected on long levels of high zones, where the exit often lies past the last planet.
    Log::Info("GenerateLevel: level " + std::to_string(L) + " (" + std::to_string(n) +
              " planets) leaves no planet for " + (p1 ? "the exit portal" : "the entry portal") +
              "; the level has no portals");
    return;
  }
  portalIndexList.push_back(*p1);
  portalIndexList.push_back(*p1 + *step);
}

void PlayLevelManager::DrawLightningIndices() {
  const std::int32_t L = currentLevel;
  if (L == 8 || L == 10) lightningObstacleIndexList.push_back(0);
  for (const std::int32_t from : kLightningDrawLevels) {
    if (L < from) break;
    const float r = Random::Range(0.0f, 1.0f);
    if (r + static_cast<float>(L) / 100.0f > 0.5f) GeneratedAndAddNormalLightningObastacleIndex();
  }
}

void PlayLevelManager::GeneratedAndAddNormalLightningObastacleIndex() {
  // The first lightning meteor always comes before the power-up planet.
  const std::int32_t hi = lightningObstacleIndexList.empty() ? powerUpIdx : planetNumInLevel;
  const std::optional<std::int32_t> b = DrawAdmissible(0, hi, [this](std::int32_t v) {
    for (const std::int32_t d : bouncyPlanetIndexList) {
      if (v == d || v == d - 1) return true;
    }
    return v == powerUpIdx || Contains(lightningObstacleIndexList, v);
  });
  if (!b) {
    Log::Warning("GenerateLevel: level " + std::to_string(currentLevel) + " (" +
                 std::to_string(planetNumInLevel) +
                 " planets) leaves no planet for another lightning meteor; it is left out");
    return;
  }
  lightningObstacleIndexList.push_back(*b);
}

void PlayLevelManager::DrawInfoItemIndex() {
  const std::int32_t hi = portalEnable ? planetNumInLevel : powerUpIdx + 1;
  const std::optional<std::int32_t> v = DrawAdmissible(1, hi, [this](std::int32_t i) {
    return Contains(rewardZoneIndexList, i) || Contains(bouncyPlanetIndexList, i) ||
           Contains(portalIndexList, i);
  });
  if (!v) {
    infoItemEnable = false;
    Log::Warning("GenerateLevel: level " + std::to_string(currentLevel) + " (" +
                 std::to_string(planetNumInLevel) +
                 " planets) leaves no planet for the info item; the level has none");
    return;
  }
  infoItemIndex = *v;
}

void PlayLevelManager::RefleshQualifyInfoDataList() {
  qualifyDataList.clear();
  GameDataManager* data = GameDataManager::instance();
  if (!data) return;
  for (const InfoItemData& item : data->infoItemDataList) {
    if (item.unlockLevel > currentLevel) continue;
    const float r = Random::Range(0.0f, 1.0f);
    if (r <= item.rarityPercetage / 100.0f && !item.isUnlock) qualifyDataList.push_back(item);
  }
  if (!qualifyDataList.empty()) {
    const auto at = Random::Range(0, static_cast<int>(qualifyDataList.size()));
    currentInfoItemData = qualifyDataList[static_cast<size_t>(at)];
  }
}

void PlayLevelManager::GenerateInfoAndShow() {
  if (qualifyDataList.empty()) return;
  Log::Info("Info item found: " + currentInfoItemData.name);
  if (InfoMessageUIManager* board = InfoMessageUIManager::instance()) {
    board->UIMovieIn(currentInfoItemData);
  }
}

// ---------------------------------------------------------------------------------------------
// Per-planet draws

bool PlayLevelManager::ObstacleDraw() {
  return CheckIfObtaclePlanet();
}

bool PlayLevelManager::CheckIfObtaclePlanet() {
  if (!obstacleEnable) return false;
  obstacleChance = 1.0f / static_cast<float>(planetNumInLevel) * static_cast<float>(zone) * 0.5f;
  return Random::Range(0.0f, 1.0f) <= obstacleChance;
}

bool PlayLevelManager::CheckIfMovingPlanet() {
  if (!moveEnable) return false;
  moveChance = 1.0f / static_cast<float>(planetNumInLevel) * static_cast<float>(zone) * 0.5f;
  return Random::Range(0.0f, 1.0f) <= moveChance;
}

bool PlayLevelManager::CheckIfCoinOnPlanet(std::int32_t index) {
  const float r = Random::Range(0.0f, 1.0f);
  return r <= kCoinChance && !Contains(lightningObstacleIndexList, index);
}

GameObject* PlayLevelManager::PlaceFeature(const Ref<GameObject>& original, FeatureKind kind,
                                           const glm::vec3& position, float zDegrees,
                                           Transform* parent) {
  const GameObject* t = original.get();
  if (!t) {
    const auto k = static_cast<std::uint32_t>(kind);
    if (!(missingTemplatesLogged_ & (1u << k))) {
      missingTemplatesLogged_ |= 1u << k;
      Log::Warning(std::string("GenerateLevel: the scene has no ") + kFeatureNames[k] +
                   " template; none is placed");
    }
    return nullptr;
  }
  Scene* scene = gameObject() ? gameObject()->scene() : Scene::Current();
  return scene->Instantiate(t, position, level_math::RotationZ(zDegrees), parent);
}

void PlayLevelManager::GenerateCoinOnPlanet(Planet& p) {
  const SphereCollider* field = p.inGravityCollider.get();
  const Transform* fieldTransform = field ? &field->transform() : nullptr;
  if (!fieldTransform) {
    Transform* child = p.transform().Find(Planet::kGravityFieldName);
    fieldTransform = child;
  }
  const float s = fieldTransform ? fieldTransform->localScale().y : 1.0f;
  const float c = Random::Range(s * kCoinInner, s * kCoinOuter);
  const float angle = Random::Range(0.0f, 360.0f);
  GameObject* coin = PlaceFeature(coinTemplate, FeatureKind::Diamond, p.transform().position(),
                                  0.0f, &p.transform());
  if (!coin) return;
  coin->transform().SetLocalPosition(RotateZ(glm::vec3(0.0f, c, 0.0f), angle));
  p.hasCoin = true;
  p.coin = coin;
}

// ---------------------------------------------------------------------------------------------
// Per-planet attachments

void PlayLevelManager::AttachOrdinaryPlanetFeatures(Planet& planet, const PlanetStep& step) {
  const std::int32_t i = step.i;
  if (CheckIfCoinOnPlanet(i)) GenerateCoinOnPlanet(planet);

  if (bouncyPlanetEnable && Contains(bouncyPlanetIndexList, i) && i >= 1 &&
      static_cast<size_t>(i - 1) < planetList.size()) {
    if (Planet* before = planetList[static_cast<size_t>(i - 1)].get()) {
      const glm::vec3 a = planet.transform().position();
      const glm::vec3 b = before->transform().position();
      GameObject* bouncy =
          PlaceFeature(bouncyPlanetTemplate, FeatureKind::BouncyPlanet, (a + b) * 0.5f,
                       SignedAngleFromUp(a - b), &before->transform());
      if (BouncyPlanet* bp = bouncy ? bouncy->GetComponent<BouncyPlanet>() : nullptr) {
        bp->InitPlanet(kBouncyDistance, a.x - b.x > 0.0f);
      }
    }
  }

  if (step.obstacle || (i == kSpecialPlanet && currentLevel == kMeteorLevel)) {
    if (PlaceFeature(obstacleTemplate, FeatureKind::Meteor, planet.transform().position(), 0.0f,
                     &planet.transform())) {
      planet.hasObstacle = true;
    }
  }
}

void PlayLevelManager::AttachPlanetFeatures(Planet& planet, const PlanetStep& step) {
  const std::int32_t i = step.i;
  if (portalEnable) {
    for (const std::int32_t at : portalIndexList) {
      if (at != i) continue;
      Zone();
      // Beside the planet, on the side that faces the middle of the screen.
      const float side = kPortalSideOffset * (static_cast<float>(zone) / 100.0f + 1.0f);
      const float dx = step.position.x > 0.0f ? -side : side;
      if (GameObject* portal =
              PlaceFeature(portalTemplate, FeatureKind::Portal,
                           step.position + glm::vec3(dx, 0.0f, 0.0f), 0.0f, &planet.transform())) {
        portalSet.emplace_back(portal);
      }
    }
  }
  // The info item and the reward zones sit off the link leading here, on its far side.
  const glm::vec3 aside = step.previous + step.side;
  if (infoItemEnable && i == infoItemIndex) {
    PlaceFeature(infoItemTemplate, FeatureKind::InfoItem, aside, 0.0f, &planet.transform());
  }
  if (rewardZoneEnable) {
    for (const std::int32_t at : rewardZoneIndexList) {
      if (at != i) continue;
      const auto pick = Random::Range(0, static_cast<int>(rewardZoneTemplateList.size()));
      const Ref<GameObject> none;
      const Ref<GameObject>& t =
          rewardZoneTemplateList.empty() ? none : rewardZoneTemplateList[static_cast<size_t>(pick)];
      PlaceFeature(t, FeatureKind::RewardZone, aside, 0.0f, &planet.transform());
    }
  }
}

void PlayLevelManager::MovingPlanetStep(Planet& planet, const PlanetStep& step) {
  const std::int32_t i = step.i;
  bool moves = false;
  if (moveEnable) moves = CheckIfMovingPlanet() && i != 0;  // planet 0 draws too, never moves
  if (!moves) moves = i == kSpecialPlanet && currentLevel == kMovingLevel;
  if (!moves) return;
  const std::int32_t d = DrawAdmissible(-1, 2, [](std::int32_t v) { return v == 0; }).value_or(1);
  const float v = Random::Range(kMovingSpeedMin, kMovingSpeedMax);
  // Sways kMovingSway to one side and back, for as long as the planet lives.
  Tween::MoveX(planet.transform(), static_cast<float>(d) * kMovingSway, v)
      .SetRelative()
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
  movingPlanetIndexList.push_back(i);
}

// ---------------------------------------------------------------------------------------------
// After the chain

void PlayLevelManager::AddChainEndFeatures() {
  AddLightningObstacles();
}

void PlayLevelManager::AddLightningObstacles() {
  const std::int32_t count = static_cast<std::int32_t>(planetList.size());
  const std::int32_t last = planetNumInLevel - 1;
  for (const std::int32_t k : lightningObstacleIndexList) {
    Planet* planet = k >= 0 && k < count ? planetList[static_cast<size_t>(k)].get() : nullptr;
    if (!planet) {
      Log::Warning("GenerateLevel: lightning meteor " + std::to_string(k) +
                   " has no planet on the chain; it is left out");
      continue;
    }
    const glm::vec3 from = planet->transform().position();
    // Planet 0 points at planet 1 and the last planet at the ending area; the others at the
    // next planet. A chain too short for its target points at the ending area.
    const std::int32_t next = k + 1;
    glm::vec3 to = from + glm::vec3(0.0f, 1.0f, 0.0f);
    if (k != last && next < count && planetList[static_cast<size_t>(next)]) {
      to = planetList[static_cast<size_t>(next)]->transform().position();
    } else if (const GameObject* goal = endingArea.get()) {
      to = goal->transform().position();
    }
    GameObject* meteor = PlaceFeature(lightningObstacleTemplate, FeatureKind::LightningMeteor, from,
                                      SignedAngleFromUp(to - from), &planet->transform());
    if (!meteor) continue;
    if (k != 0 && k != last) {
      const float r = Random::Range(0.0f, 1.0f);
      const std::int32_t L = currentLevel;
      const bool turns =
          (L >= kTurningLightningLevel && L < kMostlyTurningLightningLevel && r <= 0.5f) ||
          (L >= kMostlyTurningLightningLevel && r <= 0.75f);
      if (turns) {
        if (PlanetAssesory* a = meteor->GetComponent<PlanetAssesory>()) a->RotateLightningMeteror();
      }
    }
    planet->hasLightningObstacle = true;
  }
}

}  // namespace zv
