// The UI elements of every screen manager of the current scene, named "Singleton.field" after
// the managers' own fields (named_elements.h): "UIManager.PauseButton",
// "GameStopUIManager.playButton", "TaskListManager.rows[2]", and the manager's own panel as
// "GameStopUIManager". This is the one list of screens: a new screen manager adds a line in
// screen_elements.cpp.
//
// Reading only: the managers are looked up without being created, so a scene without one of
// them simply lists none of its elements.
#pragma once

#include <string>
#include <vector>

#include "game/ui/named_elements.h"

namespace zv {

// Every screen's elements now, in screen order then field order (empty fields included, with
// a null object). Valid until the scene changes.
std::vector<NamedElement> ScreenElements();

// The name tools show for `object`: its field typed as a control when several fields hold it,
// else its first field; empty when no screen holds it.
std::string ScreenElementName(const std::vector<NamedElement>& all, const GameObject* object);

// The field names the screens declare, without a scene: "UIManager.PauseButton", ... and, for
// list fields, the base name ("UIManager.travelMarkList", "TaskListManager.rows"), whose
// entries are "base[i]" or "base[i].field".
struct ScreenFieldNames {
  std::vector<std::string> singles;
  std::vector<std::string> lists;
};
ScreenFieldNames DeclaredScreenFields();

// Whether `name` has the form of one of the declared fields (an entry of a list field with any
// index and, after it, any field name).
bool IsDeclaredScreenField(const ScreenFieldNames& declared, const std::string& name);

}  // namespace zv
