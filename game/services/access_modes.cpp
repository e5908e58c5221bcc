/*
 * Looks the settings up through the data manager on each call instead of keeping a copy, and
 * writes a text scale onto the canvases found at that moment; a canvas created later is not
 * covered by it.
 */
#include "game/services/access_modes.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "game/data/game_data_manager.h"

namespace zv::access_modes {
namespace {

const SettingData* Settings() {
  const GameDataManager* data = GameDataManager::instance();
  return data ? &data->settingData : nullptr;
}

}  // namespace

bool ReducedMotionOn() {
  const SettingData* s = Settings();
  return s && s->reducedMotionOn;
}

bool ScanModeOn() {
  const SettingData* s = Settings();
  return s && s->scanModeOn;
}

void SetTextScale(Scene& scene, float scale) {
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) canvas->textScale = scale;
}

}  // namespace zv::access_modes
