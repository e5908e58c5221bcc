// ClipboardService: the system clipboard, as far as the game uses it (a level code copied from
// the end-of-run board, a code pasted into the code entry). A backend installs the two
// functions that reach the real clipboard (SDL's on the desktop, the browser's where it lets
// a page write); without them (headless, tests) the service keeps the text itself, so a copy
// and a paste within one run meet. An engine extension of Engine::Current(): every engine
// starts with an empty clipboard of its own.
//
// Main thread only. The installed functions run inside the calls and return at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace zv {

class ClipboardService : public EngineExtension {
 public:
  using Writer = std::function<bool(const std::string& text)>;
  using Reader = std::function<std::optional<std::string>()>;

  static ClipboardService& Get() { return Engine::Current()->Extension<ClipboardService>(); }

  // True when the text reached the clipboard.
  bool SetText(const std::string& text);
  // The clipboard's text; nullopt when it holds none (or none can be read here).
  std::optional<std::string> GetText() const;
  void SetBackend(Writer writer, Reader reader) {
    writer_ = std::move(writer);
    reader_ = std::move(reader);
  }

  // The last text the game copied (also when the backend refused it).
  const std::string& lastCopied() const { return lastCopied_; }

 private:
  Writer writer_;
  Reader reader_;
  std::string lastCopied_;
  std::optional<std::string> kept_;  // the clipboard itself, without a backend
};

}  // namespace zv
