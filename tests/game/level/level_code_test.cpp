// Level codes as a player meets them: a code read back gives its level, a typo or a swap is
// refused with a reason instead of opening another level, and near levels look different.
#include "game/level/level_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zv {
namespace {

// A spread of levels and seeds: the ends of both ranges and ordinary values between.
std::vector<LevelCodeValue> Sample() {
  std::vector<LevelCodeValue> out;
  const std::int32_t levels[] = {0, 1, 12, 40, 99, 4567, level_code::kMaxLevel};
  const std::uint32_t seeds[] = {0u, 1u, 3u, 77777u, 0x7FFFFFFFu, 0xDEADBEEFu, 0xFFFFFFFFu};
  for (const std::int32_t l : levels) {
    for (const std::uint32_t s : seeds) out.push_back({l, s});
  }
  return out;
}

std::string Bare(const std::string& code) {
  std::string out;
  for (const char c : code) {
    if (c != '-') out += c;
  }
  return out;
}

TEST(LevelCode, EveryCodeReadsBackAsItsLevelAndSeed) {
  for (const LevelCodeValue& v : Sample()) {
    const std::optional<std::string> code = EncodeLevelCode(v.level, v.seed);
    ASSERT_TRUE(code) << v.level;
    EXPECT_EQ(code->size(), 13u);
    EXPECT_EQ((*code)[4], '-');
    EXPECT_EQ((*code)[9], '-');
    const LevelCodeResult back = DecodeLevelCode(*code);
    ASSERT_TRUE(back.value) << *code << ": " << back.error;
    EXPECT_EQ(*back.value, v) << *code;
  }
}

TEST(LevelCode, HowAPlayerTypesItDoesNotMatter) {
  const std::string code = *EncodeLevelCode(12, 3);
  std::string lower;
  for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string bare = Bare(code);
  const std::string spaced =
      " " + bare.substr(0, 3) + " " + bare.substr(3, 5) + "  " + bare.substr(8) + " ";
  for (const std::string& typed : {lower, bare, spaced, "-" + code + "-"}) {
    const LevelCodeResult r = DecodeLevelCode(typed);
    ASSERT_TRUE(r.value) << "'" << typed << "': " << r.error;
    EXPECT_EQ(*r.value, (LevelCodeValue{12, 3}));
  }
}

TEST(LevelCode, NoSymbolLooksLikeAnother) {
  for (const char c : std::string("01ILO")) {
    EXPECT_EQ(level_code::kAlphabet.find(c), std::string_view::npos) << c;
  }
  EXPECT_EQ(level_code::kAlphabet.size(), static_cast<std::size_t>(level_code::kSymbols));
}

// Every single-symbol substitution and every swap of two different neighbours, on every code of
// the sample: none may decode.
TEST(LevelCode, EveryTypoAndEverySwapOfNeighboursIsRefused) {
  for (const LevelCodeValue& v : Sample()) {
    const std::string bare = Bare(*EncodeLevelCode(v.level, v.seed));
    for (std::size_t i = 0; i < bare.size(); ++i) {
      for (const char c : level_code::kAlphabet) {
        if (c == bare[i]) continue;
        std::string typo = bare;
        typo[i] = c;
        EXPECT_FALSE(DecodeLevelCode(typo).value) << bare << " -> " << typo;
      }
      if (i + 1 < bare.size() && bare[i] != bare[i + 1]) {
        std::string swapped = bare;
        std::swap(swapped[i], swapped[i + 1]);
        const LevelCodeResult r = DecodeLevelCode(swapped);
        EXPECT_FALSE(r.value) << bare << " -> " << swapped;
      }
    }
  }
}

TEST(LevelCode, NeighbouringLevelsAndSeedsHaveUnlikeCodes) {
  // Codes of the next seed or the next level differ in most symbols, not only in the last.
  auto differing = [](const std::string& a, const std::string& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  };
  std::set<std::string> seen;
  for (std::int32_t level = 10; level < 14; ++level) {
    for (std::uint32_t seed = 3; seed < 7; ++seed) {
      const std::string code = *EncodeLevelCode(level, seed);
      EXPECT_GE(differing(code, *EncodeLevelCode(level, seed + 1)), 4) << code;
      EXPECT_GE(differing(code, *EncodeLevelCode(level + 1, seed)), 4) << code;
      EXPECT_TRUE(seen.insert(code).second) << code;
    }
  }
}

TEST(LevelCode, LevelsAndSeedsACodeCannotHoldHaveNone) {
  EXPECT_FALSE(EncodeLevelCode(-1, 3));
  EXPECT_FALSE(EncodeLevelCode(level_code::kMaxLevel + 1, 3));
  EXPECT_FALSE(LevelCodeFor(12, 0x100000000ull));
  EXPECT_EQ(LevelCodeFor(12, 0xFFFFFFFFull), EncodeLevelCode(12, 0xFFFFFFFFu));
}

struct BadCode {
  const char* name;
  std::string text;
  const char* why;  // a part of the message
};

class LevelCodeRefusal : public ::testing::TestWithParam<BadCode> {};

TEST_P(LevelCodeRefusal, SaysWhy) {
  const LevelCodeResult r = DecodeLevelCode(GetParam().text);
  EXPECT_FALSE(r.value);
  EXPECT_NE(r.error.find(GetParam().why), std::string::npos) << r.error;
}

// A string whose check holds but whose value no level has. About half of all checked strings
// are such; the first of the runs of one repeated symbol that is.
std::string CheckedButNoLevel() {
  for (int symbol = 0; symbol < level_code::kSymbols; ++symbol) {
    int payload[level_code::kPayloadLength];
    std::string out;
    for (int& p : payload) {
      p = symbol;
      out += level_code::kAlphabet[static_cast<std::size_t>(p)];
    }
    out += level_code::kAlphabet[static_cast<std::size_t>(level_code::CheckValue(payload))];
    if (DecodeLevelCode(out).error.find("not a level code") != std::string::npos) return out;
  }
  return "no such string found";
}

INSTANTIATE_TEST_SUITE_P(
    Codes, LevelCodeRefusal,
    ::testing::Values(BadCode{"Empty", "", "no code"}, BadCode{"OnlyDashes", " - - ", "no code"},
                      BadCode{"Short", Bare(*EncodeLevelCode(12, 3)).substr(0, 10), "too short"},
                      BadCode{"Long", Bare(*EncodeLevelCode(12, 3)) + "A", "too long"},
                      BadCode{"LetterO", "TTZD-6C47-WCO", "'O' is not in codes"},
                      BadCode{"DigitZero", "TTZD-6C07-WCG", "'0' is not in codes"},
                      BadCode{"Punctuation", "TTZD.6C47.WCG", "'.' is not in codes"},
                      BadCode{"NotText", std::string("TTZD\x01", 5), "only letters and digits"},
                      BadCode{"NoLevel", CheckedButNoLevel(), "not a level code"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
