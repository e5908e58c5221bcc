// ShopUIManager: the diamond shop — the player's diamond balance and an offer of 30 diamonds
// for a rewarded video. Opened from a menu control with UIMoiveIn, closed by its close control
// (and the back key) with UIMoiveOut.
//
// The video control asks for a video only when the video service reports one ready; a press
// otherwise does nothing. When the video completes, the rewarded video flow (AdsManager) calls
// WatchAdsGainCoinsCompleted: 30 diamonds fly from the video control to the balance, one
// starting every 1/30 s, each for 0.2 s (linear, real time, so they fly at time scale 0 too);
// each arrival adds 1 to the player's diamonds, pulses the balance, shows it and plays the
// pickup sound. Once the last has landed the player record is saved, so a closed app keeps
// what a watched video paid.
//
// Every element is a UI model object set by the scene builder (shop_ui.cpp) and may be empty;
// an operation then skips what it would have done with it (diamonds still land on the balance
// without icons to fly). Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class GameObject;
class Button;
class Text;

class ShopUIManager : public Singleton<ShopUIManager> {
  ZV_COMPONENT(ShopUIManager)

 public:
  // Diamonds one video pays, and the timing of their flight (seconds, real time).
  static constexpr std::int32_t kVideoDiamonds = 30;
  static constexpr float kDiamondFlySeconds = 0.2f;
  static constexpr float kDiamondStreamSeconds = 1.0f;  // the last starts 29/30 of this in

  ShopUIManager() = default;
  ShopUIManager(const ShopUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> panel;  // the screen; carries a Move ElementAnimation (forward = in)
  Ref<Button> closeButton;
  Ref<Text> totalCoinText;  // its parent carries the pulse played as each diamond lands
  Ref<Button> adscoinButton;
  Ref<GameObject> coinTemplate;  // a flying diamond

  void UIMoiveIn();
  void UIMoiveOut();
  bool IsOpen() const;
  // Shows the player's diamonds.
  void RefleshCoinText();
  void OnClickAdsCoinsButton();
  // The free-diamonds video completed.
  void WatchAdsGainCoinsCompleted();

  // Every UI field above by its name (named_elements.h); the screen is the own panel.
  void NamedElements(NamedElementList& out) const;

  // Diamonds of streams started and not yet landed (tests).
  std::int32_t diamondsInFlight() const { return inFlight_; }

 private:
  void DiamondArrived();

  std::int32_t inFlight_ = 0;
};

}  // namespace zv
