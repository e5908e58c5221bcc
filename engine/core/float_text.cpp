#include "engine/core/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zv {

std::string ShortestFloatText(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back as v: printf rounds correctly, so the first
  // precision that round-trips gives the digits std::to_chars picks (9 always do for a float).
  char sci[32];
  for (int precision = 0; precision <= 8; ++precision) {
    std::snprintf(sci, sizeof sci, "%.*e", precision, static_cast<double>(v));
    if (std::strtof(sci, nullptr) == v) break;
  }
  // sci is "[-]d[.ddd]e±XX": split it into sign, digits and decimal exponent.
  const char* p = sci;
  std::string sign;
  if (*p == '-') {
    sign = "-";
    ++p;
  }
  std::string digits;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  const int n = static_cast<int>(digits.size());

  std::string plain;
  if (exponent >= n - 1) {
    // A whole number: every plain text of it is as long, and to_chars then prints the exact
    // value (90282311680, not 90282310000).
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
    plain = whole;
  } else if (exponent >= 0) {
    const size_t point = static_cast<size_t>(exponent) + 1;  // digits before the point
    plain = digits.substr(0, point) + "." + digits.substr(point);
  } else {
    plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  const std::string scientific(sci + sign.size());
  return sign + (scientific.size() < plain.size() ? scientific : plain);
}

std::string GeneralFloatText(float v, int significantDigits) {
  if (!std::isfinite(v)) return ShortestFloatText(v);
  const int digits = significantDigits < 1 ? 1 : (significantDigits > 9 ? 9 : significantDigits);
  char sci[32];
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
  // The rounded decimal reads back as one float, whose shortest text has at most `digits`
  // significant digits (the rounded text itself reads back as it).
  return ShortestFloatText(std::strtof(sci, nullptr));
}

bool ParseDecimalFloat(std::string_view text, float* out) {
  size_t i = 0;
  const auto digitsFrom = [&](size_t from) {
    size_t j = from;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    return j;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const size_t intEnd = digitsFrom(i);
  bool anyDigit = intEnd > i;
  size_t end = intEnd;
  if (end < text.size() && text[end] == '.') {
    const size_t fracEnd = digitsFrom(end + 1);
    anyDigit = anyDigit || fracEnd > end + 1;
    end = fracEnd;
  }
  if (!anyDigit) return false;
  bool nonZero = false;
  for (size_t k = i; k < end; ++k) nonZero = nonZero || (text[k] >= '1' && text[k] <= '9');
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const size_t expEnd = digitsFrom(e);
    if (expEnd == e) return false;  // "1e" or "1e+": not a number as a whole
    end = expEnd;
  }
  if (end != text.size()) return false;

  const std::string copy(text);  // strtof needs the terminating zero
  const float value = std::strtof(copy.c_str(), nullptr);
  // Too large reads as infinity, too small (but not zero) as zero: both are out of range.
  if (std::isinf(value) || (value == 0.0f && nonZero)) return false;
  *out = value;
  return true;
}

}  // namespace zv
