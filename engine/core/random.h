// The engine's random source: our own generator (xoshiro128**) seeded through SplitMix64, and
// our own distributions, so a seed gives the same draws with every compiler and platform.
//
//   Range(int a, int b)     -> [a, b), lower bound included, upper excluded; a when b <= a.
//   Range(float a, float b) -> [a, b], both ends included.
//
// `Random` is the process-wide source the game draws from (`Random::Range`); `RandomSource`
// is a value type for code that needs its own independent stream.
#pragma once

#include <array>
#include <cstdint>

namespace zv {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform integer in [a, b); returns a when b <= a.
  int Range(int a, int b);
  // Uniform float in [a, b], both ends reachable.
  float Range(float a, float b);
  // Uniform float in [0, 1].
  float Value();

  // The generator's whole state: a source set to a state it gave draws what it drew after.
  // A state of all zeros never leaves zero, so SetState turns it into the seed-0 state.
  using State = std::array<uint32_t, 4>;
  State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void SetState(const State& state);

 private:
  uint32_t s_[4];
};

class Random {
 public:
  static void InitState(uint64_t seed) { Source().Seed(seed); }
  static int Range(int a, int b) { return Source().Range(a, b); }
  static float Range(float a, float b) { return Source().Range(a, b); }
  static float value() { return Source().Value(); }
  static RandomSource& Source();
};

}  // namespace zv
