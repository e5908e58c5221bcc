#include "game/ui/save_failure_banner.h"

#include <array>

#include "engine/services/localization.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/graphic.h"

namespace zv {

const char* SaveFailureBanner::ReasonTerm(std::string_view failure) {
  // The store's lines carry SQLite's and the system's words; these are the ones that tell the
  // player something they can act on.
  if (failure.find("disk is full") != std::string_view::npos) return kDiskFullTerm;
  constexpr std::array<std::string_view, 6> kFolderWords = {
      "not open", "unable to open", "read-only", "readonly", "not a folder", "ermission denied"};
  for (std::string_view word : kFolderWords) {
    if (failure.find(word) != std::string_view::npos) return kFolderTerm;
  }
  return kWriteErrorTerm;
}

void SaveFailureBanner::Update() {
  const std::string failure = StorageService::Get().CurrentSaveFailure();
  if (failure == shown_) return;
  shown_ = failure;
  if (reason && !failure.empty()) reason->text = Localization::Translate(ReasonTerm(failure));
  if (panel) panel->SetActive(!failure.empty());
}

}  // namespace zv
