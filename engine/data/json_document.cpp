/*
 * Turns JSON text into a JsonValue tree by recursive descent, and writes strings and floats back
 * as JSON text. ParseJson runs a Parser, whose methods share one read position, one line counter
 * and one error slot. ParseValue picks a method by the next character, and that method leaves the
 * position just after what it read. A false return travels straight up to Run, which hands out
 * either the complete tree or the error, never a partial value.
 */
#include "engine/data/json_document.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zv {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

namespace {

// Holds a view of the text, so the text must outlive the parser; the finished tree owns copies of
// its strings.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonParseResult Run() {
    JsonParseResult result;
    JsonValue value;
    if (ParseValue(value, 0)) {
      SkipSpace();
      if (pos_ == text_.size()) {
        result.value = std::move(value);
        return result;
      }
      Fail("unexpected text after the JSON value");
    }
    result.error = error_;
    return result;
  }

 private:
  // Keeps the first message, with the line reached at that moment, and returns false so that
  // callers can write `return Fail(...)`.
  bool Fail(std::string message) {
    if (error_.message.empty()) error_ = {line_, std::move(message)};
    return false;
  }
  void SkipSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++pos_;
    }
  }
  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return Fail("unexpected character");
    pos_ += word.size();
    return true;
  }

  // Expects a fresh `v`: `null` and `false` rely on the default type and the default boolean.
  // `depth` counts the containers around the value, so the outermost list or object is 1 deep.
  bool ParseValue(JsonValue& v, int depth) {
    SkipSpace();
    if (pos_ >= text_.size()) return Fail("unexpected end of text");
    v.line = line_;
    const char c = text_[pos_];
    switch (c) {
      case '{':
        return ParseObject(v, depth + 1);
      case '[':
        return ParseArray(v, depth + 1);
      case '"':
        v.type = JsonValue::Type::String;
        return ParseString(v.string);
      case 't':
        v.type = JsonValue::Type::Bool;
        v.boolean = true;
        return Literal("true");
      case 'f':
        v.type = JsonValue::Type::Bool;
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        return ParseNumber(v);
    }
  }

  bool ParseObject(JsonValue& v, int depth) {
    // Bounds the recursion: 64 nested containers pass and the 65th fails before its contents are
    // read.
    if (depth > kMaxJsonDepth) return Fail("nested deeper than " + std::to_string(kMaxJsonDepth));
    v.type = JsonValue::Type::Object;
    ++pos_;
    SkipSpace();
    // An empty object is settled here because the loop insists on a key, which also makes a '}'
    // after a comma an error.
    if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a key in quotes");
      std::string key;
      if (!ParseString(key)) return false;
      // Find looks through the members read so far, so the cost of this check grows with the
      // square of the key count.
      if (v.Find(key)) return Fail("key \"" + key + "\" appears twice");
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':' after a key");
      ++pos_;
      JsonValue member;
      if (!ParseValue(member, depth)) return false;
      v.members.emplace_back(std::move(key), std::move(member));
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') return ++pos_, true;
      return Fail("expected ',' or '}' in an object");
    }
  }

  bool ParseArray(JsonValue& v, int depth) {
    if (depth > kMaxJsonDepth) return Fail("nested deeper than " + std::to_string(kMaxJsonDepth));
    v.type = JsonValue::Type::Array;
    ++pos_;
    SkipSpace();
    // Inside the loop a ']' is not a value, so a trailing comma fails in ParseValue.
    if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
    for (;;) {
      JsonValue item;
      if (!ParseValue(item, depth)) return false;
      v.items.push_back(std::move(item));
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') return ++pos_, true;
      return Fail("expected ',' or ']' in a list");
    }
  }

  // Reads four hex digits in either case, high digit first: "00e9" gives 0xE9.
  bool Hex4(std::uint32_t& out) {
    if (pos_ + 4 > text_.size()) return Fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      out <<= 4;
      if (c >= '0' && c <= '9')
        out |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        out |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        out |= static_cast<std::uint32_t>(c - 'A' + 10);
      else
        return Fail("bad \\u escape");
    }
    return true;
  }
  // Writes the lead byte and then six bits per following byte: 0xE9 becomes C3 A9. Surrogate
  // values are not caught here; the caller rejects or joins them first.
  static void AppendUtf8(std::string& s, std::uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool ParseString(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= text_.size()) return Fail("unterminated text");
      const char c = text_[pos_++];
      if (c == '"') return true;
      // A raw line break is refused here too, which is why SkipSpace is the one place that has to
      // count lines.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a text");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return Fail("unterminated text");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate in \\u escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(pos_, 2) != "\\u") return Fail("lone high surrogate in \\u escape");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("bad surrogate pair in \\u escape");
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default:
          return Fail("bad escape in a text");
      }
    }
  }

  // Checks the JSON grammar by hand because strtod alone takes more, such as hex, "inf" or a
  // leading '+'.
  bool ParseNumber(JsonValue& v) {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    // A leading 0 stands alone: in "012" the number ends after the 0 and the caller fails on the
    // "12".
    if (pos_ < text_.size() && text_[pos_] == '0') {
      ++pos_;
    } else if (digits() == 0) {
      return Fail("unexpected character");
    }
    bool whole = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      whole = false;
      if (digits() == 0) return Fail("expected digits after '.'");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      whole = false;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (digits() == 0) return Fail("expected digits in the exponent");
    }
    // strtod and strtoll need a terminating zero, which a view into the text does not promise.
    const std::string token(text_.substr(start, pos_ - start));
    v.type = JsonValue::Type::Number;
    v.number = std::strtod(token.c_str(), nullptr);
    // strtod returns infinity on overflow, as for 1e999.
    if (!std::isfinite(v.number)) return Fail("number out of range");
    if (whole) {
      // strtoll sets errno on overflow but does not clear it, and strtod above may have set it.
      // 9223372036854775808 is one too large: `integer` stays empty and `number` still holds the
      // value.
      errno = 0;
      const long long i = std::strtoll(token.c_str(), nullptr, 10);
      if (errno == 0) v.integer = i;
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  JsonParseError error_;
};

}  // namespace

// Searches linearly in file order; the pointer is good until `members` changes.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [k, v] : members) {
    if (k == key) return &v;
  }
  return nullptr;
}

const char* JsonValue::TypeName() const {
  switch (type) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "true or false";
    case Type::Number:
      return "a number";
    case Type::String:
      return "a text";
    case Type::Array:
      return "a list";
    case Type::Object:
      return "an object";
  }
  return "?";
}

JsonParseResult ParseJson(std::string_view text) {
  return Parser(text).Run();
}

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string JsonFloat(float value) {
  // The fewest digits that read back (strtod, then float) as the same float.
  char buf[32];
  // Nine significant digits are enough for every finite float, so a matching text is found there
  // at the latest. 0.1f stops at "0.1"; 16777216 needs eight digits, since seven give
  // 1.677722e+07.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (static_cast<float>(std::strtod(buf, nullptr)) == value) break;
  }
  return buf;
}

}  // namespace zv
