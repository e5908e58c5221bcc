// The reader of the field lists: walks a parsed JsonValue alongside the struct and collects
// every problem, so that one run reports all of them with their lines.
#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/data/json_document.h"
#include "engine/data/scene_data.h"

namespace zv {
namespace {

// Fifteen significant digits print a limit the way it was written: 0.01 shows as "0.01", and
// 4294967295 appears in full without an exponent.
std::string Num(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

// Answers field calls from the top of a stack of frames, one frame for each JSON value the walk is
// inside. EnterObject, EnterList and EnterItem push and the matching Leave calls pop; an Enter
// call that returns false has pushed nothing, so its Leave must not follow. A field that fails
// adds a problem and keeps its old value, and the walk goes on. Frames point into the parsed tree,
// which must outlive the reader.
class Reader final : public SceneFields {
 public:
  Reader(const JsonValue& root, std::string_view file) : file_(file) {
    frames_.push_back({&root, "", {}});
  }
  std::vector<std::string> problems;

  // `problemsAtEntry` is the count when the frame was pushed, so a problem in this value or in
  // anything nested in it, an earlier failed check included, keeps the check silent.
  void Check(bool ok, const char* key, std::string_view message) override {
    // A rule over values that did not read would only repeat their problems.
    if (ok || !Top().node || problems.size() != Top().problemsAtEntry) return;
    Problem(Top().node->line, PathOf(key), std::string(message));
  }

 protected:
  void Number(const char* key, float& v, const FieldSpec& s) override {
    const JsonValue* j = Take(key, s);
    if (j && Expect(*j, JsonValue::Type::Number, key, "a number") && InRange(*j, key, s)) {
      v = static_cast<float>(j->number);
    }
  }
  void Integer(const char* key, int& v, const FieldSpec& s) override {
    long long i = 0;
    if (Whole(key, s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i)) {
      v = static_cast<int>(i);
    }
  }
  void Unsigned(const char* key, std::uint32_t& v, const FieldSpec& s) override {
    long long i = 0;
    if (Whole(key, s, 0, 0xFFFFFFFFll, i)) v = static_cast<std::uint32_t>(i);
  }
  void Boolean(const char* key, bool& v, const FieldSpec& s) override {
    const JsonValue* j = Take(key, s);
    if (j && Expect(*j, JsonValue::Type::Bool, key, "true or false")) v = j->boolean;
  }
  void Text(const char* key, std::string& v, const FieldSpec& s) override {
    const JsonValue* j = Take(key, s);
    if (!j || !Expect(*j, JsonValue::Type::String, key, "a text")) return;
    if (j->string.size() < s.minItems || j->string.size() > s.maxItems) {
      return Problem(j->line, PathOf(key),
                     "expected a text of " + std::to_string(s.minItems) + " to " +
                         std::to_string(s.maxItems) + " characters");
    }
    v = j->string;
  }
  void Numbers(const char* key, float* v, int minCount, int maxCount, const FieldSpec& s) override {
    const JsonValue* j = Take(key, s);
    if (!j) return;
    const std::string want = minCount == maxCount
                                 ? "a list of " + std::to_string(minCount) + " numbers"
                                 : "a list of " + std::to_string(minCount) + " or " +
                                       std::to_string(maxCount) + " numbers";
    const int n = static_cast<int>(j->items.size());
    if (j->type != JsonValue::Type::Array || n < minCount || n > maxCount) {
      return Problem(j->line, PathOf(key), "expected " + want);
    }
    // Entries are collected here first so that a bad one leaves `v` untouched. Trailing entries
    // that are left out read as 1: with 3 or 4 allowed, [0.2, 0.4, 0.6] stores 0.2, 0.4, 0.6, 1.
    // The four slots limit `maxCount` to 4.
    float out[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < n; ++i) {
      const JsonValue& e = j->items[static_cast<std::size_t>(i)];
      if (e.type != JsonValue::Type::Number)
        return Problem(e.line, PathOf(key), "expected " + want);
      if (e.number < s.lo || e.number > s.hi) {
        return Problem(e.line, PathOf(key), "out of range [" + Num(s.lo) + ", " + Num(s.hi) + "]");
      }
      out[i] = static_cast<float>(e.number);
    }
    for (int i = 0; i < maxCount; ++i) v[i] = out[i];
  }
  void MinMax(const char* key, float& min, float& max, const FieldSpec& s) override {
    const JsonValue* j = Take(key, s);
    if (!j) return;
    if (j->type == JsonValue::Type::Number) {
      // A single number stands for both ends: 3 gives min = max = 3.
      if (InRange(*j, key, s)) min = max = static_cast<float>(j->number);
      return;
    }
    float pair[2] = {min, max};
    const std::size_t before = problems.size();
    // With this frame on top, the null key below makes Numbers read `j` itself and report under
    // the path of `key`. PathOf runs before the push, while the enclosing object is still on top.
    frames_.push_back({j, PathOf(key), {}, problems.size()});
    Numbers(nullptr, pair, 2, 2, s);
    frames_.pop_back();
    if (problems.size() != before) return;
    if (pair[0] > pair[1])
      return Problem(j->line, PathOf(key), "the first number is above the second");
    min = pair[0];
    max = pair[1];
  }
  void Enum(const char* key, int& v, const EnumNames& names, const FieldSpec& s) override {
    const JsonValue* j = Take(key, s);
    if (!j) return;
    // Gathers the names passed over while searching; when none matches, the list is complete for
    // the message. A value that is not a string ends up there too.
    std::string allowed;
    for (std::size_t i = 0; i < names.count; ++i) {
      if (j->type == JsonValue::Type::String && j->string == names.name(names.table, i)) {
        v = names.value(names.table, i);
        return;
      }
      allowed += (i ? ", " : "") + std::string(names.name(names.table, i));
    }
    Problem(j->line, PathOf(key), "expected one of " + allowed);
  }
  bool EnterObject(const char* key, const FieldSpec& s) override {
    const JsonValue* j = Take(key, s);
    if (!j || !Expect(*j, JsonValue::Type::Object, key, "an object")) return false;
    // Only an object that is visited gets a frame: the walker calls LeaveObject for those alone.
    frames_.push_back({j, PathOf(key), {}, problems.size()});
    return true;
  }
  void LeaveObject() override {
    const Frame& f = Top();
    // `seen` holds the keys that Take was asked for, so this test is right only after the object's
    // fields have been visited.
    for (const auto& [k, v] : f.node->members) {
      if (!k.empty() && k[0] != '_' && !f.seen.count(k)) {
        Problem(v.line, f.path.empty() ? k : f.path + "." + k, "unknown key");
      }
    }
    frames_.pop_back();
  }
  bool EnterList(const char* key, const FieldSpec& s, std::size_t& count) override {
    const JsonValue* j = Take(key, s);
    if (!j || !Expect(*j, JsonValue::Type::Array, key, "a list")) return false;
    const std::size_t n = j->items.size();
    if (n < s.minItems || n > s.maxItems) {
      // A `maxItems` left at its default counts as no upper limit and is not printed: the text
      // says "at least 2" instead of a range.
      std::string want = s.minItems == s.maxItems ? "exactly " + std::to_string(s.minItems)
                         : s.maxItems == FieldSpec{}.maxItems
                             ? "at least " + std::to_string(s.minItems)
                             : std::to_string(s.minItems) + " to " + std::to_string(s.maxItems);
      Problem(j->line, PathOf(key),
              "expected a list of " + want + " entries, found " + std::to_string(n));
      return false;
    }
    count = n;
    frames_.push_back({j, PathOf(key), {}, problems.size()});
    return true;
  }
  void EnterItem(std::size_t index) override {
    const Frame& list = Top();
    // Expects an index below the `count` that EnterList gave. The new frame is complete before the
    // push, which may move the frames and leave `list` dangling.
    frames_.push_back({&list.node->items[index],
                       list.path + "[" + std::to_string(index) + "]",
                       {},
                       problems.size()});
  }
  void LeaveItem() override { frames_.pop_back(); }
  void LeaveList() override { frames_.pop_back(); }

 private:
  struct Frame {
    const JsonValue* node;  // null: absent or reported; nothing inside is looked at
    std::string path;
    std::set<std::string, std::less<>> seen;
    std::size_t problemsAtEntry = 0;
  };
  Frame& Top() { return frames_.back(); }

  // Gives "a.b" for key b inside a, plain "a" at the root, where the path is empty, and the
  // frame's own path for a null key.
  std::string PathOf(const char* key) {
    if (!key) return Top().path;
    return Top().path.empty() ? key : Top().path + "." + key;
  }
  void Problem(int line, const std::string& path, const std::string& message) {
    std::string p = std::string(file_) + ":" + std::to_string(line) + ": ";
    if (!path.empty()) p += path + ": ";
    problems.push_back(p + message);
  }
  // The value under `key` of the current object (the current value itself for a null key);
  // null when there is nothing to read, after reporting a required key that is missing.
  const JsonValue* Take(const char* key, const FieldSpec& s) {
    Frame& f = Top();
    if (!f.node) return nullptr;
    if (!key) return f.node;
    if (f.node->type != JsonValue::Type::Object) return nullptr;
    // Noted before the lookup, whatever comes of it: a key whose value has the wrong type is still
    // known, and LeaveObject does not report it again.
    f.seen.insert(key);
    const JsonValue* j = f.node->Find(key);
    if (s.present) *s.present = j != nullptr;
    // A missing key has no line of its own, so the line of the enclosing object is used.
    if (!j && !s.optional) Problem(f.node->line, PathOf(key), "missing required key");
    return j;
  }
  bool Expect(const JsonValue& j, JsonValue::Type type, const char* key, const char* what) {
    if (j.type == type) return true;
    Problem(j.line, PathOf(key), std::string("expected ") + what + ", found " + j.TypeName());
    return false;
  }
  bool InRange(const JsonValue& j, const char* key, const FieldSpec& s) {
    // Both ends are allowed, and the double from the text is compared, before any rounding to
    // float.
    if (j.number >= s.lo && j.number <= s.hi) return true;
    Problem(j.line, PathOf(key), "out of range [" + Num(s.lo) + ", " + Num(s.hi) + "]");
    return false;
  }
  bool Whole(const char* key, const FieldSpec& s, long long lo, long long hi, long long& out) {
    const JsonValue* j = Take(key, s);
    if (!j || !Expect(*j, JsonValue::Type::Number, key, "a whole number")) return false;
    // Empty for 3.0 or 1e3, which are whole in value but not in writing, and for numbers beyond 64
    // bits.
    if (!j->integer) {
      Problem(j->line, PathOf(key), "expected a whole number");
      return false;
    }
    // The tighter of the type's and the field's limits counts: an unsigned field with limits -5 to
    // 10 is held to [0, 10], and the message names that range.
    const double l = std::max(static_cast<double>(lo), s.lo);
    const double h = std::min(static_cast<double>(hi), s.hi);
    if (static_cast<double>(*j->integer) < l || static_cast<double>(*j->integer) > h) {
      Problem(j->line, PathOf(key), "out of range [" + Num(l) + ", " + Num(h) + "]");
      return false;
    }
    out = *j->integer;
    return true;
  }

  std::string_view file_;
  std::vector<Frame> frames_;
};

}  // namespace

namespace scene_data_detail {

std::vector<std::string> Read(std::string_view text, std::string_view file, const Visit& visit) {
  const JsonParseResult parsed = ParseJson(text);
  // A text that does not parse gives one problem, and the fields are not visited.
  if (!parsed.value) {
    return {std::string(file) + ":" + std::to_string(parsed.error.line) + ": " +
            parsed.error.message};
  }
  Reader reader(*parsed.value, file);
  visit(reader);
  // `problems` is a member, not a local variable, so a plain return would copy it.
  return std::move(reader.problems);
}

}  // namespace scene_data_detail
}  // namespace zv
