// The end-of-run board, which is the pause board too: title, the loss cause, the galaxy with
// its info control, the player level with its upgrade icons, the XP bar and percentage, the
// status row (stability, fuel, boosts), the diamond total, the screenshot with its share
// control and toast, the doubling control and the play control. Layout, looks and timing come
// from assets/data/board.json; the share link from assets/data/links.json.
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
#include "game/ui/screen_builders.h"
#include "game/ui/ui_builder.h"

namespace zv::screen_ui {

using namespace ui_builder;

namespace {

UIRect* Box(const char* name, Transform* parent, const BoardBox& b) {
  return Element(name, parent, b.size, b.at);
}

// A button whose presses go to the board's handler `onClick`.
template <class F>
Button* BoardButton(const char* name, Transform* parent, const BoardBox& b,
                    const std::string& caption, float captionSize, F onClick) {
  Button* button = AddButton(name, parent, caption, captionSize, b.at, b.size);
  button->onClick.AddListener([onClick] {
    if (GameStopUIManager* board = GameStopUIManager::instance()) (board->*onClick)();
  });
  return button;
}

// A status box: a caption (a term) above its value.
Text* StatusBox(const char* name, Transform* parent, const BoardBox& b, const char* term,
                const BoardLook& look) {
  UIRect* box = Box(name, parent, b);
  AddImage(box, glm::vec4(1, 1, 1, 0.06f))->raycastTarget = false;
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
  board.storePageLink = LoadSceneData<StoreLinks>(kStoreLinksResource).storePage;

  UIRect* panel = AddPanel(ui_names::kBoard, canvas, kPanelColor, kBelowScreen, time.slideSeconds);
  Transform* root = &panel->transform();
  // The board refreshes once it has come in (the move-in's trigger).
  if (auto* slide = panel->gameObject()->GetComponent<ElementAnimation>()) {
    slide->onComplete = [] {
      if (GameStopUIManager* b = GameStopUIManager::instance()) b->UpdateBoardUI(0);
    };
  }
  AddImage(Box("Card", root, at.card), look.panel)->raycastTarget = false;

  board.levelStatusText =
      AddText(Box("LevelStatusText", root, at.levelStatus), "Game Over", look.titleSize, true);
  board.lossCauseText = AddText(Box("LossCauseText", root, at.lossCause), "", look.smallSize);
  board.lossCauseText->color = look.accent;

  board.galaxyNameText =
      AddText(Box("GalaxyNameText", root, at.galaxyName), "", look.textSize, true);
  board.infoButton = BoardButton("InfoButton", root, at.infoButton, "i", look.textSize,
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
    const float side =
        (i % 2 == 0 ? -1.0f : 1.0f) * at.upIconSpacing * (0.5f + static_cast<float>(i / 2));
    UIRect* up = Element(("UpIcon" + std::to_string(i)).c_str(), root, at.upIcon.size,
                         at.upIcon.at + glm::vec2(side, 0));
    Text* arrow = AddText(up, "\u25B2", at.upIcon.size.y, true);
    arrow->color = look.upIcon;
    ElementAnimation::AddPulse(*up->gameObject(), glm::vec3(1), glm::vec3(1.3f),
                               time.upIconPulseSeconds, -1);
    up->gameObject()->SetActive(false);
    board.upIconList.push_back(up->gameObject());
  }

  UIRect* bar = Box("XPBar", root, at.xpBar);
  AddImage(bar, look.barBack)->raycastTarget = false;
  Image* fill = AddImage(Element("XPFill", &bar->transform(), at.xpBar.size), look.barFill);
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->set_fillAmount(0.0f);
  fill->raycastTarget = false;
  board.XPFill = fill;
  UIRect* percent = Box("FillPercentage", root, at.fillPercentage);
  ElementAnimation::AddPulse(*percent->gameObject(), glm::vec3(1), glm::vec3(1.15f),
                             time.counterPulseSeconds);
  board.fillPercentage =
      AddText(Element("FillPercentageText", &percent->transform(), at.fillPercentage.size), " %",
              look.smallSize, true);

  board.stableAddPercentageText = StatusBox("Stability", root, at.stability, "Stability:", look);
  board.fuelAddPercentageText = StatusBox("Fuel", root, at.fuel, "Fuel:", look);
  board.boostNumText = StatusBox("Boosts", root, at.boost, "Boosts:", look);

  UIRect* total = Box("TotalCoin", root, at.totalCoin);
  ElementAnimation::AddPulse(*total->gameObject(), glm::vec3(1), glm::vec3(1.15f),
                             time.counterPulseSeconds);
  const glm::vec2 gem{at.totalCoin.size.y * 0.6f, at.totalCoin.size.y * 0.6f};
  AddImage(Element("Diamond", &total->transform(), gem, {-at.totalCoin.size.x * 0.5f + gem.x, 0}),
           kDiamondColor)
      ->raycastTarget = false;
  board.totalCoinText = AddText(Element("TotalCoinText", &total->transform(), at.totalCoin.size),
                                "0", look.levelSize, true);

  // The screenshot is its own share control; the badge marks it as one.
  UIRect* share = Box("ShareImage", root, at.shareImage);
  board.shareImage = AddImage(share, glm::vec4(1.0f));
  board.shareButton = share->gameObject()->AddComponent<Button>();
  board.shareButton->onClick.AddListener([] {
    if (GameStopUIManager* b = GameStopUIManager::instance()) b->OnClickShareImgButton();
  });
  UIRect* badge = Element("ShareBadge", &share->transform(), at.shareBadge.size,
                          at.shareBadge.at - at.shareImage.at);
  AddImage(badge, kButtonColor)->raycastTarget = false;
  AddText(Element("Label", &badge->transform(), at.shareBadge.size), "\u21EA", look.textSize, true);
  share->gameObject()->SetActive(false);

  UIRect* toast = Box("ShareToast", root, at.toast);
  board.shareToastText = AddText(toast, "", look.smallSize, true);
  auto* toastGroup = toast->gameObject()->AddComponent<CanvasGroup>();
  toastGroup->alpha = 0.0f;
  toastGroup->blocksRaycasts = false;
  ElementAnimation* fade = ElementAnimation::AddFlash(*toast->gameObject(), time.toastSeconds);
  fade->from = glm::vec3(0.0f);
  fade->to = glm::vec3(1.0f);

  board.rewardVideoButton = BoardButton("DoubleButton", root, at.rewardVideoButton,
                                        Localization::Translate("Board_Double"), look.smallSize,
                                        &GameStopUIManager::OnClickDoubleButton);
  board.playButton = BoardButton("PlayButton", root, at.playButton, "", look.textSize,
                                 &GameStopUIManager::OnClickPlayButton);
  const float icon = at.playButton.size.y * 0.6f;
  board.playButtonImage = AddImage(
      Element("PlayIcon", &board.playButton->transform(), {icon, icon}), kTextColor, "UI/restart");
  board.playButtonImage->raycastTarget = false;

  board.board = panel->gameObject();
  out.board = panel->gameObject();
}

}  // namespace zv::screen_ui
