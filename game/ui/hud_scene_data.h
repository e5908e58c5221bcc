// HudSceneData: the designer-tuned layout of the in-game HUD and its revive controls, read from
// assets/data/hud.json (the only copy of the values).
//
// Units: canvas pixels of the reference canvas (540 x 960), points for type, seconds. Each place
// is anchored to a point of the screen given in fractions (0, 0 lower left .. 1, 1 upper right);
// `at` is the element's centre measured from that point, so a top band anchored to the top
// stays at the top of a taller screen and the fuel gauge stays at the bottom.
//
// The layout keeps the middle of the screen clear: the camera frames the ship there
// (ship.json's camera.viewCenter), so nothing the HUD shows while a level is flown lies where the
// ship flies.
#pragma once

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

struct HudPlace {
  glm::vec2 anchor{};  // fractions of the screen
  glm::vec2 at{};      // canvas pixels from the anchor to the centre
  glm::vec2 size{};    // canvas pixels

  bool operator==(const HudPlace&) const = default;
};

struct HudSceneData {
  HudPlace pause;
  HudPlace levelText;
  HudPlace galaxyName;
  HudPlace coins;
  HudPlace xp;
  HudPlace travelMarks;  // the row of five marks
  HudPlace combo;
  HudPlace fuelGauge;
  HudPlace tutorial;
  HudPlace resume;
  HudPlace popUp;        // the revive offer's card, open at the screen's centre
  HudPlace headphone;    // the start-up hint
  HudPlace saveFailure;  // the banner shown while progress cannot be saved
  float captionSize{};   // points: level caption, combo caption
  float labelSize{};     // points: galaxy name, fuel figures, hints
  float counterSize{};   // points: the run's counters
  float markSize{};      // canvas pixels: one travel mark
  float markSpacing{};   // canvas pixels between mark centres
  float fuelTextGap{};   // canvas pixels from the gauge's centre up to its figures' centre
  // Screen pixels the gauge rises on screens narrower than 9:19, once at start.
  float tallScreenGaugeRaise{};
  float headphoneSeconds{};      // how long the hint shows before it fades
  float headphoneFadeSeconds{};  // the fade itself
  float comboPulseSeconds{};
  float winFlashSeconds{};

  bool operator==(const HudSceneData&) const = default;
};

inline constexpr const char* kHudSceneResource = "data/hud";

void VisitSceneFields(SceneFields& f, HudPlace& p);
void VisitSceneFields(SceneFields& f, HudSceneData& d);

}  // namespace zv
