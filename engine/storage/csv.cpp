/*
 * Cuts table text into lines and fields and reads numbers out of them. ParseTable is the main
 * path: it splits the text into views, then copies each field into a Row, so the rows outlive the
 * text. Numbers are not checked at that point. Row's getters convert a field when it is asked for,
 * through ParseInt and ParseFloat, which drop the success flag of the Try versions.
 */
#include "engine/storage/csv.h"

#include <charconv>
#include <cmath>

#include "engine/core/float_text.h"

namespace zv::csv {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes a '-' but not a '+'; a '+' directly followed by a digit or point is a sign.
std::string_view DropPlus(std::string_view s) {
  // "+5" becomes "5", while "+-5" keeps its plus and is then refused by the number parser instead
  // of reading as -5.
  if (s.size() >= 2 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(at, start);
    if (end == std::string_view::npos) {
      // The rest after the last separator is pushed even when empty: "a,,b" gives "a", "", "b",
      // and "a," gives "a", "".
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  return Split(text, '\n');
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  return Split(line, ',');
}

bool TryParseInt(std::string_view field, std::int32_t* out) {
  *out = 0;
  std::string_view s = DropPlus(Trim(field));
  if (s.empty()) return false;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // from_chars stops at the first character it can't use, so "12abc" parses 12 but leaves `end`
  // short of the end. A number beyond 32 bits sets ec.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  *out = value;
  return true;
}

bool TryParseFloat(std::string_view field, float* out) {
  *out = 0.0f;
  std::string_view s = DropPlus(Trim(field));
  if (s.empty()) return false;
  float value = 0.0f;
  if (!ParseDecimalFloat(s, &value)) return false;
  *out = value;
  return true;
}

std::int32_t ParseInt(std::string_view field) {
  std::int32_t v;
  // TryParseInt stores 0 before it parses, so v is set on failure too.
  TryParseInt(field, &v);
  return v;
}

float ParseFloat(std::string_view field) {
  float v;
  TryParseFloat(field, &v);
  return v;
}

std::string Row::Text(std::size_t index) const {
  return index < fields.size() ? fields[index] : std::string();
}

std::int32_t Row::Int(std::size_t index) const {
  return index < fields.size() ? ParseInt(fields[index]) : 0;
}

float Row::Float(std::size_t index) const {
  return index < fields.size() ? ParseFloat(fields[index]) : 0.0f;
}

std::vector<Row> ParseTable(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  std::vector<Row> rows;
  rows.reserve(lines.size());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    Row row;
    row.line = static_cast<int>(i);
    for (std::string_view f : SplitFields(lines[i])) row.fields.emplace_back(f);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zv::csv
