#include "engine/services/share.h"

#include "engine/core/log.h"

namespace zv {

ShareResult ShareService::Share(const Texture& picture, const ShareRequest& request) {
  shares_ += 1;
  lastRequest_ = request;
  ShareResult result;
  if (!sharer_) {
    result.error = "no share facility on this platform";
  } else if (!picture.hasPixels()) {
    // A headless capture has the screen's size but no pixels: there is nothing to show.
    result.error = "the picture has no pixels";
  } else {
    result = sharer_(picture, request);
  }
  if (result.ok) {
    Log::Info("share: " + result.where);
  } else {
    Log::Warning("share: nothing shared: " + result.error);
  }
  return result;
}

}  // namespace zv
