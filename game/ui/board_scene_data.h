// BoardSceneData: the look and timing of the end-of-run board (which is also the pause board),
// read from assets/data/board.json (resource "data/board").
//
// Units: canvas pixels of the 540 x 960 reference canvas (positions are element centres
// relative to the board's centre, +y up), points for type, seconds for durations. Colours are
// [r, g, b, a] in [0, 1]. Every key is required; the files read whole or not at all
// (engine/data/scene_data.h).
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

inline constexpr std::string_view kBoardSceneResource = "data/board";

// One element's place on the board.
struct BoardBox {
  glm::vec2 at{0.0f};
  glm::vec2 size{0.0f};
};

struct BoardTiming {
  float transferSeconds;  // fill, total and run-counter tweens (scaled time)
  float iconFlySeconds;   // one flying icon's trip (scaled time)
  float counterPulseSeconds;
  float levelPulseSeconds;   // the player-level caption's celebration, one cycle
  float infoPulseSeconds;    // the info control's attention pulse, one cycle (loops)
  float upIconPulseSeconds;  // the upgrade icons' bob, one cycle (loops)
  float toastSeconds;        // the share toast's fade in and out, one cycle
};

struct BoardLook {
  glm::vec4 veil;    // over the level behind the card (the card and bar are the kit's)
  glm::vec4 accent;  // captions of the status row, the loss cause
  glm::vec4 upIcon;
  float titleSize;
  float levelSize;
  float textSize;
  float captionSize;
  float smallSize;
};

struct BoardLayout {
  BoardBox card;
  BoardBox levelStatus;
  BoardBox lossCause;
  BoardBox galaxyName;
  BoardBox infoButton;
  BoardBox playerLevel;
  BoardBox xpBar;
  BoardBox fillPercentage;
  BoardBox stability;  // the status row: caption above, value below, in one box each
  BoardBox fuel;
  BoardBox boost;
  BoardBox totalCoin;
  BoardBox shareImage;
  BoardBox shareBadge;  // the share control's mark on the screenshot
  BoardBox toast;
  BoardBox rewardVideoButton;
  BoardBox playButton;
  BoardBox codeRow;     // the level's code, after a level that has one (a code, the daily)
  BoardBox codeCopy;    // the round control that copies it, `at` from the board's centre
  BoardBox upIcon;      // one upgrade icon; they stand either side of the level caption
  float upIconSpacing;  // centre to centre, along x
  int upIconCount;
};

struct BoardSceneData {
  BoardTiming timing;
  BoardLook look;
  BoardLayout layout;
};

void VisitSceneFields(SceneFields& f, BoardBox& b);
void VisitSceneFields(SceneFields& f, BoardTiming& t);
void VisitSceneFields(SceneFields& f, BoardLook& l);
void VisitSceneFields(SceneFields& f, BoardLayout& l);
void VisitSceneFields(SceneFields& f, BoardSceneData& d);

}  // namespace zv
