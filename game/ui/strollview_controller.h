// StrollviewController: the shared design of the two carousels of the character screen, the
// ship carousel (SpaceShipBoardStrollviewController) and the colour carousel
// (ColorBoardStrollviewController). Each is a horizontal scroll view of five pages, one item
// each; the player swipes it and, when the finger lifts, it glides to a page. Landing on an
// unlocked item puts it in use at once; a locked one offers its price in diamonds, except on
// page 2 (kVideoPage), whose item is earned with a rewarded video. A bought or earned item is
// unlocked, put in use and highlighted. Nothing is saved here: the character screen saves the
// player record and the lists when it closes.
//
// Positions are the scroll view's horizontal normalised position (0 = left end, 1 = right
// end); page i rests at pageArray[i] = i / pageCount. Landing:
// - drag end: the nearest page (ties go to the lower page); a flick, a release at flingSpeed
//   or faster (canvas pixels per second) whose nearest page is the one the carousel rested on,
//   moves one page in the swipe's direction instead;
// - a tap on a page other than the shown one (OnClickPage), and MovePage(delta) for the keys:
//   that page, as a drag end would land there.
// Every landing sets currentIndex, runs the update step and gives a light haptic impact. While
// dragging, the nearest page is highlighted when unlocked and every other page returns to rest;
// a locked page is never highlighted. When not dragging, every frame covers smoothing x 0.2
// (limited to 0..1) of the way to targetHorizontalPosition, whatever the frame time.
//
// Buying never takes the balance below zero: OnclickBuyButton refuses a price above the
// diamonds (the update step also shows the price control disabled then).
//
// The elements (scrollRect, the buttons, the texts) are scene objects set by the builder
// (carousel_ui.h); each may be empty and is then skipped. The player record is the player
// manager's playerStatus, the records the data manager's lists. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "game/services/ads_manager.h"
#include "game/ui/named_elements.h"

namespace zv {

class CarouselPage;
class PlayerData;

class StrollviewController : public Behaviour {
 public:
  static constexpr float pageCount = 4.0f;  // gaps between the five pages
  static constexpr int kPages = 5;
  static constexpr int kVideoPage = 2;  // its item is earned by video, never bought

  // --- fields, in the carousels' order ---
  Ref<ScrollRect> scrollRect;  // looked up on the controller's own element when first started
  float smoothing = 4.0f;      // glide factor
  std::array<float, kPages> pageArray{0.0f, 1.0f / pageCount, 2.0f / pageCount, 3.0f / pageCount,
                                      1.0f};
  bool isDraging = false;
  float targetHorizontalPosition = 0.0f;
  std::int32_t currentIndex = 0;
  Ref<Button> rewardVideoButton;
  Ref<Button> buyButton;  // a Text among its children shows the price
  Ref<Text> selectedText;
  Ref<Text> totalCoinText;
  // Ours: the release speed that makes a flick, canvas pixels per second (scene data).
  float flingSpeed = 250.0f;

  // The page whose position is nearest `position`; halfway between two, the lower one.
  int NearestPage(float position) const;

  // Shows the item in use: rests on its page at once, highlights it, runs the update step.
  void SetUpPage();
  void OnBeginDrag(const PointerEventData& e);
  void OnDrag(const PointerEventData& e);
  void OnEndDrag(const PointerEventData& e);
  void OnclickBuyButton();
  // Starts the item's rewarded video when one is ready; otherwise does nothing.
  void OnClickRewardVideoButton();
  // The video of the shown page's item has been watched: it is unlocked, put in use and
  // highlighted, for no diamonds.
  void RewardVideoBuyComplete();

  // Ours, for the keys and taps: one page left (-1) or right (+1), or page `page`; nothing
  // while dragging or past an end.
  void MovePage(int delta);
  void OnClickPage(int page);
  // Enter on the carousel: buys the shown locked item when the diamonds cover it, or starts the
  // video on page 2; nothing on an unlocked item.
  void ActivateShownPage();

  void Start() override;   // looks up scrollRect and listens to its drags
  void Update() override;  // the glide

 protected:
  StrollviewController() = default;
  StrollviewController(const StrollviewController& o);

  // A page's record: its lock flag (null: no record) and price.
  struct PageRecord {
    bool* isLock = nullptr;
    std::int32_t unlockCost = 0;
  };
  virtual PageRecord Record(int page) const = 0;
  virtual CarouselPage* PageItem(int page) const = 0;
  virtual std::int32_t ItemInUse() const = 0;
  // Puts the item of currentIndex in use (its record is unlocked).
  virtual void PutInUse() = 0;
  // The twin's named update step.
  virtual void UpdateStep() = 0;
  virtual RewardVideoType VideoType() const = 0;

  // Steps 1 to 3 of the update step: the controls for the shown page, putting an unlocked item
  // in use, the diamonds.
  void UpdateButtonsAndItem();
  // The live player record, or null.
  static PlayerData* Player();
  // The fields every twin names first (named_elements.h), and its pages with their padlocks.
  void NameLeadingFields(NamedElementList& out) const;
  template <class Page>
  static void NamePages(NamedElementList& out, const std::string& list,
                        const std::vector<Ref<Page>>& pages) {
    out.AddList(list, pages);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const Page* page = pages[i].get();
      out.Add(NamedElementList::Indexed(list, i) + ".lockImg", page ? page->lockImg : Ref<Image>());
    }
  }
  // The record of `page` in a data manager's list (none past its end).
  template <class R>
  static PageRecord RecordIn(std::vector<R>& list, int page) {
    if (page < 0 || static_cast<std::size_t>(page) >= list.size()) return {};
    R& r = list[static_cast<std::size_t>(page)];
    return {&r.isLock, r.unlockCost};
  }
  template <class Page>
  static CarouselPage* PageIn(const std::vector<Ref<Page>>& pages, int page) {
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size()) return nullptr;
    return pages[static_cast<std::size_t>(page)].get();
  }
  // The cached controller while it lives in the current scene, else the current scene's own
  // (a second world, such as the sponsor clip's, builds carousels of its own and outlives none
  // of them).
  template <class T>
  static T* Current(Ref<T>& cached) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    T* t = cached.get();
    if (t && t->gameObject()->scene() == scene) return t;
    t = scene->template FindObjectOfType<T>();
    if (t) cached = t;
    return t;
  }

 private:
  void EnsureScrollRect();
  void LandOn(int page);
  // Highlights `page` when it is unlocked and returns every other page to rest.
  void HighlightOnly(int page);
  // Unlocks the shown page's item, refreshes its padlock, runs the update step, highlights it.
  void Grant();

  bool listening_ = false;
};

// What each twin has of its own type: the one controller of its kind, set at creation
// (instance() is null while none lives in the current scene; it is never created on demand, as
// a carousel without its screen has nothing to show).
template <class Self>
class StrollviewTwin : public StrollviewController {
 public:
  static Self* instance() { return Current(instance_); }
  void Awake() override { instance_ = static_cast<Self*>(this); }

 protected:
  StrollviewTwin() = default;
  StrollviewTwin(const StrollviewTwin&) = default;

 private:
  static inline Ref<Self> instance_;
};

}  // namespace zv
