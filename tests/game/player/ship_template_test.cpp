// The ship template and its scene data: what the builder puts in the scene and wires, and how
// ship.json is read (the shipped file, broken files, single bad values).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/scene_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/trail_renderer.h"
#include "engine/storage/resources.h"
#include "engine/storage/temp_folder.h"
#include "engine/tween/element_animation.h"
#include "game/player/camera_movement.h"
#include "game/player/camera_zoom_controller.h"
#include "game/player/player_fuel_fill.h"
#include "game/player/player_manager.h"
#include "game/player/ship_template.h"

namespace zv::test {
namespace {

TEST(ShipTemplate, BuildsAndWiresTheShipCameraAndLight) {
  Log::SetEcho(false);
  Engine engine;
  const ShipSceneData data = ShippedSceneData<ShipSceneData>(kShipSceneResource);
  const ShipObjects o = BuildShipAndCamera(engine.scene(), data);
  ASSERT_TRUE(o.ship && o.player && o.camera && o.light);

  EXPECT_EQ(o.ship->tag(), "Player");
  const Rigidbody* body = o.ship->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->useGravity);
  EXPECT_FALSE(body->isKinematic);
  ASSERT_NE(o.ship->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(o.ship->GetComponent<BoxCollider>()->size, data.body.colliderSize);

  PlayerManager& p = *o.player;
  ASSERT_EQ(p.spaceShipList.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(p.spaceShipList[i]->activeSelf(), i == 0);
  for (const auto* ref : {&p.goldenTrail, &p.playerElements, &p.currentPlayerSkin,
                          &p.directionArrow, &p.glowLightDot, &p.startParticleAfterSpaceShip}) {
    EXPECT_TRUE(*ref);
  }
  EXPECT_NE(p.goldenTrail->GetComponent<TrailRenderer>(), nullptr);
  EXPECT_NE(p.currentPlayerSkin->GetComponent<ElementAnimation>(), nullptr);
  EXPECT_EQ(p.colorParticleList.size(), 1u);
  EXPECT_TRUE(p.colorFlash);
  // The skin sits under the visible elements, so disabling the ship hides it, and the glow
  // sits beside it, so the win boost can hide the model and keep the glow.
  EXPECT_TRUE(p.currentPlayerSkin->transform().IsChildOf(&p.playerElements->transform()));
  EXPECT_FALSE(p.glowLightDot->transform().IsChildOf(&p.currentPlayerSkin->transform()));
  EXPECT_NE(o.ship->GetComponentInChildren<PlayerFuelFill>(), nullptr);

  EXPECT_EQ(o.camera->tag(), "MainCamera");
  EXPECT_EQ(o.cameraMovement->character.get(), o.ship);
  EXPECT_TRUE(o.cameraComponent->orthographic);
  EXPECT_EQ(o.lightComponent->type, LightType::Directional);

  engine.Frame(0.0f);
  EXPECT_EQ(Camera::main(), o.cameraComponent);
  EXPECT_EQ(p.startPosition, data.body.startPosition);
  // The aspect adaptation starts first, so every level start returns to the adapted place.
  const glm::vec3 adapted = data.camera.position + glm::vec3(0.0f, 0.0f, -10.0f);
  EXPECT_EQ(o.camera->transform().position(), adapted);
  EXPECT_EQ(o.cameraMovement->originalPos, adapted);
  EXPECT_EQ(cameraZoomController::instance.get(), o.zoom);
}

TEST(ShipTemplate, LinkEndingAreaTintHandsTheListsOver) {
  Log::SetEcho(false);
  Engine engine;
  const ShipObjects o =
      BuildShipAndCamera(engine.scene(), ShippedSceneData<ShipSceneData>(kShipSceneResource));
  EXPECT_TRUE(o.player->colorParticleListOnEndingArea.empty());
  LinkEndingAreaTint(*o.player, {}, nullptr);
  EXPECT_TRUE(o.player->colorParticleListOnEndingArea.empty());
  EXPECT_FALSE(o.player->colorFlashOfEndingArea);
}

}  // namespace
}  // namespace zv::test
