/*
 * Turns drags, taps and key moves on a five-page scroll view into a landing on one page, then
 * glides there frame by frame. Each input picks a page, passes it to HighlightOnly and then to
 * LandOn, which sets currentIndex and the target position and runs the twin's UpdateStep; Update
 * alone moves the content afterwards. Buying and video rewards meet in Grant, which unlocks the
 * page at currentIndex. isDraging holds back the glide, taps and keys while a finger has the
 * content.
 */
#include "game/ui/strollview_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/haptics.h"
#include "game/player/player_data.h"
#include "game/player/player_manager.h"
#include "game/ui/carousel_page.h"
#include "game/ui/named_elements.h"

namespace zv {
namespace {

// The glide ends here: a hundredth of a pixel-wide page step would take many more frames of 80 %
// for nothing the eye can see, and code that reads the position wants the page's exact value.
constexpr float kRestDistance = 1e-4f;

void Show(const Ref<Button>& b, bool shown) {
  if (Button* button = b.get()) button->gameObject()->SetActive(shown);
}

// Keeps an index fit for pageArray: -1 becomes 0 and 5 becomes 4.
int ClampPage(int page) {
  return std::clamp(page, 0, StrollviewController::kPages - 1);
}

}  // namespace

// listening_ is not copied: the listeners already added hold the original's this, so a copy has to
// add its own in EnsureScrollRect. A new field must be added to this list, or copies start with
// its default.
StrollviewController::StrollviewController(const StrollviewController& o)
    : Behaviour(o),
      scrollRect(o.scrollRect),
      smoothing(o.smoothing),
      pageArray(o.pageArray),
      isDraging(o.isDraging),
      targetHorizontalPosition(o.targetHorizontalPosition),
      currentIndex(o.currentIndex),
      rewardVideoButton(o.rewardVideoButton),
      buyButton(o.buyButton),
      selectedText(o.selectedText),
      totalCoinText(o.totalCoinText),
      flingSpeed(o.flingSpeed) {}

int StrollviewController::NearestPage(float position) const {
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(pageArray.size()); ++i) {
    const auto at = [&](int page) {
      return std::abs(pageArray[static_cast<std::size_t>(page)] - position);
    };
    // Strictly nearer, so a tie stays with the lower page: 0.125 lies as far from page 0 as from
    // page 1 and gives 0. A position of 0.4 is 0.15 from page 1 and 0.1 from page 2, and gives 2.
    if (at(i) < at(nearest)) nearest = i;
  }
  return nearest;
}

PlayerData* StrollviewController::Player() {
  PlayerManager* player = PlayerManager::instance();
  return player ? player->playerStatus.get() : nullptr;
}

// Start and SetUpPage both call this, in either order. The flag keeps the listeners from being
// added twice, which would run every landing twice; it stays false while no scroll view is found,
// so a later call tries again.
void StrollviewController::EnsureScrollRect() {
  if (!scrollRect) scrollRect = gameObject()->GetComponent<ScrollRect>();
  ScrollRect* s = scrollRect.get();
  if (!s || listening_) return;
  listening_ = true;
  s->onBeginDrag.AddListener([this](const PointerEventData& e) { OnBeginDrag(e); });
  s->onDrag.AddListener([this](const PointerEventData& e) { OnDrag(e); });
  s->onEndDrag.AddListener([this](const PointerEventData& e) { OnEndDrag(e); });
}

void StrollviewController::Start() {
  EnsureScrollRect();
}

void StrollviewController::SetUpPage() {
  EnsureScrollRect();
  currentIndex = ClampPage(ItemInUse());
  targetHorizontalPosition = pageArray[static_cast<std::size_t>(currentIndex)];
  // Set directly to the target, so Update finds no distance left and the carousel opens on the
  // page without a glide.
  if (ScrollRect* s = scrollRect.get())
    s->SetHorizontalNormalizedPosition(targetHorizontalPosition);
  if (CarouselPage* page = PageItem(currentIndex)) page->Highlight(true);
  UpdateStep();
}

void StrollviewController::UpdateButtonsAndItem() {
  // isLock is a pointer with three outcomes: null for no record, true for locked, false for
  // unlocked. Only the last puts the item in use.
  const PageRecord r = Record(currentIndex);
  PlayerData* player = Player();
  const std::int32_t coins = player ? player->coins : 0;
  if (!r.isLock) {
    // A list shorter than the pages (a damaged save is padded when loaded, so only a scene
    // without the data manager gets here): nothing to offer and nothing to put in use.
    Show(rewardVideoButton, false);
    Show(buyButton, false);
    if (Text* t = selectedText.get()) t->gameObject()->SetActive(false);
  } else if (*r.isLock) {
    Show(rewardVideoButton, currentIndex == kVideoPage);
    Show(buyButton, currentIndex != kVideoPage);
    if (Text* t = selectedText.get()) t->gameObject()->SetActive(false);
    // Also on page 2, where the price control is hidden.
    if (Button* b = buyButton.get()) {
      // A balance equal to the price is enough: 200 diamonds enable a price of 200, 199 do not.
      b->interactable = coins >= r.unlockCost;
      if (Text* price = b->gameObject()->GetComponentInChildren<Text>(true)) {
        price->text = std::to_string(r.unlockCost);
      }
    }
  } else {
    Show(rewardVideoButton, false);
    Show(buyButton, false);
    if (Text* t = selectedText.get()) t->gameObject()->SetActive(true);
    PutInUse();
  }
  // The balance is taken from the record again, so a change made while putting the item in use
  // would show.
  if (Text* t = totalCoinText.get()) t->text = std::to_string(player ? player->coins : 0);
}

void StrollviewController::HighlightOnly(int page) {
  for (int i = 0; i < kPages; ++i) {
    CarouselPage* item = PageItem(i);
    if (!item) continue;
    // Each page is told its state on every call, so nobody has to remember which one was
    // highlighted before.
    item->Highlight(i == page && !item->locked());
  }
}

// currentIndex has to be set before UpdateStep, which works on the shown page. The controls
// therefore change as the glide begins, not when it ends.
void StrollviewController::LandOn(int page) {
  currentIndex = ClampPage(page);
  targetHorizontalPosition = pageArray[static_cast<std::size_t>(currentIndex)];
  UpdateStep();
  Haptics::Get().Impact(HapticImpact::Light);
}

void StrollviewController::OnBeginDrag(const PointerEventData&) {
  isDraging = true;
}

// Only the highlight follows the finger. currentIndex keeps the page the drag started from, which
// OnEndDrag needs to recognise a flick.
void StrollviewController::OnDrag(const PointerEventData&) {
  if (ScrollRect* s = scrollRect.get())
    HighlightOnly(NearestPage(s->horizontalNormalizedPosition()));
}

void StrollviewController::OnEndDrag(const PointerEventData&) {
  // Cleared before the scroll view is tested, or an early return would leave the glide, taps and
  // keys blocked.
  isDraging = false;
  ScrollRect* s = scrollRect.get();
  if (!s) return;
  int page = NearestPage(s->horizontalNormalizedPosition());
  // A flick that did not carry the carousel past halfway still means "the next one": the
  // content moving left (negative speed) brings the page on the right.
  const float speed = s->releaseVelocity().x;
  // Resting on page 1 (0.25) and released at 0.3 with a speed of -400, the nearest page is still
  // 1, so the flick moves on to 2. A drag already past halfway ignores the speed and does not skip
  // a further page. At either end the clamp keeps the page.
  if (page == currentIndex && std::abs(speed) >= flingSpeed) {
    page = ClampPage(page + (speed < 0.0f ? 1 : -1));
  }
  HighlightOnly(page);
  // Also when the page has not changed, as the content must glide back from where it was let go.
  LandOn(page);
}

void StrollviewController::MovePage(int delta) {
  if (isDraging) return;
  const int page = ClampPage(currentIndex + delta);
  // A move past an end is clamped to the current page and stops here, without an update step or
  // haptic impact.
  if (page == currentIndex) return;
  HighlightOnly(page);
  LandOn(page);
}

void StrollviewController::OnClickPage(int page) {
  if (isDraging || page < 0 || page >= kPages || page == currentIndex) return;
  HighlightOnly(page);
  LandOn(page);
}

void StrollviewController::ActivateShownPage() {
  const PageRecord r = Record(currentIndex);
  if (!r.isLock || !*r.isLock) return;
  if (currentIndex == kVideoPage) {
    OnClickRewardVideoButton();
    return;
  }
  const PlayerData* player = Player();
  // Checked here as well, so that Enter on an item that costs too much passes quietly and logs no
  // warning.
  if (player && player->coins >= r.unlockCost) OnclickBuyButton();
}

void StrollviewController::OnclickBuyButton() {
  const PageRecord r = Record(currentIndex);
  PlayerData* player = Player();
  if (!r.isLock || !*r.isLock || !player) return;
  // The price control is disabled below the price, but a press must never be the only guard
  // between the player and a negative balance.
  if (player->coins < r.unlockCost) {
    Log::Warning(std::string(TypeName()) + ": a price of " + std::to_string(r.unlockCost) +
                 " is above the " + std::to_string(player->coins) + " diamonds; nothing bought");
    return;
  }
  // Taken before Grant, whose update step shows the balance: with 500 diamonds and a price of 200
  // it has to read 300.
  player->coins -= r.unlockCost;
  Grant();
}

// The flag is cleared first because the rest depends on it: the padlock refresh and the update
// step both look at the record, and the latter puts only an unlocked item in use.
void StrollviewController::Grant() {
  const PageRecord r = Record(currentIndex);
  if (!r.isLock) return;
  *r.isLock = false;
  CarouselPage* page = PageItem(currentIndex);
  if (page) page->RefreshLock();
  UpdateStep();
  if (page) page->Highlight(true);
}

void StrollviewController::OnClickRewardVideoButton() {
  if (!RewardedVideoService::Get().IsReady()) return;
  if (AdsManager* ads = AdsManager::instance()) ads->ShowRewardVideo(VideoType());
}

void StrollviewController::RewardVideoBuyComplete() {
  Grant();
}

void StrollviewController::Update() {
  ScrollRect* s = scrollRect.get();
  if (isDraging || !s) return;
  const float p = s->horizontalNormalizedPosition();
  if (std::abs(targetHorizontalPosition - p) <= kRestDistance) return;
  // The default smoothing of 4 covers 0.8 of the way per frame: from 0 to 0.25 the steps are 0.2,
  // 0.24, 0.248 and 0.2496, and the fifth falls within kRestDistance and snaps to 0.25. A
  // smoothing of 5 or more arrives in one frame; without the limit it would overshoot.
  float next = p + (targetHorizontalPosition - p) * std::clamp(smoothing * 0.2f, 0.0f, 1.0f);
  if (std::abs(targetHorizontalPosition - next) <= kRestDistance) next = targetHorizontalPosition;
  s->SetHorizontalNormalizedPosition(next);
}

void StrollviewController::NameLeadingFields(NamedElementList& out) const {
  out.Add("scrollRect", scrollRect);
  out.Add("rewardVideoButton", rewardVideoButton);
  out.Add("buyButton", buyButton);
  out.Add("selectedText", selectedText);
}

}  // namespace zv
