// ShareService: the share facility — a picture handed over with a file name, a message and a
// subject. The engine keeps no policy of its own: a backend installs the sharer that does the
// work (on the desktop: save the picture as a PNG and put the message on the clipboard;
// headless: save it into a folder of the run's own). Without a sharer nothing is shared and the
// result says so. An engine extension of Engine::Current(), so every engine (and every test)
// starts clean.
//
// Main thread only. The sharer runs inside Share() and may block briefly (a file write).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace zv {

struct ShareRequest {
  std::string fileName;  // a base name without extension ("screenshot")
  std::string message;
  std::string subject;
};

struct ShareResult {
  bool ok = false;
  std::string where;  // what the sharer made (a file path), when ok
  std::string error;  // why not, when not ok
};

class ShareService : public EngineExtension {
 public:
  using Sharer = std::function<ShareResult(const Texture& picture, const ShareRequest& request)>;

  static ShareService& Get() { return Engine::Current()->Extension<ShareService>(); }

  // Hands `picture` to the installed sharer. Never throws; every outcome is in the result.
  ShareResult Share(const Texture& picture, const ShareRequest& request);
  void SetSharer(Sharer sharer) { sharer_ = std::move(sharer); }

  std::int32_t shareCount() const { return shares_; }
  const ShareRequest& lastRequest() const { return lastRequest_; }

 private:
  Sharer sharer_;
  std::int32_t shares_ = 0;
  ShareRequest lastRequest_;
};

}  // namespace zv
