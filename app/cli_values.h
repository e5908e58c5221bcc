// Small parsers and validators shared by the desktop commands' options.
#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace zv::app {

// "540x960" -> {540, 960}; each side 16..8192. nullopt for anything else.
struct PixelSize {
  int width = 0;
  int height = 0;
};
std::optional<PixelSize> ParseSize(const std::string& text);

// A CLI11 check for ParseSize, with a one-line message.
const CLI::Validator& SizeValidator();
// A CLI11 check for whole numbers of 0 or more (no sign, no exponent, at most 18 digits).
const CLI::Validator& WholeNumberValidator();

}  // namespace zv::app
