/*
 * Records the wish to quit in a flag that is logged once and not cleared here.
 */
#include "engine/services/application.h"

#include "engine/core/log.h"

namespace zv {

Application& Application::Get() {
  return Engine::Current()->Extension<Application>();
}

void Application::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  Log::Info("Application: quit requested");
}

}  // namespace zv
