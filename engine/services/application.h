// Application: what the running game asks of the program around it — for now, to quit. An
// engine extension of Engine::Current().
//
//   Application::Get().Quit();   // the back key on the first main menu
//
// Contracts:
// - Quit only asks: the frame that asked runs to its end, every save made in it is already
//   committed (the save store writes synchronously), and the platform closes before the next
//   frame. The desktop window closes; the headless script runner stops its script there; the
//   browser keeps the page (a page cannot close itself) and only records the request.
// - Asking again changes nothing. quitRequested() stays true for the engine's life.
// - Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"

namespace zv {

class Application : public EngineExtension {
 public:
  static Application& Get();  // of Engine::Current()

  void Quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

}  // namespace zv
