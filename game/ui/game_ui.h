// The game's UI canvas: the HUD, the revive offer, the resume button, the main menu and the
// end-of-run board, as UI model objects found by name (ui_access.h), and wired to the managers
// that drive them.
//
// Layout (canvas pixels of the 540 x 960 reference screen), in draw order, bottom first:
//   "Canvas"
//     "InGameUI"               HUD root (inactive until the main menu leaves)
//       "PlayTouchButton"      full-screen touch area: a press blasts the ship off
//       "LevelText", "CoinsCounter/CurrentCoinsText", "XPCounter/XpTest",
//       "FuelGauge/FuelFill", "FuelGauge/FuelFillText", "ComboText", "TravelMarks/Mark0..4",
//       "PauseButton", "PlayerUI" (flying icons), "TutorialUI" (the tap hint, never in the
//       way of the touch area), "WinCover" (the win flash)
//     "AdsPopUp"               revive offer card: "WatchVideoButton", "CancelButton"
//     "ResumeAfterAdsButton"   shown after a revive, over the frozen game and over the pop-up
//                              still sliding away
//     "MainMenu"               "PlayButton", "NotiDotMainPage" (on the collection entry)
//     "GameStopBoard"          end-of-run / pause board: "PlayButton", "DoubleButton",
//                              "ShareImage", "LevelStatusText"
//     "CollectionTabDots"      (inactive) "NotiDotGalaxy", "NotiDotInfoItem", until the
//                              collection screen moves them onto its tabs (character_ui.h)
//     "HeadphoneHint"          the start-up hint, over everything, fading out
//     "SaveFailureBanner"      (always active) "Panel" with "Title" and "Reason": shown while
//                              the latest save failed, under the top band; takes no presses
// Panels (AdsPopUp, MainMenu, GameStopBoard) rest off screen and slide to their local origin
// (open) with a Move ElementAnimation; they block presses only while on screen.
//
// The touch area acts on the pointer going down (a one-touch game answers the finger landing,
// not lifting); its Button gives it the UI model's press rules (active, interactable).
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"

namespace zv {

class UIManager;
class GameStopUIManager;
class MainMenuUIManager;
class Canvas;

namespace ui_names {
inline constexpr const char* kPlayTouchButton = "PlayTouchButton";
inline constexpr const char* kComboText = "ComboText";
inline constexpr const char* kTutorialUI = "TutorialUI";
inline constexpr const char* kAdsPopUp = "AdsPopUp";
inline constexpr const char* kAdsWatch = "AdsPopUp/WatchVideoButton";
inline constexpr const char* kAdsCancel = "AdsPopUp/CancelButton";
inline constexpr const char* kResumeAfterAds = "ResumeAfterAdsButton";
inline constexpr const char* kBoard = "GameStopBoard";
inline constexpr const char* kBoardPlay = "GameStopBoard/PlayButton";
inline constexpr const char* kBoardDouble = "GameStopBoard/DoubleButton";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kMainMenuPlay = "MainMenu/PlayButton";
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kSaveFailureBanner = "SaveFailureBanner";
inline constexpr const char* kSaveFailurePanel = "SaveFailureBanner/Panel";
}  // namespace ui_names

class Text;

struct GameUI {
  Canvas* canvas = nullptr;
  Text* galaxyNameText = nullptr;  // the HUD's label of the current galaxy's name
  GameObject* playTouchButton = nullptr;
  GameObject* adsPopUp = nullptr;
  GameObject* board = nullptr;
  GameObject* mainMenu = nullptr;
};

// Builds the canvas in `scene` and sets every element field of the three managers.
GameUI BuildGameUI(Scene& scene, UIManager& hud, GameStopUIManager& board, MainMenuUIManager& menu);

// Where the one-touch keys (Space, Enter, a gamepad's A) press in the current scene: the touch
// area's centre (screen pixels, y up) while a finger could press it there; nullopt otherwise, when
// Enter and A are the menus' focus keys (engine/ui/focus_navigator.h). The windows and the script
// runner hand it to the input translator (platform/sdl/sdl_input.h).
std::optional<glm::vec2> PlayAreaPressPoint();

}  // namespace zv
