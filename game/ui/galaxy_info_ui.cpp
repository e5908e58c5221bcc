/*
 * Fills one shared panel from either a galaxy or an info item and slides it in and out. Opening
 * fills the texts first and then plays the panel's animation forward; filling also sets the read
 * flag in the caller's record. That flag is only changed in memory until the panel is closed, when
 * both lists are saved and the HUD's dots are refreshed.
 */
#include "game/ui/galaxy_info_ui.h"

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/data/game_data_manager.h"
#include "game/ui/named_elements.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

}  // namespace

void GalaxyInfoUI::Fill(const std::string& name, const std::string& text,
                        const std::string& picture) {
  // Name and text arrive as terms and are translated here, while the picture is handed on as it
  // is.
  if (Text* t = galaxyName.get()) t->text = Localization::Translate(name);
  if (Text* t = description.get()) t->text = Localization::Translate(text);
  if (Image* image = thumbNail.get()) image->sprite = picture;
}

void GalaxyInfoUI::PlayForward() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayForward();
}

void GalaxyInfoUI::InitGalaxyInfoUI(GalaxyData& data) {
  Fill(data.name, data.description, data.thumbNail);
  data.isRead = true;
}

void GalaxyInfoUI::InitInfoItemInfoUI(InfoItemData& data) {
  Fill(data.name, data.description, data.thumbNail);
  data.isRead = true;
}

void GalaxyInfoUI::UIMoveIn() {
  GameDataManager* data = GameDataManager::instance();
  // The check comes before any filling, so a refused opening marks nothing as read.
  if (!data || !data->currentGalaxyData) {
    Log::Warning("GalaxyInfoUI: no galaxy is on screen to tell about");
    return;
  }
  InitGalaxyInfoUI(*data->currentGalaxyData);
  PlayForward();
}

void GalaxyInfoUI::UIMoveInCharacterPage(GalaxyData& data) {
  InitGalaxyInfoUI(data);
  PlayForward();
}

void GalaxyInfoUI::UIMoveInCharacterPage(InfoItemData& data) {
  InitInfoItemInfoUI(data);
  PlayForward();
}

void GalaxyInfoUI::UIMoveOut() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayBackwards();
  if (GameDataManager* data = GameDataManager::instance()) {
    // The panel does not remember which kind of record it showed, so both lists are saved.
    data->SaveGalaxyData();
    data->SaveInfoItemData();
  }
  if (UIManager* hud = UIManager::instance()) hud->RefleshNotiDots();
}

bool GalaxyInfoUI::IsOpen() const {
  const GameObject* p = panel.get();
  return p && IsPanelOpen(p->transform());
}

void GalaxyInfoUI::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(panel);
  out.Add("galaxyName", galaxyName);
  out.Add("description", description);
  out.Add("thumbNail", thumbNail);
  out.Add("closeButton", closeButton);
}

}  // namespace zv
