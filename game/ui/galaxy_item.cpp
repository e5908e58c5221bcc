/*
 * Keeps one grid cell in step with its galaxy's list entry. The cell works from its own copy for
 * display and price, but looks the entry up again by position whenever it must read or change the
 * lasting state. Unlocking therefore writes both, and opening the information copies the read flag
 * back.
 */
#include "game/ui/galaxy_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

constexpr const char* kUnlockInLevelTerm = "Unlock in level";

GalaxyData* Entry(int id) {
  GameDataManager* data = GameDataManager::instance();
  return CollectionItem::EntryOf(data ? &data->galaxyDataList : nullptr, id);
}

}  // namespace

void GalaxyItem::InitGalaxyItem(int id) {
  const GalaxyData* entry = Entry(id);
  if (!entry) {
    Log::Warning("GalaxyItem: there is no galaxy " + std::to_string(id) + " to show");
    return;
  }
  _id = id;
  galaxyData = *entry;
  // The locked look is set up first for every entry; one already unlocked is then changed over by
  // the same step a purchase uses.
  ShowLocked(galaxyData.thumbNail,
             Localization::Translate(kUnlockInLevelTerm) + galaxyData.requirementText,
             galaxyData.unlockCost);
  if (galaxyData.isUnlock) UnlockGalaxy();
  HideRedDotWhenRead(galaxyData.isRead);
}

void GalaxyItem::UnlockGalaxy() {
  ShowUnlocked(galaxyData.name, galaxyData.isRead);
  // Adds the sky when it is not unlocked yet (and shows it); otherwise changes nothing.
  if (PlayLevelManager* level = PlayLevelManager::instance()) level->AddNewUnlockSkybox(_id);
  if (GalaxyData* entry = Entry(_id)) entry->isUnlock = true;
  galaxyData.isUnlock = true;
  if (UIManager* hud = UIManager::instance()) hud->RefleshNotiDots();
}

void GalaxyItem::OnClickBuyButton() {
  const GalaxyData* entry = Entry(_id);
  // The lock state is read from the list, not the copy; a missing entry reaches CanBuy as null.
  if (!CanBuy(entry, entry && entry->isUnlock, galaxyData.unlockCost, "the galaxy")) return;
  UnlockGalaxy();
  Pay(galaxyData.unlockCost);
}

void GalaxyItem::OnClickShowInfoButton() {
  GalaxyData* entry = Entry(_id);
  if (!entry) return;
  if (GalaxyInfoUI* info = GalaxyInfoUI::instance()) info->UIMoveInCharacterPage(*entry);
  // The panel has marked the list's entry, so the cell's copy takes the flag from there.
  galaxyData.isRead = entry->isRead;
  HideRedDot();
}

}  // namespace zv
