// Comma-separated text of the game's data tables.
//
// The rules, exactly:
// - The text is split into lines at every line feed (code 10) and nowhere else: a carriage
//   return stays in its line, and a text ending with a line feed has a last, empty line.
// - Line 0 is a header and is never read; data lines are lines 1 to the last, empty ones
//   included.
// - A line is split into fields at every comma (code 44). No quoting, no escaping; an empty
//   field still counts, so an empty line has one empty field.
// - Text fields are taken exactly as they stand (no trimming).
// - Integer fields: an optionally signed decimal integer that fits in 32 bits, with any white
//   space around it (a trailing carriage return included). Anything else reads 0.
// - Decimal fields: a decimal number with '.' as the decimal point (an exponent is accepted),
//   optionally signed, white space around it allowed; independent of the locale. Anything
//   else, infinities and NaN included, reads 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv::csv {

// The text split at line feeds; always at least one (possibly empty) line. The views point
// into `text`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text);
// One line split at commas; always at least one (possibly empty) field. Views into `line`.
std::vector<std::string_view> SplitFields(std::string_view line);

std::int32_t ParseInt(std::string_view field);
float ParseFloat(std::string_view field);
// Like ParseInt / ParseFloat, but tells whether the field held a number (for callers that
// want to log a bad field; the value read is still 0 then).
bool TryParseInt(std::string_view field, std::int32_t* out);
bool TryParseFloat(std::string_view field, float* out);

// One data line of a table: its line number in the text (1 for the first data line) and its
// fields, copied out of the text.
struct Row {
  int line = 0;
  std::vector<std::string> fields;

  // Field `index` as text / integer / decimal; "" or 0 when the line has no such field.
  std::string Text(std::size_t index) const;
  std::int32_t Int(std::size_t index) const;
  float Float(std::size_t index) const;
};

// Every data line of a table (the header skipped), in file order, each split into fields.
std::vector<Row> ParseTable(std::string_view text);

}  // namespace zv::csv
