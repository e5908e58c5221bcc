/*
 * Shows a found item on a sliding board and records the find in the data manager's list. UIMovieIn
 * copies the record, fills the board from that copy and starts the slide before it looks up the
 * list entry, so an unknown item is still shown. DelayCallUIMoveOut later leads to UIMovieOut,
 * which plays the same animation backwards.
 */
#include "game/ui/info_message_ui_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/data/game_data_manager.h"
#include "game/ui/named_elements.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

constexpr const char* kFoundTerm = "Found";

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

// The list's entry of a record: the one at its position, which a record's id names.
InfoItemData* Entry(const InfoItemData& data) {
  GameDataManager* manager = GameDataManager::instance();
  // Negative ids stop here, so the scan below cannot match one either.
  if (!manager || data.id < 0) return nullptr;
  std::vector<InfoItemData>& list = manager->infoItemDataList;
  // The position counts only if the entry there carries the same id. With id 3 and an entry of id
  // 5 at index 3, the scan below searches the whole list instead.
  if (static_cast<size_t>(data.id) < list.size() &&
      list[static_cast<size_t>(data.id)].id == data.id)
    return &list[static_cast<size_t>(data.id)];
  for (InfoItemData& entry : list) {
    if (entry.id == data.id) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string InfoMessageUIManager::FoundText(const std::string& nameTerm) {
  return Localization::Translate(kFoundTerm) + " \"" + Localization::Translate(nameTerm) + "\"";
}

void InfoMessageUIManager::UIMovieIn(const InfoItemData& data) {
  // Must come before RefleshBoardUI, which reads the picture and name from this copy.
  currentInfoItemData = data;
  RefleshBoardUI();
  if (ElementAnimation* anim = AnimationOf(board.get())) anim->PlayForward();
  InfoItemData* entry = Entry(data);
  if (!entry) {
    Log::Warning("InfoMessageUIManager: the found item " + std::to_string(data.id) +
                 " is not in the info-item list; nothing recorded");
    return;
  }
  // Asks the list's entry, not the passed record, whose flag may be out of date.
  if (entry->isUnlock) return;  // found again: shown, nothing changes
  entry->isUnlock = true;
  currentInfoItemData.isUnlock = true;
  // Saved only after the entry's flag is set, so the stored list includes this find.
  if (GameDataManager* manager = GameDataManager::instance()) manager->SaveInfoItemData();
  if (UIManager* hud = UIManager::instance()) hud->RefleshNotiDots();
}

void InfoMessageUIManager::RefleshBoardUI() {
  if (Image* picture = image.get()) picture->sprite = currentInfoItemData.thumbNail;
  if (Text* t = text.get()) t->text = FoundText(currentInfoItemData.name);
}

void InfoMessageUIManager::DelayCallUIMoveOut() {
  // The callback holds a Ref and checks it when the delay ends, instead of relying on a bare
  // `this`.
  const Ref<InfoMessageUIManager> self(this);
  Tween::DelayedCall(kStaySeconds, [self] {
    if (InfoMessageUIManager* m = self.get()) m->UIMovieOut();
  });
}

void InfoMessageUIManager::UIMovieOut() {
  if (ElementAnimation* anim = AnimationOf(board.get())) anim->PlayBackwards();
}

bool InfoMessageUIManager::IsOpen() const {
  const GameObject* b = board.get();
  // Without a board the answer is false.
  return b && IsPanelOpen(b->transform());
}

void InfoMessageUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(board);
  out.Add("image", image);
  out.Add("text", text);
}

}  // namespace zv
