// GalaxyInfoUI: the information panel — the name, description and picture of one galaxy or one
// info item. It opens from a cell of the collection grid (UIMoveInCharacterPage) and, for the
// galaxy now on screen, from the end-of-run board's information control (UIMoveIn). Filling it
// marks the record as read; closing it saves the galaxy and info-item lists and refreshes the
// notification dots.
//
// The records passed in are the data manager's list entries (references, changed in place).
// Elements are set by the builder (character_ui.h) and may be empty; the panel rests off screen
// and slides to its local origin (open) with its Move ElementAnimation. Main thread only.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/data/saved_records.h"

namespace zv {

class NamedElementList;
class Button;
class Image;
class Text;

class GalaxyInfoUI : public Singleton<GalaxyInfoUI> {
  ZV_COMPONENT(GalaxyInfoUI)

 public:
  GalaxyInfoUI() = default;
  GalaxyInfoUI(const GalaxyInfoUI&) = default;

  // --- scene elements ---
  Ref<GameObject> panel;  // carries a Move ElementAnimation
  Ref<Text> galaxyName;
  Ref<Text> description;
  Ref<Image> thumbNail;
  Ref<Button> closeButton;

  // The galaxy now on screen (the data manager's currentGalaxyData); nothing without one.
  void UIMoveIn();
  void UIMoveInCharacterPage(GalaxyData& data);
  void UIMoveInCharacterPage(InfoItemData& data);
  void InitGalaxyInfoUI(GalaxyData& data);
  void InitInfoItemInfoUI(InfoItemData& data);
  void UIMoveOut();

  // The panel stands at its local origin.
  bool IsOpen() const;

  // Every UI field above by its name (named_elements.h); the panel is the own panel.
  void NamedElements(NamedElementList& out) const;

 private:
  void Fill(const std::string& name, const std::string& text, const std::string& picture);
  void PlayForward();
};

}  // namespace zv
