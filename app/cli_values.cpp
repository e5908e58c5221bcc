/*
 * Turns option text into checked values: whole numbers, pixel sizes, dates, overlay lists, file
 * and folder names. Each check is a CLI11 validator whose function returns an empty string to
 * accept the text and the error message to refuse it. Whole numbers and both sides of a size go
 * through ParseWholeNumber, so they follow the same digit rules. The path checks look at the file
 * system but create nothing.
 */
#include "app/cli_values.h"

#include "game/debug/level_overlay.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/services/clock.h"

namespace zv::app {
namespace {

// SizeValidator's message spells out both limits as text, so a change here must be made there too.
constexpr std::uint64_t kMinSide = 16;
constexpr std::uint64_t kMaxSide = 8192;

}  // namespace

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t min,
                                              std::uint64_t max) {
  // from_chars alone would take a leading '-' for signed types and stop at the first non-digit;
  // only a string of digits and nothing else is a whole number here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;  // beyond 2^64 - 1
  if (value < min || value > max) return std::nullopt;
  return value;
}

CLI::Option* WholeNumber(CLI::Option* option, std::uint64_t min, std::uint64_t max) {
  // The validator runs at parse time, after this call has returned, so it holds its own copies of
  // the limits and of this text.
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  // An empty validator description keeps the help's type column to the plain "N".
  option->check(CLI::Validator(
      [min, max, range](std::string& text) {
        // With a range of 1 to 2, "3" is refused with the "out of range: " prefix, while "-1" is
        // refused without it, since the minus sign is not a digit.
        if (ParseWholeNumber(text, min, max)) return std::string();
        // Digits alone are a whole number, only not one this option takes.
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        return std::string(digits ? "out of range: " : "") + "expected a whole number from " +
               range + ", got '" + text + "'";
      },
      "", "whole number"));
  option->type_name("N");
  // Appends to the description the option already has, so that text must be set before this call.
  option->description(option->get_description() + " [" + range + "]");
  return option;
}

const CLI::Validator& SaveFolderValidator() {
  static const CLI::Validator v(
      [](std::string& text) {
        std::error_code ec;
        if (text.empty()) return std::string("needs a folder name");
        const std::filesystem::file_status status = std::filesystem::status(text, ec);
        // A missing folder passes, because exists() is false for it; a file of that name does not.
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
          return "'" + text + "' is not a folder";
        }
        return std::string();
      },
      "", "save folder");
  return v;
}

const CLI::Validator& ExistingFolderValidator() {
  static const CLI::Validator v(
      [](std::string& text) {
        std::error_code ec;
        if (text.empty()) return std::string("needs a folder name");
        // A missing path fails here, unlike in the save folder check: is_directory() is false for
        // it.
        if (!std::filesystem::is_directory(text, ec)) return "'" + text + "' is not a folder";
        return std::string();
      },
      "", "folder");
  return v;
}

CLI::Option* AddOverlayOption(CLI::App* sub, std::string& list, const std::string& description) {
  return sub->add_option("--overlays", list, description)
      ->type_name("LIST")
      ->check(CLI::Validator(
          [](std::string& text) {
            std::string error;
            // Only success or failure counts here; the option itself stores the unparsed text in
            // `list`.
            return ParseOverlayList(text, &error) ? std::string() : error;
          },
          "", "overlay list"));
}

const CLI::Validator& OutputFileValidator() {
  static const CLI::Validator v(
      [](std::string& text) {
        std::error_code ec;
        if (text.empty()) return std::string("needs a file name");
        // An existing file passes, and so does a name that is not there yet.
        if (std::filesystem::is_directory(text, ec))
          return "'" + text + "' is a folder, not a file";
        return std::string();
      },
      "", "output file");
  return v;
}

std::optional<PixelSize> ParseSize(const std::string& text) {
  // Splits at the first x only. In "540x960x2" the height becomes "960x2" and fails the digit
  // check; in "540x" it is empty and fails too.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  const std::string_view all(text);
  const auto w = ParseWholeNumber(all.substr(0, x), kMinSide, kMaxSide);
  const auto h = ParseWholeNumber(all.substr(x + 1), kMinSide, kMaxSide);
  if (!w || !h) return std::nullopt;
  // kMaxSide keeps both values well inside int.
  return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

const CLI::Validator& SizeValidator() {
  static const CLI::Validator v(
      [](std::string& text) {
        return ParseSize(text)
                   ? std::string()
                   : "expected WIDTHxHEIGHT with each side from 16 to 8192, got '" + text + "'";
      },
      "", "pixel size");
  return v;
}

const CLI::Validator& DateValidator() {
  static const CLI::Validator v(
      [](std::string& text) {
        return ParseIsoDate(text)
                   ? std::string()
                   : "expected a date YYYY-MM-DD (1970 or later), got '" + text + "'";
      },
      "", "date");
  return v;
}

}  // namespace zv::app
