#include "engine/core/random.h"

#include <cstddef>

namespace zv {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomSource::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x);
  uint64_t b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
}

void RandomSource::SetState(const State& state) {
  if ((state[0] | state[1] | state[2] | state[3]) == 0) {
    Seed(0);
    return;
  }
  for (int i = 0; i < 4; ++i) s_[i] = state[static_cast<std::size_t>(i)];
}

uint32_t RandomSource::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomSource::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely; the limit is the largest multiple of span.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t x;
  do {
    x = NextU32();
  } while (x >= limit);
  return static_cast<int>(a + static_cast<int64_t>(x % span));
}

float RandomSource::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float RandomSource::Range(float a, float b) {
  const float v = a + (b - a) * Value();
  // Rounding of a + (b - a) * 1 can land a hair outside; keep the closed interval exact.
  if (a <= b) return v < a ? a : (v > b ? b : v);
  return v < b ? b : (v > a ? a : v);
}

RandomSource& Random::Source() {
  static RandomSource source(0);
  return source;
}

}  // namespace zv
