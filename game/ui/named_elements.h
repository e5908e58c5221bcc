// NamedElementList: the UI elements a screen manager holds, by the names of its own fields, so
// that tools (the script runner, tests) can address a control as "GameStopUIManager.playButton"
// without knowing where the scene builder put it.
//
// Each screen manager fills a list in its NamedElements(list) with every UI field it holds, in
// declaration order; a new field is added there and nowhere else. Names:
//   "PauseButton"               a single field
//   "travelMarkList[2]"         entry 2 of a list field (from 0)
//   "rows[1].description"       a field of an entry made at run time
//   ""                          the manager's own panel (shown by the manager's name)
// Every field is listed even while it is empty (object null), so the names a manager declares
// can be read from a default-constructed one; list fields are declared by their base name even
// with no entries.
//
// One object may stand behind two fields (a button and the image it shows); tools name it by
// the field typed as a control.
//
// The objects are the scene's; the list only points at them and is meant to be used at once
// (a row's objects go away when the list of rows is rebuilt).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace zv {

struct NamedElement {
  std::string name;              // see the header comment
  GameObject* object = nullptr;  // null: the field is empty now
  bool panel = false;            // a sliding panel, open at its local origin
  bool control = false;          // the field is typed as a control (a button or toggle)
};

class NamedElementList {
 public:
  // A single field; `panel` marks a sliding panel.
  void Add(std::string name, GameObject* object, bool panel = false);
  template <class T>
  void Add(std::string name, const Ref<T>& field, bool panel = false) {
    Add(std::move(name), ObjectOf(field.get()), panel);
    elements_.back().control = std::is_base_of_v<Selectable, T>;
  }
  // The manager's own panel.
  template <class T>
  void AddOwnPanel(const Ref<T>& field) {
    Add(std::string(), ObjectOf(field.get()), true);
  }
  // A list field: declares `name` and adds "name[i]" for every entry.
  template <class T>
  void AddList(const std::string& name, const std::vector<Ref<T>>& entries) {
    DeclareList(name);
    for (std::size_t i = 0; i < entries.size(); ++i) Add(Indexed(name, i), entries[i]);
  }
  // Declares a list field whose entries the caller adds itself (with Indexed names).
  void DeclareList(const std::string& name) { lists_.push_back(name); }
  static std::string Indexed(const std::string& name, std::size_t index);

  const std::vector<NamedElement>& elements() const { return elements_; }
  // Base names of the list fields declared.
  const std::vector<std::string>& lists() const { return lists_; }

 private:
  static GameObject* ObjectOf(GameObject* go) { return go; }
  static GameObject* ObjectOf(Component* c) { return c ? c->gameObject() : nullptr; }

  std::vector<NamedElement> elements_;
  std::vector<std::string> lists_;
};

}  // namespace zv
