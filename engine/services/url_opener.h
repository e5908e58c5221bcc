// UrlOpener: hands a link to the platform (a browser, the mail program, the app store), as an
// engine extension of Engine::Current(), so every engine (and every test) starts clean.
//
//   UrlOpener::Get().Open("https://zorvane.example/");
//
// Contracts:
// - Only links of the schemes http, https, mailto and market are ever handed over, and only
//   when they carry no space or control character (a link is one token for the program that
//   opens it). Any other link is refused with one log line and Open returns false; nothing is
//   recorded.
// - Every link handed over is recorded in opened(), in order, whether an opener is installed
//   or not: headless runs and tests read what would have been opened.
// - The opener is installed by a backend (the desktop's asks the system, the browser's opens a
//   new tab); without one nothing leaves the program and Open returns true once recorded. An
//   opener's own failure is logged and Open returns false.
// - secondsNow() reads the installed clock (real seconds on an arbitrary origin; by default a
//   steady clock): callers time how long handing a link over took (an app taking the screen
//   holds the call). Tests install their own.
// - Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace zv {

class UrlOpener : public EngineExtension {
 public:
  using Opener = std::function<bool(const std::string& url)>;
  using Clock = std::function<double()>;

  static UrlOpener& Get() { return Engine::Current()->Extension<UrlOpener>(); }

  // True for a link Open would hand over (see the contracts).
  static bool IsAllowed(std::string_view url);

  bool Open(std::string_view url);
  void SetOpener(Opener opener) { opener_ = std::move(opener); }
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  double secondsNow() const;

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Opener opener_;
  Clock clock_;
  std::vector<std::string> opened_;
};

}  // namespace zv
