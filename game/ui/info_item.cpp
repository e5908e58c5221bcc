/*
 * Fills one grid cell from an entry of the data manager's list and handles its buy and show
 * buttons. The cell draws from its own copy, `infoItemData`, while each click looks the entry up
 * again by `_id`. Unlocking therefore writes the flag to both, so InitInfoItem must have succeeded
 * first.
 */
#include "game/ui/info_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "game/data/game_data_manager.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

constexpr const char* kUnlockRandomlyTerm = "Unlock randomly";

InfoItemData* Entry(int id) {
  GameDataManager* data = GameDataManager::instance();
  return CollectionItem::EntryOf(data ? &data->infoItemDataList : nullptr, id);
}

}  // namespace

void InfoItem::InitInfoItem(int id) {
  const InfoItemData* entry = Entry(id);
  if (!entry) {
    Log::Warning("InfoItem: there is no info item " + std::to_string(id) + " to show");
    return;
  }
  _id = id;
  infoItemData = *entry;
  ShowLocked(infoItemData.thumbNail, Localization::Translate(kUnlockRandomlyTerm),
             infoItemData.unlockCost);
  // Goes over the locked look just drawn; for a stored unlock this only sets flags that are
  // already true.
  if (infoItemData.isUnlock) UnlockInfo();
  HideRedDotWhenRead(infoItemData.isRead);
}

void InfoItem::UnlockInfo() {
  ShowUnlocked(infoItemData.name, infoItemData.isRead);
  if (InfoItemData* entry = Entry(_id)) entry->isUnlock = true;
  infoItemData.isUnlock = true;
  if (UIManager* hud = UIManager::instance()) hud->RefleshNotiDots();
}

void InfoItem::OnClickBuyButton() {
  const InfoItemData* entry = Entry(_id);
  if (!CanBuy(entry, entry && entry->isUnlock, infoItemData.unlockCost, "the info item")) return;
  UnlockInfo();
  Pay(infoItemData.unlockCost);
}

void InfoItem::OnClickShowInfoButton() {
  InfoItemData* entry = Entry(_id);
  if (!entry) return;
  if (GalaxyInfoUI* info = GalaxyInfoUI::instance()) info->UIMoveInCharacterPage(*entry);
  // The call above got the list's entry itself, so its read flag is copied back afterwards.
  infoItemData.isRead = entry->isRead;
  HideRedDot();
}

}  // namespace zv
