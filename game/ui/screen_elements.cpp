/*
 * Gathers the UI elements of the scene's screen managers under "Type.field" names, and checks
 * names against the fields those managers declare. ScreenElements and DeclaredScreenFields walk
 * the same type list and ask the same NamedElements method, one on live managers and the other on
 * default ones, so both build names alike and in the same order. ScreenElementName and
 * IsDeclaredScreenField work only on the results passed to them and touch no scene.
 */
#include "game/ui/screen_elements.h"

#include <cctype>
#include <type_traits>

#include "engine/core/scene.h"
#include "game/tasks/task_list_manager.h"
#include "game/ui/character_ui_manager.h"
#include "game/ui/code_entry_ui_manager.h"
#include "game/ui/color_board_strollview_controller.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/info_message_ui_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/setting_ui_manager.h"
#include "game/ui/shop_ui_manager.h"
#include "game/ui/space_ship_board_strollview_controller.h"
#include "game/ui/sponsor_clip_ui_manager.h"
#include "game/ui/statistic_ui_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

// The screen managers, in screen order; `f` gets a null pointer of each type. A new screen
// manager is added here.
template <class F>
void ForEachScreenType(F&& f) {
  f(static_cast<UIManager*>(nullptr));
  f(static_cast<GameStopUIManager*>(nullptr));
  f(static_cast<MainMenuUIManager*>(nullptr));
  f(static_cast<TaskListManager*>(nullptr));
  f(static_cast<SettingUIManager*>(nullptr));
  f(static_cast<SponsorClipUIManager*>(nullptr));
  f(static_cast<StatisticUIManager*>(nullptr));
  f(static_cast<ShopUIManager*>(nullptr));
  f(static_cast<SpaceShipBoardStrollviewController*>(nullptr));
  f(static_cast<ColorBoardStrollviewController*>(nullptr));
  f(static_cast<CharacterUIManager*>(nullptr));
  f(static_cast<InfoMessageUIManager*>(nullptr));
  f(static_cast<GalaxyInfoUI*>(nullptr));
  f(static_cast<CodeEntryUIManager*>(nullptr));
}

// An empty field stands for the manager's own panel, which goes by the type name alone.
std::string Qualified(const char* typeName, const std::string& field) {
  return field.empty() ? std::string(typeName) : std::string(typeName) + "." + field;
}

}  // namespace

std::vector<NamedElement> ScreenElements() {
  std::vector<NamedElement> all;
  Scene* scene = Scene::Current();
  if (!scene) return all;
  // The tag is null and only carries the type: decltype reads it and nothing dereferences it.
  ForEachScreenType([&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    // FindObjectOfType, not instance(): listing must never create a missing manager.
    const T* manager = scene->FindObjectOfType<T>();
    if (!manager) return;
    NamedElementList list;
    manager->NamedElements(list);
    for (const NamedElement& e : list.elements())
      all.push_back({Qualified(T::kTypeName, e.name), e.object, e.panel, e.control});
  });
  return all;
}

std::string ScreenElementName(const std::vector<NamedElement>& all, const GameObject* object) {
  const NamedElement* chosen = nullptr;
  for (const NamedElement& e : all) {
    // Empty fields are listed with a null object, so a null `object` would match the first of
    // them; it has to be turned away before the comparison.
    if (!object || e.object != object) continue;
    if (!chosen || (e.control && !chosen->control)) chosen = &e;
  }
  return chosen ? chosen->name : std::string();
}

ScreenFieldNames DeclaredScreenFields() {
  ScreenFieldNames names;
  ForEachScreenType([&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    // A default manager holds every field, empty, so its list declares the names. It belongs
    // to no scene and goes away at once.
    const T fresh;
    NamedElementList list;
    fresh.NamedElements(list);
    for (const NamedElement& e : list.elements()) {
      // An element without a field name would give the bare type name, which is no field, so it is
      // left out.
      if (!e.name.empty()) names.singles.push_back(Qualified(T::kTypeName, e.name));
    }
    for (const std::string& l : list.lists()) names.lists.push_back(Qualified(T::kTypeName, l));
  });
  return names;
}

bool IsDeclaredScreenField(const ScreenFieldNames& declared, const std::string& name) {
  for (const std::string& s : declared.singles) {
    if (s == name) return true;
  }
  for (const std::string& base : declared.lists) {
    // The shortest entry adds three characters to the base, as in "[2]": "TaskListManager.rows"
    // has 20, so a name needs at least 23. The length test also keeps the index of the bracket in
    // range.
    if (name.size() <= base.size() + 2 || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '[')
      continue;
    std::size_t i = base.size() + 1;
    const std::size_t digits = i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    // One to nine digits and a closing bracket are required, so "rows[].x" fails. A failed match
    // moves on to the next base.
    if (i == digits || i - digits > 9 || i >= name.size() || name[i] != ']') continue;
    ++i;
    if (i == name.size()) return true;
    // A dot needs at least one character after it: "rows[2].x" passes and "rows[2]." does not.
    if (name[i] == '.' && i + 1 < name.size()) return true;
  }
  return false;
}

}  // namespace zv
