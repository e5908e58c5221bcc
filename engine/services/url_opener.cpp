#include "engine/services/url_opener.h"

#include <array>
#include <cctype>
#include <chrono>

#include "engine/core/log.h"

namespace zv {
namespace {

// The schemes a player's link may lead to: web pages, a prepared mail, the app store. Anything
// else (file:, javascript:, an app's own scheme) could make the opener run or read something.
constexpr std::array<std::string_view, 4> kSchemes{"http:", "https:", "mailto:", "market:"};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  bool scheme = false;
  for (std::string_view s : kSchemes) scheme = scheme || StartsWithNoCase(url, s);
  if (!scheme) return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("url: refused to open '" + std::string(url.substr(0, 200)) +
                 "' (only http, https, mailto and market links without spaces are opened)");
    return false;
  }
  opened_.emplace_back(url);
  if (!opener_) return true;
  if (opener_(opened_.back())) return true;
  Log::Warning("url: the system could not open '" + opened_.back() + "'");
  return false;
}

double UrlOpener::secondsNow() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace zv
