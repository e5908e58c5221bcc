// RewardZone: a cluster of diamond or energy pickups beside a planet, with the waypoints the
// ship runs through once it touches one of them. It hangs under its planet but keeps its own
// world position every frame, so a moving planet does not carry it along.
//
// When first started: it remembers its position, turns to a random angle in [-45, 45] degrees
// about z, records the waypoints' world positions (after the turn) and creates one pickup, all
// of one type drawn at random, at each pickup spot, as children of the zone.
//
// Children (the level templates build them so): "Points" holding the waypoints in order (each a
// sphere trigger tagged "RewardPoint") and "Spots" holding the empty pickup spots in order.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

enum class RewardZoneType : std::int32_t {
  Diamond = 0,
  Energy = 1,
};

class RewardZone : public Behaviour {
  ZV_COMPONENT(RewardZone)

 public:
  static constexpr const char* kPointsName = "Points";
  static constexpr const char* kSpotsName = "Spots";
  static constexpr float kMaxTurnDegrees = 45.0f;

  RewardZone() = default;
  RewardZone(const RewardZone&) = default;

  // --- fields, in declared order ---
  Ref<GameObject> coinTemplate;                            // diamond pickup template
  Ref<GameObject> energyTemplate;                          // energy pickup template
  std::vector<Ref<GameObject>> rewardObjectList;           // waypoints, in run order
  std::vector<Ref<GameObject>> generatedRewardObjectList;  // pickup spots
  std::vector<glm::vec3> positionList;  // world positions of the waypoints, after the turn
  glm::vec3 originalPos{0.0f};

  // World rotation := a random turn about z in [-45, 45] degrees.
  void SetRandomRotation();
  // A copy of the energy or diamond template at `position`, with the template's own local
  // rotation, as a child of the zone.
  void GenerateReward(RewardZoneType type, const glm::vec3& position);

  // Refills both lists from the "Points" and "Spots" children (copies do it at creation).
  void ResolveOwnReferences();
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace zv
