#include "app/cli_values.h"

#include <charconv>

namespace zv::app {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

std::optional<int> Side(const std::string& s) {
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  if (v < kMinSide || v > kMaxSide) return std::nullopt;
  return v;
}

}  // namespace

std::optional<PixelSize> ParseSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  const auto w = Side(text.substr(0, x)), h = Side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return PixelSize{*w, *h};
}

const CLI::Validator& SizeValidator() {
  static const CLI::Validator v(
      [](std::string& text) {
        return ParseSize(text) ? std::string()
                               : "expected WIDTHxHEIGHT with each side from 16 to 8192, got '" + text + "'";
      },
      "WxH", "pixel size");
  return v;
}

const CLI::Validator& WholeNumberValidator() {
  static const CLI::Validator v(
      [](std::string& text) {
        const bool digits = !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::string() : "expected a whole number of 0 or more, got '" + text + "'";
      },
      "WHOLE", "whole number");
  return v;
}

}  // namespace zv::app
