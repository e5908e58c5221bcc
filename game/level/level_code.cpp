#include "game/level/level_code.h"

#include <cctype>

namespace zv {
namespace {

using level_code::kAlphabet;
using level_code::kLength;
using level_code::kPayloadLength;
using level_code::kSymbols;

constexpr std::uint64_t Power(std::uint64_t base, int exponent) {
  std::uint64_t r = 1;
  for (int i = 0; i < exponent; ++i) r *= base;
  return r;
}

// The number of payload values: 31^10, just under 2^50, so sums of two stay far below 2^64.
constexpr std::uint64_t kPayloadValues = Power(kSymbols, kPayloadLength);
static_assert((static_cast<std::uint64_t>(level_code::kMaxLevel) + 1) << 32 <= kPayloadValues,
              "the highest level and seed must fit the payload");

// (a * b) mod m without overflow, for a, b < m < 2^50: shift-and-add.
constexpr std::uint64_t MulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
  std::uint64_t r = 0;
  a %= m;
  while (b != 0) {
    if (b & 1u) r = (r + a) % m;
    a = (a * 2) % m;
    b >>= 1;
  }
  return r;
}

// The inverse of a modulo m (a and m coprime), by the extended Euclidean algorithm.
constexpr std::uint64_t InverseMod(std::uint64_t a, std::uint64_t m) {
  std::int64_t t = 0, newT = 1;
  std::int64_t r = static_cast<std::int64_t>(m), newR = static_cast<std::int64_t>(a % m);
  while (newR != 0) {
    const std::int64_t q = r / newR;
    const std::int64_t nextT = t - q * newT;
    t = newT;
    newT = nextT;
    const std::int64_t nextR = r - q * newR;
    r = newR;
    newR = nextR;
  }
  if (t < 0) t += static_cast<std::int64_t>(m);
  return static_cast<std::uint64_t>(t);
}

// The spreading permutation x -> (kSpread * x + kShift) mod 31^10. kSpread is not a multiple
// of 31, so it has an inverse and every payload value comes from exactly one packed value.
constexpr std::uint64_t kSpread = 0x2F3A8B51C9ull % kPayloadValues;
constexpr std::uint64_t kShift = 0x1B7E9D3A45ull % kPayloadValues;
constexpr std::uint64_t kUnspread = InverseMod(kSpread, kPayloadValues);
static_assert(kSpread % kSymbols != 0);
static_assert(MulMod(kSpread, kUnspread, kPayloadValues) == 1);

// Where the dashes go when a code is written out: after the 4th and the 8th symbol.
constexpr int kGroupEnds[] = {4, 8};

}  // namespace

namespace level_code {

int SymbolValue(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t at = kAlphabet.find(upper);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int CheckValue(const int (&payload)[kPayloadLength]) {
  int sum = 0;
  for (int i = 0; i < kPayloadLength; ++i) sum = (sum + (i + 1) * payload[i]) % kSymbols;
  // The check symbol stands at weight 11: find c with sum + 11 * c = 0 (mod 31). The inverse
  // of 11 modulo 31 is 17 (11 * 17 = 187 = 6 * 31 + 1).
  return ((kSymbols - sum) % kSymbols) * 17 % kSymbols;
}

}  // namespace level_code

std::string CodeSymbols(std::string_view text, bool* bad) {
  std::string out;
  if (bad) *bad = false;
  for (const char c : text) {
    if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    const int v = level_code::SymbolValue(c);
    if (v < 0) {
      if (bad) *bad = true;
      continue;
    }
    out += kAlphabet[static_cast<std::size_t>(v)];
  }
  return out;
}

std::string GroupCodeSymbols(std::string_view symbols) {
  std::string out;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (i == static_cast<std::size_t>(kGroupEnds[0]) ||
        i == static_cast<std::size_t>(kGroupEnds[1])) {
      out += '-';
    }
    out += symbols[i];
  }
  return out;
}

std::optional<std::string> EncodeLevelCode(std::int32_t level, std::uint32_t seed) {
  if (level < 0 || level > level_code::kMaxLevel) return std::nullopt;
  const std::uint64_t packed = (static_cast<std::uint64_t>(level) << 32) | seed;
  std::uint64_t spread = (MulMod(kSpread, packed, kPayloadValues) + kShift) % kPayloadValues;
  int payload[kPayloadLength];
  for (int i = kPayloadLength - 1; i >= 0; --i) {
    payload[i] = static_cast<int>(spread % kSymbols);
    spread /= kSymbols;
  }
  std::string out;
  int group = 0;
  for (int i = 0; i < kPayloadLength; ++i) {
    if (group < 2 && i == kGroupEnds[group]) {
      out += '-';
      ++group;
    }
    out += kAlphabet[static_cast<std::size_t>(payload[i])];
  }
  out += kAlphabet[static_cast<std::size_t>(level_code::CheckValue(payload))];
  return out;
}

std::optional<std::string> LevelCodeFor(std::int32_t level, std::uint64_t seed) {
  if (seed > 0xFFFFFFFFull) return std::nullopt;
  return EncodeLevelCode(level, static_cast<std::uint32_t>(seed));
}

LevelCodeResult DecodeLevelCode(std::string_view text) {
  LevelCodeResult result;
  int values[kLength];
  int count = 0;
  for (const char c : text) {
    if (c == '-' || c == ' ' || c == '\t') continue;
    const int v = level_code::SymbolValue(c);
    if (v < 0) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u < 0x20 || u >= 0x7F) {
        result.error = "a code holds only letters and digits";
      } else {
        result.error =
            std::string("'") + c + "' is not in codes (they use 2-9 and A-Z without I, L, O)";
      }
      result.kind = LevelCodeError::BadCharacter;
      return result;
    }
    if (count == kLength) {
      result.error = "too long: a code has " + std::to_string(kLength) + " characters";
      result.kind = LevelCodeError::TooLong;
      return result;
    }
    values[count++] = v;
  }
  if (count == 0) {
    result.error = "no code given";
    result.kind = LevelCodeError::Empty;
    return result;
  }
  if (count < kLength) {
    result.error = "too short: a code has " + std::to_string(kLength) + " characters, this has " +
                   std::to_string(count);
    result.kind = LevelCodeError::TooShort;
    return result;
  }
  int sum = 0;
  for (int i = 0; i < kLength; ++i) sum = (sum + (i + 1) * values[i]) % kSymbols;
  if (sum != 0) {
    result.error = "the code does not check out: a character is wrong or two are swapped";
    result.kind = LevelCodeError::Check;
    return result;
  }
  std::uint64_t spread = 0;
  for (int i = 0; i < kPayloadLength; ++i)
    spread = spread * kSymbols + static_cast<std::uint64_t>(values[i]);
  const std::uint64_t packed =
      MulMod(kUnspread, (spread + kPayloadValues - kShift) % kPayloadValues, kPayloadValues);
  const std::uint64_t level = packed >> 32;
  if (level > static_cast<std::uint64_t>(level_code::kMaxLevel)) {
    // The check holds by chance (one string in 31 does): still not a code the game made.
    result.error = "this is not a level code";
    result.kind = LevelCodeError::NotALevel;
    return result;
  }
  result.value = LevelCodeValue{static_cast<std::int32_t>(level),
                                static_cast<std::uint32_t>(packed & 0xFFFFFFFFull)};
  return result;
}

}  // namespace zv
