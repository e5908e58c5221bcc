/*
 * Takes a snapshot of the running game and turns it into text. ReadGameReport copies values from
 * the level and player managers, the UI and the event system into a GameReport; DebugCaption and
 * GameReportJson then work from that copy. A manager that is not there leaves its fields at their
 * defaults. The window sizes are not filled in here, so a caller that wants them in the JSON sets
 * them in between.
 */
#include "app/game_report.h"

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_access.h"
#include "game/core/utility.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/screen_elements.h"

namespace zv::app {
namespace {

// The first of these controls that a press would reach now.
constexpr const char* kPressTargets[] = {ui_names::kPlayTouchButton, ui_names::kMainMenuPlay,
                                         ui_names::kBoardPlay, ui_names::kResumeAfterAds};

}  // namespace

GameReport ReadGameReport() {
  GameReport r;
  r.frame = Time::frameCount();
  r.stage = GameStageName(Utility::gameStage);
  if (PlayLevelManager* level = PlayLevelManager::instance()) r.level = level->currentLevel;
  if (PlayerManager* player = PlayerManager::instance()) {
    r.shipFound = true;
    r.shipPosition = player->transform().position();
    if (Rigidbody* body = player->body()) r.shipVelocity = body->velocity;
    r.fuelLeft = player->fuelTimeLeft;
    r.fuelTime = player->fuelTime;
  }
  // The order of kPressTargets is the priority: the first control that is active, on screen and
  // pressable wins. When none qualifies, pressTarget stays empty.
  for (const char* name : kPressTargets) {
    GameObject* control = UI::Find(name);
    if (!control || !control->activeInHierarchy()) continue;
    const glm::vec2 at = UI::ScreenCenter(*control);
    // Panels rest off screen when closed; a control out there is not one a finger can reach.
    const bool onScreen = at.x >= 0.0f && at.y >= 0.0f &&
                          at.x <= static_cast<float>(Screen::width()) &&
                          at.y <= static_cast<float>(Screen::height());
    if (onScreen && UI::IsPressable(*control)) {
      r.pressTarget = at;
      r.pressTargetName = name;
      break;
    }
  }
  if (UIEventSystem* events = UIEventSystem::Find()) {
    r.focus = ScreenElementName(ScreenElements(), events->focus().focused());
    r.focusShown = events->focus().ringShown();
  }
  return r;
}

std::string DebugCaption(const GameReport& r) {
  // Cuts off rather than rounds: 7.509 s shows as 750.
  const auto hundredths = [](float s) {
    return std::to_string(static_cast<long>(std::trunc(s * 100.0f)));
  };
  // Fuel below zero shows as 0 in the caption, while the JSON report carries the value unclamped.
  return "Level " + std::to_string(r.level) + "  |  Fuel " +
         hundredths(std::max(0.0f, r.fuelLeft)) + "/" + hundredths(r.fuelTime) + "  |  " + r.stage;
}

std::string GameReportJson(const GameReport& r,
                           const std::function<glm::vec2(glm::vec2)>& toWindow) {
  nlohmann::json j;
  j["frame"] = r.frame;
  j["stage"] = r.stage;
  j["level"] = r.level;
  if (r.shipFound) {
    j["ship"] = {{"position", {r.shipPosition.x, r.shipPosition.y, r.shipPosition.z}},
                 {"velocity", {r.shipVelocity.x, r.shipVelocity.y, r.shipVelocity.z}},
                 {"speed", glm::length(r.shipVelocity)}};
    j["fuel"] = {{"left", r.fuelLeft}, {"time", r.fuelTime}};
  } else {
    // Without a ship there is no "fuel" key at all, so a reader must check for the ship first.
    j["ship"] = nullptr;
  }
  if (r.pressTarget) {
    nlohmann::json t = {{"name", r.pressTargetName},
                        {"screen", {r.pressTarget->x, r.pressTarget->y}}};
    if (toWindow) {
      const glm::vec2 w = toWindow(*r.pressTarget);
      // Window coordinates are rounded to whole numbers; the screen ones above keep their
      // fractions.
      t["window"] = {std::lround(w.x), std::lround(w.y)};
    }
    j["pressTarget"] = t;
  } else {
    j["pressTarget"] = nullptr;
  }
  // A default-constructed json value is null, so no focus is written as null and not as "".
  j["focus"] = r.focus.empty() ? nlohmann::json() : nlohmann::json(r.focus);
  j["focusShown"] = r.focusShown;
  // With no window set the key is left out, not written as null.
  if (r.window) {
    const GameReport::Window& w = *r.window;
    j["window"] = {{"size", {w.width, w.height}},
                   {"drawable", {w.drawableWidth, w.drawableHeight}},
                   {"display", {w.displayWidth, w.displayHeight}},
                   {"fullscreen", w.fullscreen}};
  }
  return j.dump();
}

}  // namespace zv::app
