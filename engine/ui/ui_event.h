// UIEvent<Args...>: the listener list behind every UI control's event (a button's click, a
// toggle's value change, a scroll view's drags).
//
// Contract:
// - AddListener returns an id; RemoveListener(id) takes that listener out. Listeners run in the
//   order they were added.
// - Invoke calls the listeners present when it starts. A listener removed during the call (by an
//   earlier one) is skipped; one added during the call first runs at the next Invoke.
// - A listener that throws is logged and the others still run: one faulty handler never stops
//   the frame.
// - Copies start EMPTY. Instantiating a UI template copies its controls but not their listeners,
//   since a listener almost always captures the template's own component; a copy's behaviours
//   wire their listeners when they are created (Awake).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace zv {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  UIEvent() = default;
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) {
    listeners_.clear();
    return *this;
  }

  Id AddListener(Listener fn) {
    const Id id = nextId_++;
    listeners_.push_back({id, std::make_shared<Listener>(std::move(fn))});
    return id;
  }
  // Returns false when no listener has this id.
  bool RemoveListener(Id id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == id) {
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
      if (!Contains(e.id) || !*e.fn) continue;
      try {
        (*e.fn)(args...);
      } catch (const std::exception& ex) {
        Log::Error(std::string("UI listener failed: ") + ex.what());
      } catch (...) {
        Log::Error("UI listener failed");
      }
    }
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Listener> fn;  // shared so a snapshot survives removal during Invoke
  };
  bool Contains(Id id) const {
    for (const Entry& e : listeners_) {
      if (e.id == id) return true;
    }
    return false;
  }

  std::vector<Entry> listeners_;
  Id nextId_ = 1;
};

}  // namespace zv
