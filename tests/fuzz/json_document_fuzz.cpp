// The scene-data JSON parser (engine/data/json_document.h) on any text, compared with
// nlohmann::json, an independent parser of the same grammar.
//
// Checks, besides "never crashes": whatever ParseJson accepts (in valid UTF-8) nlohmann accepts
// too, with the same tree: types, numbers, texts, keys in file order; what nlohmann accepts and
// ParseJson refuses is refused for a rule of ours (a key given twice, nesting past the limit);
// every text reads back through JsonQuote and every number's float through JsonFloat.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/json_document.h"
#include "tests/fuzz/fuzz_support.h"

namespace zv::fuzz {
namespace {

using Ordered = nlohmann::ordered_json;

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, at most U+10FFFF.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (n == 9 || (n > 0 && i + n >= s.size())) return false;
    unsigned cp = n == 0 ? c : n == 1 ? c & 0x1F : n == 2 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static const unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

void CheckRoundTrips(const JsonValue& v) {
  if (v.type == JsonValue::Type::String) {
    const JsonParseResult back = ParseJson(JsonQuote(v.string));
    Check(back.value && back.value->string == v.string, "a text does not read back from JsonQuote");
  }
  if (v.type == JsonValue::Type::Number) {
    const float f = static_cast<float>(v.number);
    if (std::isfinite(f)) {
      const JsonParseResult back = ParseJson(JsonFloat(f));
      Check(back.value && static_cast<float>(back.value->number) == f,
            "a float does not read back from JsonFloat");
    }
  }
  for (const JsonValue& item : v.items) CheckRoundTrips(item);
  for (const auto& member : v.members) {
    const JsonParseResult key = ParseJson(JsonQuote(member.first));
    Check(key.value && key.value->string == member.first, "a key does not read back");
    CheckRoundTrips(member.second);
  }
}

void CheckSame(const JsonValue& ours, const Ordered& theirs) {
  switch (ours.type) {
    case JsonValue::Type::Null:
      Check(theirs.is_null(), "null differs");
      break;
    case JsonValue::Type::Bool:
      Check(theirs.is_boolean() && theirs.get<bool>() == ours.boolean, "a boolean differs");
      break;
    case JsonValue::Type::Number:
      Check(theirs.is_number(), "a number reads as another type");
      if (ours.integer && theirs.is_number_integer()) {
        Check(theirs.is_number_unsigned()
                  ? *ours.integer >= 0 &&
                        static_cast<std::uint64_t>(*ours.integer) == theirs.get<std::uint64_t>()
                  : *ours.integer == theirs.get<std::int64_t>(),
              "a whole number differs");
      }
      if (theirs.is_number_float()) {
        Check(ours.number == theirs.get<double>(), "a decimal number differs");
      }
      break;
    case JsonValue::Type::String:
      Check(theirs.is_string() && theirs.get<std::string>() == ours.string, "a text differs");
      break;
    case JsonValue::Type::Array:
      Check(theirs.is_array() && theirs.size() == ours.items.size(), "a list differs");
      for (std::size_t i = 0; i < ours.items.size(); ++i) CheckSame(ours.items[i], theirs[i]);
      break;
    case JsonValue::Type::Object: {
      Check(theirs.is_object() && theirs.size() == ours.members.size(), "an object differs");
      std::size_t i = 0;
      for (auto it = theirs.begin(); it != theirs.end(); ++it, ++i) {
        Check(it.key() == ours.members[i].first, "a key differs or moved");
        CheckSame(ours.members[i].second, it.value());
      }
      break;
    }
  }
}

void Compare(std::string_view text) {
  const JsonParseResult ours = ParseJson(text);
  Check(ours.value || !ours.error.message.empty(), "a refusal without a message");
  Check(ours.error.line >= 1, "an error on a line before the first");
  if (ours.value) CheckRoundTrips(*ours.value);
  // nlohmann is no reference for text that is not UTF-8 (it refuses it, ParseJson keeps the
  // bytes) nor for a NUL byte (it takes one for the end of the text).
  if (!IsUtf8(text) || text.find('\0') != std::string_view::npos) return;

  Ordered theirs = Ordered::parse(text.begin(), text.end(), nullptr, false);
  if (ours.value) {
    Check(!theirs.is_discarded(), "ParseJson accepted what nlohmann refuses");
    CheckSame(*ours.value, theirs);
  } else if (!theirs.is_discarded()) {
    const std::string& why = ours.error.message;
    Check(why.find("appears twice") != std::string::npos ||
              why.find("nested deeper") != std::string::npos ||
              why.find("out of range") != std::string::npos,
          "ParseJson refused what nlohmann accepts, for no rule of ours");
  }
}

}  // namespace
}  // namespace zv::fuzz

ZV_FUZZ_TEXT_HARNESS(zv::fuzz::Compare)
