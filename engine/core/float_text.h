// Float <-> decimal text without std::to_chars/from_chars for floating point, which the
// browser build's standard library lacks. Both functions give exactly what the standard ones
// give on the desktop (checked against them in the tests), so text written by either build
// reads the same everywhere.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// The shortest decimal text that reads back as the same float, laid out as std::to_chars(v)
// lays it out: plain ("0.15", "120") or scientific ("1e+20") whichever is shorter, plain on a
// tie; "inf", "-inf", "nan" for the non-finite values.
std::string ShortestFloatText(float v);

// `v` rounded to at most `significantDigits` (1 to 9) significant digits, then written in the
// shortest form above: no trailing zeros, no trailing point (5 gives "5", 2.5 gives "2.5",
// 33.333332 with 7 digits gives "33.33333"). The digits are counted the way printf's %g counts
// them.
std::string GeneralFloatText(float v, int significantDigits);

// Reads all of `text` as a decimal number in std::chars_format::general's grammar: an optional
// '-', digits with an optional '.', an optional exponent ("e-3"). No leading '+', spaces, hex,
// "inf" or "nan". False (and *out untouched) when the text is anything else or out of range.
bool ParseDecimalFloat(std::string_view text, float* out);

}  // namespace zv
