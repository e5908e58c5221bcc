// What the desktop commands tell about a running game: the debug caption line and the state
// report (`zorvane play --state-file`, `zorvane render --json`), read from the scene's
// managers. Reading only: nothing here changes the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace zv::app {

struct GameReport {
  long frame = 0;
  std::string stage;  // "Play", "Stop", "Pause", "Win"
  int level = 0;
  bool shipFound = false;
  glm::vec3 shipPosition{0.0f};
  glm::vec3 shipVelocity{0.0f};
  float fuelLeft = 0.0f, fuelTime = 0.0f;  // seconds
  // The control a press would best go to now, in screen pixels (y up): the touch area while a
  // level is played, otherwise the main menu's or the end-of-run board's play control.
  std::optional<glm::vec2> pressTarget;
  std::string pressTargetName;
  // The control Enter would press now ("Singleton.field"; empty: none) and whether its ring shows.
  std::string focus;
  bool focusShown = false;
  // The game window's sizes, when there is one (`zorvane play` sets them): window coordinates,
  // drawn pixels and the display's size, and whether it is fullscreen.
  struct Window {
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    int displayWidth = 0, displayHeight = 0;
    bool fullscreen = false;
  };
  std::optional<Window> window;
};

GameReport ReadGameReport();

// "Level 12 | Fuel 750/1000 | Play" (the caption drawn over the game with --caption).
std::string DebugCaption(const GameReport& r);

// The report as one JSON object. `window` maps a screen point to window coordinates for
// tools that click the window; without it the press target is given in screen pixels only.
std::string GameReportJson(const GameReport& r,
                           const std::function<glm::vec2(glm::vec2)>& toWindow = {});

}  // namespace zv::app
