/*
 * Turns a meteor by rotating its own transform about local z, which carries the offset rock round
 * the planet. Direction and speed are stored first, then one endless tween is built from both.
 * Start sets this going for moving meteors only; a lightning meteor waits for an outside call.
 */
#include "game/level/planet_assesory.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace zv {

void PlanetAssesory::Awake() {
  // A copy looks its own orbit marker up; the template's would point into the template.
  Transform* orbit = transform().Find(kOrbitName);
  obitCollider = orbit ? orbit->gameObject() : nullptr;
}

void PlanetAssesory::Start() {
  InitTheAssesory();
  if (Transform* parent = transform().parent()) {
    if (Transform* first = parent->GetChild(0)) transform().SetLocalScale(first->localScale());
  }
}

void PlanetAssesory::InitTheAssesory() {
  if (assesoryType != AssesoryType::MovingMeteror) return;
  speed = Random::Range(speedMin, speedMax);
  DrawDirection();
  TurnForever();
}

void PlanetAssesory::RotateLightningMeteror() {
  if (assesoryType != AssesoryType::LightningMeteror) return;
  DrawDirection();
  // Must precede TurnForever, which refuses the default speed of 0.
  speed = kLightningTurnSpeed;
  TurnForever();
}

void PlanetAssesory::DrawDirection() {
  // Either way round, evenly: draw from {-1, 0, 1} minus 0.
  do {
    direction = Random::Range(-1, 2);
  } while (direction == 0);
}

void PlanetAssesory::TurnForever() {
  // Written as a negation so that NaN is refused too.
  if (!(speed > 0.0f)) {
    Log::Warning("PlanetAssesory " + gameObject()->name() + " has no turning speed; it stays put");
    return;
  }
  // Speed-based, so the last argument is a rate: at 20, one 360-degree loop lasts 18 seconds.
  Tween::LocalRotate(transform(), glm::vec3(0.0f, 0.0f, 360.0f * static_cast<float>(direction)),
                     speed)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart)
      .SetSpeedBased();
}

}  // namespace zv
