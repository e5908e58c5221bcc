// The builders of the game canvas's screens, one file each (hud_ui.cpp, main_menu_ui.cpp,
// board_ui.cpp), called in draw order by BuildGameUI (game_ui.cpp), and the layout values they
// share. Internal to game/ui: the scene only calls BuildGameUI.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/ui/game_ui.h"

namespace zv::screen_ui {

// ---- layout values (canvas pixels, seconds) ----
inline constexpr float kCaptionSize = 34.0f;
inline constexpr float kCounterSize = 28.0f;
inline constexpr glm::vec2 kCounterBox{140.0f, 48.0f};
inline constexpr glm::vec2 kPauseBox{72.0f, 72.0f};
inline constexpr glm::vec2 kMarkBox{44.0f, 44.0f};
inline constexpr float kMarkSpacing = 56.0f;
inline constexpr glm::vec2 kFuelBox{300.0f, 22.0f};
inline constexpr float kPanelSlideSeconds = 0.3f;
inline constexpr float kPopUpSlideSeconds = 0.25f;
inline constexpr float kComboPulseSeconds = 0.35f;
inline constexpr float kWinFlashSeconds = 0.6f;
inline const glm::vec3 kBelowScreen{0.0f, -1400.0f, 0.0f};
inline const glm::vec3 kAboveScreen{0.0f, 1400.0f, 0.0f};
inline const glm::vec4 kPanelColor{0.05f, 0.06f, 0.16f, 0.92f};
inline const glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
inline const glm::vec4 kXpColor{0.45f, 1.0f, 0.55f, 1.0f};
inline const glm::vec4 kDiamondColor{0.4f, 0.85f, 1.0f, 1.0f};
inline constexpr glm::vec2 kIconBox{36.0f, 36.0f};

// The HUD (InGameUI and its children) and the revive controls (ResumeAfterAdsButton, AdsPopUp).
void BuildHud(Transform* canvas, UIManager& hud, GameUI& out);
void BuildReviveControls(Transform* canvas, UIManager& hud, GameUI& out);
// The notification dots: the main page's on the main menu's character entry, the galaxy and
// info-item tabs' in a holder the collection screen takes over.
void BuildNotiDots(Transform* canvas, const MainMenuUIManager& menu, UIManager& hud);
// The start-up headphone hint, drawn over every screen.
void BuildStartUpHint(Transform* canvas, UIManager& hud);
// The banner that says progress cannot be saved (SaveFailureBanner), over every screen.
void BuildSaveFailureBanner(Transform* canvas);
// The main menu panel, its entries and its cross-promotion pop-up (main_menu_ui.cpp).
void BuildMainMenu(Transform* canvas, MainMenuUIManager& menu, GameUI& out);
// The end-of-run and pause board.
void BuildBoard(Transform* canvas, GameStopUIManager& board, GameUI& out);

}  // namespace zv::screen_ui
