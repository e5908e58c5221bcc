// The portable float text must match the standard library's to_chars/from_chars exactly: saved
// and logged figures read the same whichever build wrote them.
#include "engine/core/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace zv {
namespace {

// The reference text: to_chars without a precision gives the shortest digits that read back to the
// same float. It writes no terminator, so r.ptr marks the end, and 64 bytes are ample for a float
// in that form.
std::string StdText(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

float FromBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(ShortestFloatText, MatchesToCharsOnChosenValues) {
  // Covers both signed zeros, sizes where the text changes between plain and exponent form, and
  // the ends of the range: the largest float, the smallest normal one and the smallest denormal.
  const float cases[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         0.15f,
                         0.1f,
                         0.52f,
                         1.5f,
                         10.0f,
                         100.0f,
                         120.0f,
                         1e6f,
                         1234567.0f,
                         12345678.0f,
                         1e7f,
                         1e20f,
                         1e-4f,
                         1e-5f,
                         0.001f,
                         3.4028235e38f,
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         301.5f,
                         16777216.0f,
                         123456.0f,
                         1e-38f,
                         0.3f,
                         2.5e-3f};
  for (float v : cases) EXPECT_EQ(ShortestFloatText(v), StdText(v)) << v;
}

TEST(ShortestFloatText, MatchesToCharsOnRandomBitPatterns) {
  // The mt19937 sequence is fixed by the standard, so seed 7 tries the same bit patterns on each
  // platform and a failure can be repeated.
  std::mt19937 rng(7);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(rng());
    const float v = FromBits(bits);
    // One pattern in 256 has all exponent bits set and is an infinity or a NaN. Of 200000 draws
    // that skips about 780, which leaves room above the 190000 demanded below; the count guards
    // against a loop that skips nearly everything.
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(ShortestFloatText(v), StdText(v)) << "bits " << std::hex << bits;
    ++checked;
  }
  EXPECT_GT(checked, 190000);
}

TEST(ShortestFloatText, NamesTheNonFiniteValues) {
  EXPECT_EQ(ShortestFloatText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(ShortestFloatText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(ShortestFloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// The standard's verdict on a text: its value when the whole text is a finite number in range.
bool StdParse(const std::string& s, float* out) {
  float v = 0.0f;
  // from_chars takes the longest valid prefix, so the end pointer must be compared too: "1.2.3"
  // stops after "1.2", and "0x10" after "0". It also accepts "inf" and "nan", which the isfinite
  // test turns into a refusal.
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

TEST(ParseDecimalFloat, AgreesWithFromChars) {
  const char* cases[] = {"0",      "-0",
                         "1.5",    "-2.25",
                         ".5",     "5.",
                         "1e3",    "1E3",
                         "2.5e-3", "1e+2",
                         "007",    "1e400",
                         "1e-50",  "-1e-50",
                         "0e-50",  "",
                         "-",      ".",
                         "+1",     " 1",
                         "1 ",     "1e",
                         "1e+",    "0x10",
                         "inf",    "nan",
                         "1.2.3",  "--1",
                         "1,5",    "3.4028235e38",
                         "3.5e38", "1.4e-45",
                         "0.15",   "123456789012345678901234567890"};
  for (const char* c : cases) {
    // No case parses to -7, so a parser that writes its output and then reports failure is caught
    // below.
    float mine = -7.0f, theirs = -7.0f;
    const bool a = ParseDecimalFloat(c, &mine);
    const bool b = StdParse(c, &theirs);
    EXPECT_EQ(a, b) << '"' << c << '"';
    if (a && b) {
      // Compares bytes because == treats 0 and -0 as equal, and "-0" has to keep its sign.
      EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << '"' << c << '"';
    }
    if (!a) {
      EXPECT_EQ(mine, -7.0f) << "changed on failure: \"" << c << '"';
    }
  }
}

TEST(GeneralFloatText, RoundsToTheDigitsAndDropsTrailingZeros) {
  struct Case {
    float v;
    int digits;
    const char* text;
  };
  // The count is of significant digits, not decimals: 99.96 to 3 digits rounds up to 100, and
  // 1234567.8 to 7 digits loses its fraction and becomes 1234568. Tiny values go to an exponent of
  // at least two digits, as in "1e-07".
  const Case cases[] = {{5.0f, 7, "5"},
                        {2.5f, 7, "2.5"},
                        {-2.5f, 7, "-2.5"},
                        {0.0f, 7, "0"},
                        {33.333332f, 7, "33.33333"},
                        {0.1f, 7, "0.1"},
                        {1234567.8f, 7, "1234568"},
                        {99.96f, 3, "100"},
                        {1.0e-7f, 7, "1e-07"}};
  for (const Case& c : cases) {
    EXPECT_EQ(GeneralFloatText(c.v, c.digits), c.text) << c.v << " to " << c.digits;
  }
}

TEST(ParseDecimalFloat, ReadsBackEveryShortestText) {
  std::mt19937 rng(11);
  for (int i = 0; i < 20000; ++i) {
    const float v = FromBits(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(v)) continue;
    float back = 0.0f;
    ASSERT_TRUE(ParseDecimalFloat(ShortestFloatText(v), &back)) << ShortestFloatText(v);
    // Shortest text must lose nothing, so the value read back has to match bit for bit, including
    // the sign of zero.
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << ShortestFloatText(v);
  }
}

}  // namespace
}  // namespace zv
