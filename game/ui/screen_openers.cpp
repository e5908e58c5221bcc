/*
 * Finds a screen manager of the current scene by its type name and runs its UIMoiveIn. The names
 * handed out and the branches of OpenScreen are kept separately, so a further screen needs both an
 * entry in kScreens and a branch.
 */
#include "game/ui/screen_openers.h"

#include "engine/core/scene.h"
#include "game/ui/shop_ui_manager.h"
#include "game/ui/statistic_ui_manager.h"

namespace zv {
namespace {

constexpr std::string_view kScreens[] = {StatisticUIManager::kTypeName, ShopUIManager::kTypeName};

// The manager of the current scene, looked up without making one.
template <class T>
T* Live() {
  Scene* scene = Scene::Current();
  return scene ? scene->FindObjectOfType<T>() : nullptr;
}

}  // namespace

// The span views a constant static array, so callers may keep it.
std::span<const std::string_view> OpenableScreens() {
  return kScreens;
}

bool OpenScreen(std::string_view manager) {
  if (manager == StatisticUIManager::kTypeName) {
    StatisticUIManager* s = Live<StatisticUIManager>();
    if (s) s->UIMoiveIn();
    return s != nullptr;
  }
  if (manager == ShopUIManager::kTypeName) {
    ShopUIManager* s = Live<ShopUIManager>();
    if (s) s->UIMoiveIn();
    return s != nullptr;
  }
  return false;
}

}  // namespace zv
