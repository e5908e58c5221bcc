// The end-of-run board, which is the pause board too: title, the loss cause, the galaxy with
// its info control, the player level with its upgrade icons, the XP bar and percentage, the
// status row (stability, fuel, boosts), the diamond total, the screenshot with its share
// control and toast, the doubling control and the play control. Layout, looks and timing come
// from assets/data/board.json; the share link from assets/data/settings.json.
#include "engine/data/scene_data.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/board_scene_data.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/menu_settings.h"
#include "game/ui/screen_builders.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_kit_data.h"

namespace zv::screen_ui {

using namespace ui_builder;

namespace {

UIRect* Box(const char* name, Transform* parent, const BoardBox& b) {
  return Element(name, parent, b.size, b.at);
}

// A kit button of `kind` whose presses go to the board's handler `onClick`.
template <class F>
Button* BoardButton(const UIKitData& kit, const UIKitButtonData& kind, const char* name,
                    Transform* parent, const BoardBox& b, const std::string& caption,
                    const std::string& icon, F onClick) {
  Button* button = kit_widgets::KitButton(kit, kind, name, parent, b.size, b.at, caption, icon);
  button->onClick.AddListener([onClick] {
    if (GameStopUIManager* board = GameStopUIManager::instance()) (board->*onClick)();
  });
  return button;
}

// A status box: a caption (a term) above its value.
Text* StatusBox(const UIKitData& kit, const char* name, Transform* parent, const BoardBox& b,
                const char* term, const BoardLook& look) {
  UIRect* box = Box(name, parent, b);
  Image* chip = AddImage(box, kit.counter.chip);
  chip->raycastTarget = false;
  chip->look.cornerRadius = kit.counter.cornerRadius;
  Text* caption = AddText(
      Element("Caption", &box->transform(), {b.size.x, b.size.y * 0.4f}, {0, b.size.y * 0.22f}),
      Localization::Translate(term), look.captionSize);
  caption->color = look.accent;
  return AddText(
      Element("Value", &box->transform(), {b.size.x, b.size.y * 0.55f}, {0, -b.size.y * 0.18f}), "",
      look.textSize, true);
}

}  // namespace

void BuildBoard(Transform* canvas, GameStopUIManager& board, GameUI& out) {
  const BoardSceneData data = LoadSceneData<BoardSceneData>(kBoardSceneResource);
  const BoardTiming& time = data.timing;
  const BoardLook& look = data.look;
  const BoardLayout& at = data.layout;
  board.transferSeconds = time.transferSeconds;
  board.iconFlySeconds = time.iconFlySeconds;
  board.storePageLink = LoadMenuSettings().storePage;

  const UIKitData kit = LoadUIKitData();
  // A clear full-screen panel (it takes the presses meant for the play area) holding the card.
  UIRect* panel = AddPanel(ui_names::kBoard, canvas, look.veil, kBelowScreen, kit);
  Transform* root = &panel->transform();
  // The board refreshes once it has come in (the move-in's trigger).
  if (auto* slide = panel->gameObject()->GetComponent<ElementAnimation>()) {
    slide->onComplete = [] {
      if (GameStopUIManager* b = GameStopUIManager::instance()) b->UpdateBoardUI(0);
    };
  }
  kit_widgets::Panel(kit, Box("Card", root, at.card))->raycastTarget = false;

  board.levelStatusText =
      AddText(Box("LevelStatusText", root, at.levelStatus), "Game Over", look.titleSize, true);
  board.lossCauseText = AddText(Box("LossCauseText", root, at.lossCause), "", look.smallSize);
  board.lossCauseText->color = look.accent;

  board.galaxyNameText =
      AddText(Box("GalaxyNameText", root, at.galaxyName), "", look.textSize, true);
  board.infoButton = BoardButton(kit, kit.iconButton, "InfoButton", root, at.infoButton, "", "info",
                                 &GameStopUIManager::OnClickGalaxyInfoButton);
  ElementAnimation::AddPulse(*board.infoButton->gameObject(), glm::vec3(1), glm::vec3(1.18f),
                             time.infoPulseSeconds, -1);

  UIRect* level = Box("PlayerLevel", root, at.playerLevel);
  ElementAnimation::AddPulse(*level->gameObject(), glm::vec3(1), glm::vec3(1.35f),
                             time.levelPulseSeconds);
  board.playerLvText = AddText(Element("PlayerLvText", &level->transform(), at.playerLevel.size),
                               "Lv. 1", look.levelSize, true);
  board.upIconList.clear();
  for (int i = 0; i < at.upIconCount; ++i) {
    // Alternately left and right of the level caption, further out for each pair.
    const int pair = i / 2;
    const float side =
        (i % 2 == 0 ? -1.0f : 1.0f) * at.upIconSpacing * (0.5f + static_cast<float>(pair));
    UIRect* up = Element(("UpIcon" + std::to_string(i)).c_str(), root, at.upIcon.size,
                         at.upIcon.at + glm::vec2(side, 0));
    Text* arrow = AddText(up, "\u25B2", at.upIcon.size.y, true);
    arrow->color = look.upIcon;
    ElementAnimation::AddPulse(*up->gameObject(), glm::vec3(1), glm::vec3(1.3f),
                               time.upIconPulseSeconds, -1);
    up->gameObject()->SetActive(false);
    board.upIconList.push_back(up->gameObject());
  }

  Image* fill = kit_widgets::Bar(kit, "XPBar", root, at.xpBar.size, at.xpBar.at);
  fill->SetFillAmount(0.0f);
  board.XPFill = fill;
  UIRect* percent = Box("FillPercentage", root, at.fillPercentage);
  ElementAnimation::AddPulse(*percent->gameObject(), glm::vec3(1), glm::vec3(1.15f),
                             time.counterPulseSeconds);
  board.fillPercentage =
      AddText(Element("FillPercentageText", &percent->transform(), at.fillPercentage.size), " %",
              look.smallSize, true);

  board.stableAddPercentageText =
      StatusBox(kit, "Stability", root, at.stability, "Stability:", look);
  board.fuelAddPercentageText = StatusBox(kit, "Fuel", root, at.fuel, "Fuel:", look);
  board.boostNumText = StatusBox(kit, "Boosts", root, at.boost, "Boosts:", look);

  UIRect* total = Box("TotalCoin", root, at.totalCoin);
  ElementAnimation::AddPulse(*total->gameObject(), glm::vec3(1), glm::vec3(1.15f),
                             time.counterPulseSeconds);
  const glm::vec2 gem{at.totalCoin.size.y * 0.6f, at.totalCoin.size.y * 0.6f};
  kit_widgets::Icon(&total->transform(), "diamond", gem.x,
                    {-at.totalCoin.size.x * 0.5f + gem.x, 0});
  board.totalCoinText = AddText(Element("TotalCoinText", &total->transform(), at.totalCoin.size),
                                "0", look.levelSize, true);

  // The screenshot is its own share control; the badge marks it as one.
  UIRect* share = Box("ShareImage", root, at.shareImage);
  board.shareImage = AddImage(share, glm::vec4(1.0f));
  board.shareImage->preserveAspect = true;  // a landscape shot stays landscape
  board.shareButton = share->gameObject()->AddComponent<Button>();
  board.shareButton->onClick.AddListener([] {
    if (GameStopUIManager* b = GameStopUIManager::instance()) b->OnClickShareImgButton();
  });
  UIRect* badge = Element("ShareBadge", &share->transform(), at.shareBadge.size,
                          at.shareBadge.at - at.shareImage.at);
  Image* badgeFace = AddImage(badge, glm::vec4(1.0f));
  badgeFace->raycastTarget = false;
  ui_kit::ApplyPanel(*badgeFace, kit);
  badgeFace->look.cornerRadius = at.shareBadge.size.y * 0.5f;
  kit_widgets::Icon(&badge->transform(), "share", at.shareBadge.size.y * 0.6f, {0, 0});
  share->gameObject()->SetActive(false);

  UIRect* toast = Box("ShareToast", root, at.toast);
  board.shareToastText = AddText(toast, "", look.smallSize, true);
  auto* toastGroup = toast->gameObject()->AddComponent<CanvasGroup>();
  toastGroup->alpha = 0.0f;
  toastGroup->blocksRaycasts = false;
  ElementAnimation* fade = ElementAnimation::AddFlash(*toast->gameObject(), time.toastSeconds);
  fade->from = glm::vec3(0.0f);
  fade->to = glm::vec3(1.0f);

  board.rewardVideoButton = BoardButton(
      kit, kit.secondaryButton, "DoubleButton", root, at.rewardVideoButton,
      Localization::Translate("Board_Double"), "video", &GameStopUIManager::OnClickDoubleButton);
  board.playButton = BoardButton(kit, kit.primaryButton, "PlayButton", root, at.playButton, "", "",
                                 &GameStopUIManager::OnClickPlayButton);
  board.playButton->defaultFocus = true;
  // The play control's picture: "UI/play" on the pause board, "UI/restart" after a loss.
  const float icon = at.playButton.size.y * 0.6f;
  board.playButtonImage = kit_widgets::Icon(&board.playButton->transform(), "play", icon, {0, 0});
  board.playButtonImage->sprite = "UI/restart";

  // The level's code, on a chip with its caption, and the control that copies it; shown after a
  // level that has a code (UpdateBoardUI).
  UIRect* codeRow = Box("CodeRow", root, at.codeRow);
  Image* codeChip = AddImage(codeRow, kit.counter.chip);
  codeChip->raycastTarget = false;
  codeChip->look.cornerRadius = at.codeRow.size.y * 0.5f;
  const glm::vec2 rowSize = at.codeRow.size;
  Text* codeCaption = AddText(Element("Caption", &codeRow->transform(),
                                      {rowSize.x * 0.4f, rowSize.y}, {-rowSize.x * 0.28f, 0}),
                              Localization::Translate("Board_Code"), look.captionSize);
  codeCaption->color = look.accent;
  board.levelCodeText = AddText(Element("LevelCodeText", &codeRow->transform(),
                                        {rowSize.x * 0.58f, rowSize.y}, {rowSize.x * 0.19f, 0}),
                                "", look.smallSize, true);
  board.copyCodeButton = BoardButton(kit, kit.iconButton, "CopyCodeButton", root, at.codeCopy, "",
                                     "copy", &GameStopUIManager::OnClickCopyCodeButton);
  board.codeRow = codeRow->gameObject();
  codeRow->gameObject()->SetActive(false);
  board.copyCodeButton->gameObject()->SetActive(false);

  board.board = panel->gameObject();
  out.board = panel->gameObject();
}

}  // namespace zv::screen_ui
