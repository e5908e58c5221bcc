// DebugOverlay: the developer panels drawn over the game behind the debug key (F3), such as the
// audio channel tuning tool. An engine extension, so each engine starts with no panels and the
// overlay hidden.
//
// Panels are draw functions that make immediate-mode calls on a DebugGui (debug_gui.h). The
// engine knows nothing of the UI library: the backend that draws the overlay calls DrawPanels
// with its DebugGui between that GUI's frame start and end, and only while visible(). A
// component that adds a panel removes it when it is disabled, so no function outlives what it
// draws.
//
// The key toggles the overlay at the Input phase of the frame whose input holds its press.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/debug/debug_gui.h"

namespace zv {

class DebugOverlay : public EngineExtension {
 public:
  static constexpr KeyCode kToggleKey = KeyCode::F3;

  // The current engine's overlay (made on first use); nullptr when no engine is current.
  static DebugOverlay* Current();

  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Adds a panel and returns its id for Remove.
  int Add(std::string name, std::function<void(DebugGui&)> draw);
  void Remove(int id);
  int panelCount() const { return static_cast<int>(panels_.size()); }

  // Runs every panel's draw function on `gui`, in the order they were added.
  void DrawPanels(DebugGui& gui);

  void OnPhase(FramePhase phase) override;

 private:
  struct Panel {
    int id;
    std::string name;
    std::function<void(DebugGui&)> draw;
  };
  std::vector<Panel> panels_;
  int nextId_ = 0;
  bool visible_ = false;
};

}  // namespace zv
