// The screens that a menu control opens, by their manager's name ("StatisticUIManager",
// "ShopUIManager"): scripts and tools open them with their own entry operation (UIMoiveIn), as
// the control would, also where no menu offers that control.
#pragma once

#include <span>
#include <string_view>

namespace zv {

std::span<const std::string_view> OpenableScreens();

// Runs the screen's entry operation; false when the name is not one of OpenableScreens or the
// current scene has no such manager.
bool OpenScreen(std::string_view manager);

}  // namespace zv
