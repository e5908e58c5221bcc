// CarouselPage: what the two carousels' page items share (SpaceShipUI, ColorUI): the page
// number, the padlock shown exactly while the page's record is locked, the picture of the item,
// and the highlight, the ElementAnimation on the page's own object (played forward it
// highlights the page, backwards it returns it to rest).
//
// A page item fetches its record when first started (element `index` of the data manager's
// list; none when the list is shorter, and the page then shows no padlock) and follows the
// player's ship and colour every frame, so a ship page shows the colour in use and a colour page
// the ship in use. Main thread only; the objects are the scene's.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace zv {

class ElementAnimation;
class PlayerData;

// The sprite resource of ship `number`'s picture ("Sprites/Ship2"), grey for tinting.
inline std::string ShipSpritePath(int number) {
  return "Sprites/Ship" + std::to_string(number);
}

class CarouselPage : public Behaviour {
 public:
  std::int32_t index = 0;  // page number, set by the scene
  Ref<Image> lockImg;      // the padlock
  Ref<Image> picture;      // ours: the ship shown on the page
  Ref<Image> ring;         // ours: the round frame behind it
  // Ours (scene data): a locked ship's colour, and what dims a locked colour.
  glm::vec4 lockedTint{1.0f};

  // Plays the highlight forward (true) or backwards (false); nothing without one.
  void Highlight(bool on);
  ElementAnimation* highlight() const;
  // Whether the page's record exists and is locked.
  virtual bool locked() const = 0;
  // Shows or hides the padlock after the record changed (UpdateSpaceShipUI / UpdateColorUI).
  virtual void RefreshLock() = 0;

 protected:
  CarouselPage() = default;
  CarouselPage(const CarouselPage&) = default;
  void ShowLock();
  // The live player record, or null.
  static const PlayerData* Player();
};

}  // namespace zv
