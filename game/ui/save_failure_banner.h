// SaveFailureBanner: tells the player, over every screen, that progress is not being kept and
// why, for as long as the latest save of the player's progress failed
// (StorageService::CurrentSaveFailure); it goes away with the next save that succeeds. The game
// keeps saving at every save point as usual, so a disk with room again is noticed at the next.
//
// The component sits on an always-active holder ("SaveFailureBanner"); `panel`, its child, is
// shown and hidden. It checks the store once a frame (a string compare) and takes no presses,
// so the controls under it keep working.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

class Text;

class SaveFailureBanner : public Behaviour {
  ZV_COMPONENT(SaveFailureBanner)

 public:
  static constexpr const char* kTitleTerm = "Save failed";
  static constexpr const char* kDiskFullTerm = "Save failed: disk full";
  static constexpr const char* kFolderTerm = "Save failed: folder";
  static constexpr const char* kWriteErrorTerm = "Save failed: write error";

  SaveFailureBanner() = default;
  SaveFailureBanner(const SaveFailureBanner&) = default;

  Ref<GameObject> panel;  // shown while saves fail
  Ref<Text> reason;       // the reason line under the title

  void Update() override;

  // The term that explains a save store's failure line to the player: a full disk, a save
  // folder that cannot be written (or a store that could not open there), or any other refusal.
  static const char* ReasonTerm(std::string_view failure);

 private:
  std::string shown_;  // the failure line on show; empty while hidden
};

}  // namespace zv
