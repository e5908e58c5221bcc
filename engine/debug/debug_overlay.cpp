#include "engine/debug/debug_overlay.h"

#include <algorithm>

namespace zv {

DebugOverlay* DebugOverlay::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<DebugOverlay>() : nullptr;
}

int DebugOverlay::Add(std::string name, std::function<void(DebugGui&)> draw) {
  const int id = nextId_++;
  panels_.push_back({id, std::move(name), std::move(draw)});
  return id;
}

void DebugOverlay::Remove(int id) {
  std::erase_if(panels_, [id](const Panel& p) { return p.id == id; });
}

void DebugOverlay::DrawPanels(DebugGui& gui) {
  // A panel may remove itself (or another) while drawing: walk a copy of the ids.
  std::vector<int> ids;
  ids.reserve(panels_.size());
  for (const auto& p : panels_) ids.push_back(p.id);
  for (int id : ids) {
    auto it =
        std::find_if(panels_.begin(), panels_.end(), [id](const Panel& p) { return p.id == id; });
    if (it != panels_.end() && it->draw) {
      auto draw = it->draw;  // the vector may change under the call
      draw(gui);
    }
  }
}

void DebugOverlay::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input && Input::GetKeyDown(kToggleKey)) visible_ = !visible_;
}

}  // namespace zv
