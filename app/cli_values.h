// Small parsers and validators shared by the desktop commands' options.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace zv::app {

// The ranges the commands' whole-number options share.
inline constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint64_t>::max();
// Far beyond any level a player reaches; it keeps the chain (five planets more every 25
// levels) within memory and time.
inline constexpr std::uint64_t kMaxLevel = 100000;

// `text` as a whole number from `min` to `max`: plain decimal digits only (no sign, spaces,
// exponent or fraction; leading zeros are fine). nullopt for anything else, a value beyond
// 2^64 - 1 included.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t min,
                                              std::uint64_t max);

// The one whole-number check of every command: `option` takes a whole number from `min` to
// `max` (ParseWholeNumber), shows as N in the help with the range after its description, and
// rejects anything else with "--name: expected a whole number from MIN to MAX, got 'TEXT'",
// "--name: out of range: expected ..." when TEXT is digits outside the range (a usage error:
// exit status 2). The option's variable must hold `max`.
CLI::Option* WholeNumber(CLI::Option* option, std::uint64_t min, std::uint64_t max);

// The check of every command's --save-dir: a folder name, which may be missing (the commands
// that write make it) but never anything else, a file included: "--save-dir: 'F' is not a
// folder", a usage error.
const CLI::Validator& SaveFolderValidator();

// The check of a file a command writes (play's --state-file, render's -o, ...): a name that is
// not a folder's.
const CLI::Validator& OutputFileValidator();

// The check of a folder a command reads (view's --data, --shots): one that exists: "--data:
// 'F' is not a folder" otherwise, a usage error.
const CLI::Validator& ExistingFolderValidator();

// The overlays option of render and view: a comma list of triggers, orbits, zones, forecast,
// deadzone or all (ParseOverlayList); anything else is refused with the list of valid names.
CLI::Option* AddOverlayOption(CLI::App* sub, std::string& list, const std::string& description);
// The check of every command's --date: "YYYY-MM-DD", a real day from 1970 on ("--date: expected
// a date YYYY-MM-DD, got 'TEXT'", a usage error). Read it with ParseIsoDate (engine/services/
// clock.h).
const CLI::Validator& DateValidator();

// "540x960" -> {540, 960}; each side 16..8192. nullopt for anything else.
struct PixelSize {
  int width = 0;
  int height = 0;
};
std::optional<PixelSize> ParseSize(const std::string& text);

// A CLI11 check for ParseSize, with a one-line message (give the option type_name("WxH")).
const CLI::Validator& SizeValidator();

}  // namespace zv::app
