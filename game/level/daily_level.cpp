#include "game/level/daily_level.h"

namespace zv {
namespace {

// Kept apart from the level codes' own spreading so that the daily seeds of near days do not
// line up with anything else the game derives from small numbers.
constexpr std::uint64_t kDailySalt = 0x5A0C0DE5DA11E5ull;

std::uint64_t SplitMix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

DailyLevel DailyLevelOf(std::int64_t day) {
  const std::uint64_t h = SplitMix64(static_cast<std::uint64_t>(day) + kDailySalt);
  DailyLevel out;
  out.day = day;
  out.level.seed = static_cast<std::uint32_t>(h & 0xFFFFFFFFull);
  out.level.level =
      daily_level::kFirstLevel +
      static_cast<std::int32_t>((h >> 32) % static_cast<std::uint64_t>(daily_level::kLevelSpan));
  return out;
}

}  // namespace zv
