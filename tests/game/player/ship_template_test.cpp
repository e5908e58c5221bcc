// The ship template and its scene data: what the builder puts in the scene and wires, and how
// ship.json is read (the shipped file, broken files, single bad values).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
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
  const ShipSceneData data = ShipSceneData::Defaults();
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
  const ShipObjects o = BuildShipAndCamera(engine.scene(), ShipSceneData::Defaults());
  EXPECT_TRUE(o.player->colorParticleListOnEndingArea.empty());
  LinkEndingAreaTint(*o.player, {}, nullptr);
  EXPECT_TRUE(o.player->colorParticleListOnEndingArea.empty());
  EXPECT_FALSE(o.player->colorFlashOfEndingArea);
}

TEST(ShipSceneData, TheShippedFileHoldsTheBuiltInValues) {
  Log::SetEcho(false);
  Log::ClearRecent();
  const ShipSceneData loaded = LoadShipSceneData();
  EXPECT_EQ(loaded.source, "data/ship");
  EXPECT_TRUE(loaded.SameValues(ShipSceneData::Defaults()));
  EXPECT_FALSE(Log::Contains("kept default"));
}

struct BadValueCase {
  const char* name;
  const char* text;
  const char* problem;  // the key named in the problem line
};

class ShipSceneDataBadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(ShipSceneDataBadValue, KeepsTheDefaultAndNamesTheKey) {
  ShipSceneData d = ShipSceneData::Defaults();
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseShipSceneData(GetParam().text, d, &problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
  EXPECT_TRUE(d.SameValues(ShipSceneData::Defaults()));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShipSceneDataBadValue,
    ::testing::Values(
        BadValueCase{"WrongType", R"({"ship": {"startPosition": "below"}})", "ship.startPosition"},
        BadValueCase{"ShortArray", R"({"ship": {"colliderSize": [1, 2]}})", "ship.colliderSize"},
        BadValueCase{"ZeroSize", R"({"ship": {"colliderSize": [0, 1, 1]}})", "ship.colliderSize"},
        BadValueCase{"FourModels", R"({"models": [{}, {}, {}, {}]})", "models"},
        BadValueCase{"ModelNotAnObject", R"({"models": [{}, {}, 3, {}, {}]})", "models[2]"},
        BadValueCase{"AdaptOutOfRange", R"({"camera": {"adaptPosition": 2}})",
                     "camera.adaptPosition"},
        BadValueCase{"BoolAsNumber", R"({"camera": {"orthographic": 1}})", "camera.orthographic"},
        BadValueCase{"ColourAboveOne", R"({"trail": {"color": [1, 2, 0]}})", "trail.color"},
        BadValueCase{"SectionNotAnObject", R"({"effects": []})", "effects"},
        BadValueCase{"NestedParticles", R"({"effects": {"engine": {"rate": -1}}})",
                     "effects.engine.rate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShipSceneData, GoodValuesReplaceTheDefaults) {
  ShipSceneData d = ShipSceneData::Defaults();
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseShipSceneData(
      R"({"ship": {"startPosition": [1, -6, 0]}, "models": [{}, {"variant": 7}, {}, {}, {}],
          "camera": {"orthographic": false, "fieldOfView": 80}, "trail": {"color": [0, 0, 1]}})",
      d, &problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(d.body.startPosition, glm::vec3(1.0f, -6.0f, 0.0f));
  EXPECT_EQ(d.ships[1].variant, 7);
  EXPECT_EQ(d.ships[0].variant, 0);
  EXPECT_FALSE(d.camera.orthographic);
  EXPECT_EQ(d.camera.fieldOfView, 80.0f);
  EXPECT_EQ(d.trail.color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST(ShipSceneData, TextThatIsNotAnObjectLeavesEverythingAlone) {
  for (const char* text : {"", "not json", "[1, 2]", "{\"ship\": "}) {
    ShipSceneData d = ShipSceneData::Defaults();
    d.light.intensity = 7.0f;
    EXPECT_FALSE(ParseShipSceneData(text, d)) << text;
    EXPECT_EQ(d.light.intensity, 7.0f);
  }
}

struct BrokenFileCase {
  const char* name;
  const char* contents;  // nullptr: no file
  const char* logLine;
};

class ShipSceneDataFile : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(ShipSceneDataFile, FallsBackToTheBuiltInValuesWithALogLine) {
  Log::SetEcho(false);
  TempFolder folder;
  if (GetParam().contents) WriteFile(folder / "data" / "ship.json", GetParam().contents);
  const auto previousRoot = Resources::Shared().Root();
  Resources::Shared().SetRoot(folder.path());
  Log::ClearRecent();
  const ShipSceneData d = LoadShipSceneData();
  Resources::Shared().SetRoot(previousRoot);
  EXPECT_EQ(d.source, "built-in defaults");
  EXPECT_TRUE(d.SameValues(ShipSceneData::Defaults()));
  EXPECT_TRUE(Log::Contains(GetParam().logLine));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShipSceneDataFile,
    ::testing::Values(BrokenFileCase{"Missing", nullptr, "ship.json is missing"},
                      BrokenFileCase{"Truncated", "{\"ship\": {\"startPos", "not a JSON object"},
                      BrokenFileCase{"Array", "[]", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
