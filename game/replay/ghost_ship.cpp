#include "game/replay/ghost_ship.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/storage/storage_service.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"

namespace zv {

namespace {

// The ship's model in use: the active "SpaceShip<n>" under the ship's skin.
const MeshRenderer* ShipModel() {
  PlayerManager* player = PlayerManager::instance();
  GameObject* skin = player ? player->currentPlayerSkin.get() : nullptr;
  if (!skin) return nullptr;
  for (Transform* child : skin->transform().children()) {
    GameObject* go = child->gameObject();
    if (!go->activeSelf()) continue;
    if (const auto* mesh = go->GetComponent<MeshRenderer>()) return mesh;
  }
  return nullptr;
}

}  // namespace

void GhostShip::TakeLevel() {
  best_.reset();
  GameDataManager* data = GameDataManager::instance();
  PlayLevelManager* level = PlayLevelManager::instance();
  if (!data || !level || data->settingData.tutorialOn) return;
  const std::optional<std::string> text =
      StorageService::Get().store().Load(BestRunKey(level->currentLevel));
  if (!text) return;
  std::string why;
  // A best run of another game version still flew this layout only if the rules agree; the
  // reader refuses it, and the ghost stays away rather than fly a wrong line.
  best_ = ReplayFromJson(*text, &why);
  if (best_ && best_->track.empty()) best_.reset();
  if (!best_) return;
  // The ghost wears the ship the player flies now, in its own colour.
  if (const MeshRenderer* ship = ShipModel(); ship && modelRenderer) {
    MeshRenderer* ghost = modelRenderer.get();
    ghost->variant = ship->variant;
    ghost->size = ship->size;
  }
}

void GhostShip::Show(bool on) {
  if (on == showing_) return;
  showing_ = on;
  if (GameObject* m = model.get()) m->SetActive(on);
  if (TrailRenderer* t = trail.get()) {
    // A trail that starts where the ghost appears, not from where it last vanished.
    t->Clear();
    t->emitting = on;
  }
}

void GhostShip::LateUpdate() {
  GameManager* game = GameManager::instance();
  ReplayRecorder* recorder = ReplayRecorder::Active();
  GameDataManager* data = GameDataManager::instance();
  if (!game || !recorder || !data) return;
  if (game->flowCounts().levelStarts != seenStarts_) {
    seenStarts_ = game->flowCounts().levelStarts;
    TakeLevel();
  }
  const double t = recorder->runSeconds();
  // The track's last point is held for one step: the clock's sum of frame times may pass it
  // by a hair in the frame that lands on it.
  const double length = best_ ? best_->track.size() * Replay::kTrackSeconds : 0.0;
  const bool on = best_ && data->settingData.ghostOn && recorder->running() && t < length;
  if (on) {
    position_ = *best_->TrackAt(t);
    const glm::vec2 ahead = *best_->TrackAt(t + Replay::kTrackSeconds);
    transform().SetPosition(glm::vec3(position_, transform().position().z));
    const glm::vec2 heading = ahead - position_;
    // The ghost faces where it is going, and keeps its heading while it waits.
    if (glm::dot(heading, heading) > 1e-8f) {
      transform().SetRotation(PlayerManager::RotationFromUp(glm::vec3(heading, 0.0f)));
    }
  }
  Show(on);
  if (on) shownFrames_ += 1;
}

GhostShip* BuildGhostShip(Scene& scene) {
  GameObject* root = scene.CreateObject("Ghost");
  auto* ghost = root->AddComponent<GhostShip>();
  GameObject* model = scene.CreateObject("GhostModel", &root->transform());
  auto* mesh = model->AddComponent<MeshRenderer>(MeshShape::Ship, 0);
  const glm::vec3 pale(0.62f, 0.85f, 1.0f);
  auto material = std::make_shared<Material>("GhostModel");
  material->SetColor(glm::vec4(pale, GhostShip::kOpacity));
  mesh->SetSharedMaterial(std::move(material));
  GameObject* glow = scene.CreateObject("GhostGlow", &model->transform());
  auto* glowMesh = glow->AddComponent<MeshRenderer>(MeshShape::Glow, 0);
  glowMesh->size = glm::vec2(GhostShip::kGlowSize);
  auto glowMaterial = std::make_shared<Material>("GhostGlow", "", BlendMode::Additive);
  glowMaterial->SetColor(Material::kTintColor, glm::vec4(pale, GhostShip::kGlowOpacity));
  glowMesh->SetSharedMaterial(std::move(glowMaterial));
  model->SetActive(false);
  GameObject* trailObject = scene.CreateObject("GhostTrail", &root->transform());
  auto* trail = trailObject->AddComponent<TrailRenderer>();
  trail->time = GhostShip::kTrailSeconds;
  trail->startWidth = GhostShip::kTrailWidth;
  trail->endWidth = 0.0f;
  trail->emitting = false;
  trail->colorGradient.SetKeys({{pale, 0.0f}, {pale, 1.0f}},
                               {{GhostShip::kTrailOpacity, 0.0f}, {0.0f, 1.0f}});
  trail->SetSharedMaterial(std::make_shared<Material>("GhostTrail", "", BlendMode::Additive));
  ghost->model = model;
  ghost->modelRenderer = mesh;
  ghost->trail = trail;
  return ghost;
}

}  // namespace zv
