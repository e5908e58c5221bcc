// GameStopUIManager: the end-of-run board, which is also the pause board. It comes in when a
// run ends (stage Stop) or the player pauses (stage Pause); its play control starts the level
// again after a loss, or resumes after a pause.
//
// What exists now: UIMoveIn / UIMoveOut (the board's slide and the main menu behind it), the
// play control with both meanings, the screenshot hand-over (shareTexture, shareImage,
// isNewScreenShot, LoadShareImage), the doubling control's request and DoubleXPAndDiamond's
// transfer of the run's rewards. The board's animated counters, XP bar, player-level upgrades,
// galaxy information and sharing come with the end-of-run board screen.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
struct Texture;
class GameObject;
class Image;
class Button;
class Text;

class GameStopUIManager : public Singleton<GameStopUIManager> {
  ZV_COMPONENT(GameStopUIManager)

 public:
  GameStopUIManager() = default;
  GameStopUIManager(const GameStopUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> board;          // the panel; carries a Move ElementAnimation (forward = in)
  Ref<Image> playButtonImage;
  Ref<Button> playButton;
  Ref<Button> rewardVideoButton;  // the doubling control
  Ref<Image> shareImage;
  Ref<Text> levelStatusText;

  // The latest screenshot, handed over by the game flow.
  std::shared_ptr<const Texture> shareTexture;
  // A screenshot arrived that is not yet on shareImage.
  bool isNewScreenShot = false;

  void UIMoveIn();
  void UIMoveOut();
  void OnClickPlayButton();
  void OnClickDoubleButton();
  // The doubling video completed: the run's diamonds and XP are added once more.
  void DoubleXPAndDiamond();
  void LoadShareImage();
  void UpdateBoardUI();

  void Awake() override;

  // Every UI field above by its name (named_elements.h); the board is the own panel.
  void NamedElements(NamedElementList& out) const;

  // Whether the board stands at its local origin.
  bool IsOpen() const;

 private:
  std::int32_t tempCurrentXp = 0;
  std::int32_t tempCurrentCoin = 0;
};

}  // namespace zv
