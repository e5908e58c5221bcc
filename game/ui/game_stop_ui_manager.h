// GameStopUIManager: the end-of-run board, which is also the pause board. It comes in when a
// run ends (stage Stop) or the player pauses (stage Pause); its play control starts the level
// again after a loss, or resumes after a pause.
//
// After a loss the board shows the transfer of the run's diamonds and XP: icons fly from the
// HUD's counters to the board's total and XP percentage while the XP bar fills (0.8 s, scaled
// time), and each time a fill ends with XP to spare the player level rises by one and a new
// fill runs — one level per fill, for as long as the XP allows (never past level 20). It
// names what ended the run, offers the doubling video once per lost run, and shares the
// latest screenshot. The pause board shows the same record without animation (the game runs
// at time scale 0), takes its own screenshot at the pause, and resumes at time scale 1.
//
// The board refreshes once per move-in: its entry animation's completion runs UpdateBoardUI.
// showFillAmount and showTotalCoin live as long as the app, so each board animates on from
// what the previous one showed.
//
// Every element is a UI model object set by the scene builder (board_ui.cpp) and may be empty;
// an operation then skips what it would have done with it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class PlayerData;
struct Texture;
class GameObject;
class Image;
class Button;
class Text;
enum class LossCause : std::int32_t;
enum class SfxType : std::int32_t;

class GameStopUIManager : public Singleton<GameStopUIManager> {
  ZV_COMPONENT(GameStopUIManager)

 public:
  // The share message: this text followed by the store-page link (a setting, settings.json).
  static constexpr const char* kShareMessage = "This game is awesome! ";

  GameStopUIManager() = default;
  GameStopUIManager(const GameStopUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> board;  // the panel; its Move ElementAnimation (forward = in) refreshes it
  Ref<Image> playButtonImage;
  Ref<Image> XPFill;         // a Filled image, fill amount 0..1
  Ref<Text> fillPercentage;  // an ancestor carries the arrival pulse
  Ref<Text> playerLvText;    // an ancestor carries the upgrade celebration
  Ref<Text> stableAddPercentageText;
  Ref<Text> fuelAddPercentageText;
  Ref<Text> boostNumText;
  Ref<Text> totalCoinText;  // an ancestor carries the arrival pulse
  Ref<Text> galaxyNameText;
  Ref<Text> levelStatusText;
  Ref<Button> rewardVideoButton;  // the doubling control
  Ref<Button> playButton;
  Ref<Button> infoButton;  // carries the attention animation
  Ref<Image> shareImage;
  Ref<Button> shareButton;                  // on shareImage: OnClickShareImgButton
  std::vector<Ref<GameObject>> upIconList;  // shown from an upgrade until the next run
  Ref<Text> lossCauseText;   // what ended the run, one line; hidden on the pause board
  Ref<Text> shareToastText;  // what the share did; carries a fade in and out
  // After a level that has a code (a code's level, the daily): the code and its copy control.
  Ref<GameObject> codeRow;
  Ref<Text> levelCodeText;
  Ref<Button> copyCodeButton;

  // ---- state ----
  // The latest screenshot, handed over by the game flow.
  std::shared_ptr<const Texture> shareTexture;
  // A screenshot arrived that is not yet on shareImage.
  bool isNewScreenShot = false;
  float showFillAmount = 0.0f;     // the XP fraction the bar shows now
  std::int32_t showTotalCoin = 0;  // the diamond total shown now
  // The share message's link (the game's store page), set by the scene from settings.json.
  std::string storePageLink;
  // Icons flown for one counter's transfer at most: about one a frame of the transfer.
  static constexpr std::int32_t kMaxTransferIcons = 48;
  // Seconds one flying icon takes and the length of the board's transfer (scene data).
  float iconFlySeconds = 0.2f;
  float transferSeconds = 0.8f;

  void UIMoveIn();
  // Fills and animates the board for the stage; the argument has no effect.
  void UpdateBoardUI(std::int32_t addFailTime = 0);
  void UpdateStatusUI();
  void OnClickPlayButton();
  void UIMoveOut();
  void OnClickDoubleButton();
  // The doubling video completed: the run's diamonds and XP are added once more.
  void DoubleXPAndDiamond();
  void CheckUpgradePlayer();
  void PlayerUpgradeAnimation();
  void StopUpgradeAnimation();
  void OnClickUpgradeButton();
  void OnClickGalaxyInfoButton();
  void LoadShareImage();
  void OnClickShareImgButton();
  // Copies the shown level code to the clipboard and says so in the toast.
  void OnClickCopyCodeButton();

  void Awake() override;

  // Every UI field above by its name (named_elements.h); the board is the own panel.
  void NamedElements(NamedElementList& out) const;

  // Whether the board stands at its local origin.
  bool IsOpen() const;

  // The XP percentage: `percent` with at most one decimal, rounded, without any zero that
  // is not significant (0 -> "", 0.5 -> ".5", 45.67 -> "45.7", 100 -> "100"), then " %".
  static std::string FillPercentageText(float percent);
  // A status bonus: "+" when above 0, the value in its shortest form (up to seven significant
  // digits: 10 -> "10", 12.5 -> "12.5"), then " %".
  static std::string StatusPercentageText(float percent);
  // The localisation term naming a loss cause; empty for none.
  static const char* LossCauseTerm(LossCause cause);

  // Opens the galaxy information panel for the galaxy now on screen (GalaxyInfoUI.UIMoveIn)
  // and counts the requests (tests).
  void OpenGalaxyInformationPanel();
  std::int32_t galaxyInfoRequests() const { return galaxyInfoRequests_; }

 private:
  void StartTransfer(PlayerData& record, std::int32_t remainXP, std::int32_t upgradeXP);
  void FlyIcons(const Ref<GameObject>& iconTemplate, GameObject* from, GameObject* to,
                std::int32_t count, SfxType sfx);
  void ShowToast(const std::string& term);
  // The code row: shown with the code of the level just played, when it has one.
  void ShowLevelCode();

  std::shared_ptr<PlayerData> _playerStatus;
  std::int32_t tempCurrentXp = 0;
  std::int32_t tempCurrentCoin = 0;
  std::int32_t galaxyInfoRequests_ = 0;
};

}  // namespace zv
