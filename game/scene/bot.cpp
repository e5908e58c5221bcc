/*
 * Plays the game through queued UI input, with at most one new press or click per Think call.
 * Think first releases a held press, then waits out the cooldown, then walks its checks in order,
 * so an open menu or board is answered before any flying is considered. The control helpers share
 * the cached element lookups and start the cooldown only when input was really queued, so a
 * control that is not ready is tried again next frame. In free flight LaunchLooksGood decides, by
 * a straight-line forecast, whether the touch area is pressed.
 */
#include "game/scene/bot.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/scene/game_ui.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {

// The ship's trigger box as a circle, for "does the flight enter that field".
constexpr float kShipRadius = 0.19f;
// A click is down one frame and up the next; give the game a frame to answer as well.
constexpr int kClickCooldownFrames = 3;

// A control with no parent has no panel to wait for and counts as open.
bool PanelOpen(GameObject* control) {
  // Controls sit directly on their panel; a panel counts as open at its local origin.
  Transform* parent = control ? control->transform().parent() : nullptr;
  return !parent || IsPanelOpen(*parent);
}

}  // namespace

GameObject* Bot::Element(Ref<GameObject>& cache, std::string_view path) {
  // A failed lookup leaves the cache empty, so the next call searches again.
  if (!cache) cache = UI::Find(path);
  return cache.get();
}

bool Bot::ClickIfReady(Ref<GameObject>& cache, std::string_view path) {
  GameObject* control = Element(cache, path);
  if (!control || !control->activeInHierarchy()) return false;
  Button* button = control->GetComponent<Button>();
  if (!button || !button->CanRespond() || !PanelOpen(control)) return false;
  if (!UI::IsPressable(*control)) return false;
  UI::Click(*control);
  clicks_ += 1;
  cooldownFrames_ = kClickCooldownFrames;
  return true;
}

bool Bot::PressTouchArea() {
  GameObject* touch = Element(touchArea_, ui_names::kPlayTouchButton);
  if (!touch || !touch->activeInHierarchy() || !UI::IsPressable(*touch)) return false;
  UI::Press(*touch);
  // The press stays down until the next Think releases it.
  holding_ = true;
  launches_ += 1;
  cooldownFrames_ = kClickCooldownFrames;
  return true;
}

bool Bot::LaunchLooksGood() const {
  PlayerManager* player = PlayerManager::instance();
  PlayLevelManager* level = PlayLevelManager::instance();
  if (!player || !level || !player->inGravityEffect) return false;
  GameObject* field = player->currentPlanet.get();
  if (!field) return false;
  const Planet* current = PlayerManager::PlanetOf(field);
  GameObject* ending = level->endingArea.get();

  const glm::vec3 ship3 = player->transform().position();
  const glm::vec2 ship(ship3.x, ship3.y);
  const glm::vec3 tangent3 = player->OrbitTangent();
  const glm::vec2 t = glm::normalize(glm::vec2(tangent3.x, tangent3.y));
  // A zero tangent normalizes to NaN, which would slip past the comparisons below and pass for a
  // direct hit at distance 0.
  if (!std::isfinite(t.x) || !std::isfinite(t.y)) return false;

  // The first field the straight flight enters decides where the ship goes.
  float nearest = std::numeric_limits<float>::max();
  bool forward = false;
  float depth = 0.0f;  // how far inside the edge the flight passes the nearest field
  // Treats the field as a circle widened by the ship and the flight as a ray. With radius 2,
  // centre 5 ahead and 1.2 to the side, the half chord is 1.6, so entry is at 3.4 and depth is
  // 0.8.
  auto consider = [&](const Planet* planet, bool isGoal) {
    if (!planet || planet == current) return;
    const float radius = planet->TriggerRadius() + kShipRadius;
    if (radius <= kShipRadius) return;
    const glm::vec3 c3 = planet->transform().position();
    const glm::vec2 toCentre = glm::vec2(c3.x, c3.y) - ship;
    const float along = glm::dot(toCentre, t);
    const float miss2 = glm::dot(toCentre, toCentre) - along * along;
    if (along <= 0.0f || miss2 >= radius * radius) return;
    // A ship already inside the field enters at distance 0.
    const float entry = std::max(0.0f, along - std::sqrt(radius * radius - miss2));
    if (entry >= nearest) return;
    nearest = entry;
    depth = radius - std::sqrt(std::max(0.0f, miss2));
    const std::int32_t from = current ? current->_index : -1;
    // Overwritten by each nearer field, so a planet further back in the chain that lies in the way
    // turns the launch down.
    forward = isGoal || planet->_index > from;
  };
  for (const Ref<Planet>& ref : level->planetList) consider(ref.get(), false);
  if (ending) consider(ending->GetComponent<Planet>(), true);

  // With no field hit, forward is still false.
  if (!forward || depth < options_.fieldMargin) return false;
  const float speed = player->blastOffMutiplier;
  if (speed <= 0.0f) return false;
  // Entry at 3.4 with speed 10 takes 0.34 s, so the default margin asks for at least 0.42 s of
  // fuel.
  return nearest / speed <= player->fuelTimeLeft - options_.fuelMargin;
}

void Bot::Think() {
  if (holding_) {
    UI::Release();
    holding_ = false;
  }
  // The release frame counts too: with a cooldown of 3, the fourth call after a press is the first
  // that can act.
  if (cooldownFrames_ > 0) {
    cooldownFrames_ -= 1;
    return;
  }
  UIManager* hud = UIManager::instance();
  GameStopUIManager* board = GameStopUIManager::instance();

  if (ClickIfReady(menuPlay_, ui_names::kMainMenuPlay)) return;
  if (hud && hud->IsAdsPopUpOpen()) {
    if (options_.revive == Revive::Accept) {
      ClickIfReady(adsWatch_, ui_names::kAdsWatch);
    } else {
      ClickIfReady(adsCancel_, ui_names::kAdsCancel);
    }
    // Returns even when the click was not ready, so nothing behind the offer gets pressed.
    return;
  }
  if (ClickIfReady(resume_, ui_names::kResumeAfterAds)) return;
  if (Utility::gameStage == GameStage::Stop && board && board->IsOpen()) {
    ClickIfReady(boardPlay_, ui_names::kBoardPlay);
    return;
  }
  if (Utility::gameStage != GameStage::Play) return;

  GameDataManager* data = GameDataManager::instance();
  GameManager* game = GameManager::instance();
  PlayerManager* player = PlayerManager::instance();
  if (!data || !game || !player) return;
  if (data->settingData.tutorialOn) {
    // The hint (and the touch area with it) shows exactly when a press is wanted.
    PressTouchArea();
    return;
  }
  if (game->levelStart) {
    PressTouchArea();
    return;
  }
  // A boosting ship caught in a field launches at once, with no check of direction or fuel.
  if (player->boostMode && player->inGravityEffect) {
    PressTouchArea();
    return;
  }
  if (LaunchLooksGood()) PressTouchArea();
}

}  // namespace zv
