// Scene data of the sponsor clip (the rewarded video of this game: a short clip of the game
// flying itself, watched to the end for a reward): whether videos are offered at all, how long
// a clip runs and how its screen looks. Read from assets/data/sponsor_clip.json.
//
// `videosReady` false switches rewarded videos off: no video is ever ready, so the revive
// offer's video control and the board's doubling control stay disabled and nothing is shown,
// granted or muted. Set it in the data file, read at start from the assets folder
// (ZORVANE_ASSETS when set; a file with any problem gives the shipped values, see
// engine/data/scene_data.h).
//
// Units: seconds; canvas pixels of the 540 x 960 reference canvas, positions from its centre;
// colours RGBA 0..1. Every key is required; the file reads whole or not at all.
#pragma once

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

struct SponsorClipData {
  bool videosReady{};
  float seconds{};       // the countdown: a clip watched this long earns the reward
  glm::vec4 barColor{};  // the top and bottom bands over the clip
  float topBarHeight{};
  float bottomBarHeight{};
  float titleSize{};  // points
  float countdownSize{};
  float hintSize{};
  glm::vec2 closeBox{};      // the close control (at least 44 x 44 to press)
  float closeCaptionSize{};  // points: "Schließen" fits beside the close icon
  glm::vec2 closeMargin{};   // from the top-right corner
  glm::vec2 progressBox{};
  glm::vec4 countdownColor{};
};

inline constexpr const char* kSponsorClipResource = "data/sponsor_clip";

void VisitSceneFields(SceneFields& f, SponsorClipData& d);

}  // namespace zv
