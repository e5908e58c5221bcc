// Level codes: a level number and a 32-bit layout seed written as eleven characters a player can
// read out, type in and share, grouped for reading ("K7QM-3XWP-RT9").
//
// The alphabet has 31 symbols, the digits 2 to 9 and the capital letters without I, L and O, so
// no two symbols look alike (there is no 0/O or 1/I/L to confuse). Ten symbols carry the level
// and the seed, the eleventh is a check: with the symbols' values v0..v10 and weights 1..11, the
// weighted sum (1*v0 + 2*v1 + ... + 11*v10) is a multiple of 31. Because 31 is prime and every
// weight is below 31, changing any single symbol changes the sum by a non-zero multiple of a
// non-zero weight, and swapping two neighbours changes it by their difference times 1: both
// always break the check, so a mistyped code is refused rather than played as another level.
//
// The level and seed are packed as level * 2^32 + seed and then spread over the 31^10 payload
// values by a fixed affine permutation, so the codes of neighbouring seeds or levels differ in
// most symbols (a player cannot walk through levels by bumping the last symbol).
//
// Everything is integer arithmetic: a code means the same level on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

struct LevelCodeValue {
  std::int32_t level = 0;
  std::uint32_t seed = 0;
  bool operator==(const LevelCodeValue&) const = default;
};

enum class LevelCodeError { None, Empty, BadCharacter, TooShort, TooLong, Check, NotALevel };

struct LevelCodeResult {
  std::optional<LevelCodeValue> value;  // set when the code is good
  LevelCodeError kind = LevelCodeError::None;
  std::string error;  // why not, one sentence (for the command line), when it is not
};

namespace level_code {

inline constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int kSymbols = 31;
inline constexpr int kPayloadLength = 10;
inline constexpr int kLength = kPayloadLength + 1;
// The highest level a code can hold (the packed value must stay below 31^10).
inline constexpr std::int32_t kMaxLevel = 100000;

// The value of a symbol in the alphabet, or -1 (lower case counts as upper case).
int SymbolValue(char c);
// The check symbol that completes ten payload symbols (values 0..30 each).
int CheckValue(const int (&payload)[kPayloadLength]);

}  // namespace level_code

// "K7QM-3XWP-RT9". A level outside 0..kMaxLevel has no code: std::nullopt.
std::optional<std::string> EncodeLevelCode(std::int32_t level, std::uint32_t seed);
// The code of a level with a seed of any width: none when the seed needs more than 32 bits.
std::optional<std::string> LevelCodeFor(std::int32_t level, std::uint64_t seed);
// Reads a code as a player typed it: lower case, spaces and dashes anywhere (or none) are fine.
LevelCodeResult DecodeLevelCode(std::string_view text);
// The symbols of `text` in upper case without spaces and dashes, as far as they go; `bad` is
// set when another character is in it.
std::string CodeSymbols(std::string_view text, bool* bad);
// "K7QM3XW" -> "K7QM-3XW": symbols grouped as a code is written.
std::string GroupCodeSymbols(std::string_view symbols);

}  // namespace zv
