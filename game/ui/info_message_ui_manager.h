// InfoMessageUIManager: the info message board — during play it announces the info item the
// ship has just found ("Found" and the item's name in straight double quotes, beside its
// picture) and records the find: an item not yet unlocked becomes unlocked, the info-item list
// is saved at once (a find survives a restart) and the notification dots are refreshed. An item
// found again is shown and changes nothing.
//
// The board slides in from above; once it has come in (the end of its move-in animation, wired
// by the builder) it leaves again kStaySeconds later, real time. The HUD's flying picture of the
// find lands on `image` (UIManager.infoBoardImage).
//
// The record passed in is matched to the data manager's list entry by its position (its id);
// `currentInfoItemData` keeps a copy of what is on show. Elements are set by the builder
// (character_ui.h) and may be empty. Main thread only.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/data/saved_records.h"

namespace zv {

class NamedElementList;
class Image;
class Text;

class InfoMessageUIManager : public Singleton<InfoMessageUIManager> {
  ZV_COMPONENT(InfoMessageUIManager)

 public:
  static constexpr float kStaySeconds = 1.5f;  // real time, from the end of the move-in

  InfoMessageUIManager() = default;
  InfoMessageUIManager(const InfoMessageUIManager&) = default;

  InfoItemData currentInfoItemData;  // the item on show
  // --- scene elements ---
  Ref<GameObject> board;  // carries a Move ElementAnimation
  Ref<Image> image;
  Ref<Text> text;

  void UIMovieIn(const InfoItemData& data);
  void RefleshBoardUI();
  void DelayCallUIMoveOut();
  void UIMovieOut();

  // The board stands at its local origin.
  bool IsOpen() const;

  // Every UI field above by its name (named_elements.h); the board is the own panel.
  void NamedElements(NamedElementList& out) const;

  // The board's text for an item named `nameTerm`: the translated "Found", a space and the
  // translated name in straight double quotes.
  static std::string FoundText(const std::string& nameTerm);
};

}  // namespace zv
