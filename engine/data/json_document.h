// JsonValue: a parsed JSON value that remembers the line it starts on, so that scene-data
// problems can name "data/level.json:14". nlohmann::json keeps no positions, hence this small
// parser of our own.
//
// Contracts:
// - ParseJson accepts exactly RFC 8259 JSON: one value, surrounded by white space only; strings
//   with every escape including \u and surrogate pairs (a lone surrogate is an error); no
//   comments, no trailing commas, no NaN. Nesting deeper than kMaxJsonDepth is an error.
// - Numbers keep their text's double (strtod, as nlohmann did), so `static_cast<float>` of it
//   rounds exactly as before; `integer` is set when the text has no fraction or exponent and
//   fits in 64 bits.
// - Objects keep their keys in file order; a key given twice is an error (the second would
//   silently win otherwise).
// - Lines count from 1; `line` of a value is the line of its first character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

inline constexpr int kMaxJsonDepth = 64;

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type = Type::Null;
  int line = 1;
  bool boolean = false;
  double number = 0.0;
  std::optional<std::int64_t> integer;  // set for whole numbers written without '.'/exponent
  std::string string;
  std::vector<JsonValue> items;                            // Array
  std::vector<std::pair<std::string, JsonValue>> members;  // Object, in file order

  // Declared here and defaulted in the .cpp: a pair holding the still-incomplete JsonValue
  // cannot be checked for its constructors inside this class (clang with libstdc++ refuses it).
  JsonValue();
  JsonValue(const JsonValue&);
  JsonValue(JsonValue&&) noexcept;
  JsonValue& operator=(const JsonValue&);
  JsonValue& operator=(JsonValue&&) noexcept;
  ~JsonValue();

  // The member named `key` of an object, or nullptr.
  const JsonValue* Find(std::string_view key) const;
  // "a number", "a text", ... for messages.
  const char* TypeName() const;
};

struct JsonParseError {
  int line = 1;
  std::string message;
};

// The value of `text`, or the first error.
struct JsonParseResult {
  std::optional<JsonValue> value;
  JsonParseError error;
};
JsonParseResult ParseJson(std::string_view text);

// JSON text of a string, with the quotes and the escapes JSON needs.
std::string JsonQuote(std::string_view text);
// The shortest text that reads back as the same float (a float member written to a file).
std::string JsonFloat(float value);

}  // namespace zv
