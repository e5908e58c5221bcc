/*
 * Sets up a zone's pickups and waypoint positions once, in Start, then pins the zone in place on
 * each Update. Awake fills two object lists from named child groups, and Start walks both, so the
 * lists must be filled first. The positions in positionList are a snapshot and are not refreshed
 * here afterwards.
 */
#include "game/level/reward_zone.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/det_math.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace zv {
namespace {

// Clears `out` before the lookup, so a missing group leaves an empty list and a repeated call adds
// no duplicates.
void ChildrenOf(const Transform& root, const char* groupName, std::vector<Ref<GameObject>>& out) {
  out.clear();
  const Transform* group = root.Find(groupName);
  if (!group) return;
  for (Transform* child : group->children()) out.emplace_back(child->gameObject());
}

}  // namespace

void RewardZone::ResolveOwnReferences() {
  ChildrenOf(transform(), kPointsName, rewardObjectList);
  ChildrenOf(transform(), kSpotsName, generatedRewardObjectList);
}

void RewardZone::Awake() {
  ResolveOwnReferences();
}

void RewardZone::Start() {
  originalPos = transform().position();
  // Turn before reading any child position, because waypoints and spots swing with the zone: after
  // a 30 degree turn, a point 2 units straight above it lies at about (-1, 1.73) from it.
  SetRandomRotation();
  positionList.clear();
  const auto type = static_cast<RewardZoneType>(Random::Range(0, 2));
  // Read after the turn: the run follows the points where they now are.
  for (const Ref<GameObject>& point : rewardObjectList) {
    if (GameObject* p = point.get()) positionList.push_back(p->transform().position());
  }
  for (const Ref<GameObject>& spot : generatedRewardObjectList) {
    if (GameObject* s = spot.get()) GenerateReward(type, s->transform().position());
  }
}

void RewardZone::Update() {
  transform().SetPosition(originalPos);
}

void RewardZone::SetRandomRotation() {
  const float degrees = Random::Range(-kMaxTurnDegrees, kMaxTurnDegrees);
  transform().SetRotation(dm::AngleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void RewardZone::GenerateReward(RewardZoneType type, const glm::vec3& position) {
  const GameObject* original =
      type == RewardZoneType::Energy ? energyTemplate.get() : coinTemplate.get();
  if (!original) {
    Log::Warning("RewardZone " + gameObject()->name() + " has no pickup template");
    return;
  }
  gameObject()->scene()->Instantiate(original, position, original->transform().localRotation(),
                                     &transform());
  Log::Info("RewardZone Generated!");
}

}  // namespace zv
