// FNV-1a, 64 bits, over the bytes as they are: a hash of a recorded output that is stable on
// every platform and compiler, for tests that pin an output without keeping all of it.
#pragma once

#include <cstdint>
#include <string_view>

namespace zv::test {

inline std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace zv::test
