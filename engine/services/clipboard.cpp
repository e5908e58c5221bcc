/*
 * Passes text to the installed backend functions, or keeps it in memory without them.
 */
#include "engine/services/clipboard.h"

#include "engine/core/log.h"

namespace zv {

bool ClipboardService::SetText(const std::string& text) {
  lastCopied_ = text;
  if (!writer_) {
    kept_ = text;
    return true;
  }
  const bool ok = writer_(text);
  if (!ok) Log::Warning("clipboard: the text could not be copied");
  return ok;
}

std::optional<std::string> ClipboardService::GetText() const {
  // Before the first copy kept_ is nullopt.
  if (!reader_) return kept_;
  return reader_();
}

}  // namespace zv
