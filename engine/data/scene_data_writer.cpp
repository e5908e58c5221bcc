// The writer of the field lists: builds a JsonValue tree alongside the struct, then prints it
// the way the shipped files are laid out (two-space indent, lists of plain values on one line).
#include "engine/data/json_document.h"
#include "engine/data/scene_data.h"

namespace zv {
namespace {

JsonValue NumberText(std::string text) {
  JsonValue v;
  v.type = JsonValue::Type::Number;
  v.string = std::move(text);  // printed as is: exactly the text that reads back to the value
  return v;
}

class Writer final : public SceneFields {
 public:
  Writer() { stack_.push_back(&root_); }
  const JsonValue& root() const { return root_; }

  void Check(bool, const char*, std::string_view) override {}

 protected:
  void Number(const char* key, float& v, const FieldSpec& s) override {
    if (Wanted(s)) Put(key, NumberText(JsonFloat(v)));
  }
  void Integer(const char* key, int& v, const FieldSpec& s) override {
    if (Wanted(s)) Put(key, NumberText(std::to_string(v)));
  }
  void Unsigned(const char* key, std::uint32_t& v, const FieldSpec& s) override {
    if (Wanted(s)) Put(key, NumberText(std::to_string(v)));
  }
  void Boolean(const char* key, bool& v, const FieldSpec& s) override {
    if (!Wanted(s)) return;
    JsonValue j;
    j.type = JsonValue::Type::Bool;
    j.boolean = v;
    Put(key, std::move(j));
  }
  void Text(const char* key, std::string& v, const FieldSpec& s) override {
    if (!Wanted(s)) return;
    JsonValue j;
    j.type = JsonValue::Type::String;
    j.string = v;
    Put(key, std::move(j));
  }
  void Numbers(const char* key, float* v, int, int maxCount, const FieldSpec& s) override {
    if (!Wanted(s)) return;
    JsonValue j;
    j.type = JsonValue::Type::Array;
    for (int i = 0; i < maxCount; ++i) j.items.push_back(NumberText(JsonFloat(v[i])));
    Put(key, std::move(j));
  }
  void MinMax(const char* key, float& min, float& max, const FieldSpec& s) override {
    if (!Wanted(s)) return;
    if (min == max) {
      Put(key, NumberText(JsonFloat(min)));
      return;
    }
    float pair[2] = {min, max};
    Numbers(key, pair, 2, 2, s);
  }
  void Enum(const char* key, int& v, const EnumNames& names, const FieldSpec& s) override {
    if (!Wanted(s)) return;
    for (std::size_t i = 0; i < names.count; ++i) {
      if (names.value(names.table, i) == v) {
        JsonValue j;
        j.type = JsonValue::Type::String;
        j.string = names.name(names.table, i);
        Put(key, std::move(j));
        return;
      }
    }
    Put(key, NumberText(std::to_string(v)));  // not a known value: reads back as a problem
  }
  bool EnterObject(const char* key, const FieldSpec& s) override {
    if (!Wanted(s)) return false;
    JsonValue j;
    j.type = JsonValue::Type::Object;
    stack_.push_back(Put(key, std::move(j)));
    return true;
  }
  void LeaveObject() override { stack_.pop_back(); }
  bool EnterList(const char* key, const FieldSpec& s, std::size_t&) override {
    if (!Wanted(s)) return false;
    JsonValue j;
    j.type = JsonValue::Type::Array;
    stack_.push_back(Put(key, std::move(j)));
    return true;
  }
  // Items are appended by the value written inside; nothing to do around them.
  void EnterItem(std::size_t) override {}
  void LeaveItem() override {}
  void LeaveList() override { stack_.pop_back(); }

 private:
  static bool Wanted(const FieldSpec& s) { return !s.present || *s.present; }
  // Puts `v` under `key` of the current object, appends it to the current list, or (a null key
  // outside a list: the root, a null placeholder until then) makes it the value itself.
  JsonValue* Put(const char* key, JsonValue v) {
    JsonValue* top = stack_.back();
    if (key) {
      top->members.emplace_back(key, std::move(v));
      return &top->members.back().second;
    }
    if (top->type == JsonValue::Type::Array) {
      top->items.push_back(std::move(v));
      return &top->items.back();
    }
    *top = std::move(v);
    return top;
  }
  JsonValue root_;
  std::vector<JsonValue*> stack_;
};

bool Plain(const JsonValue& v) {
  for (const JsonValue& i : v.items) {
    if (i.type == JsonValue::Type::Array || i.type == JsonValue::Type::Object) return false;
  }
  return true;
}

void Print(const JsonValue& v, int indent, std::string& out) {
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  switch (v.type) {
    case JsonValue::Type::Null:
      out += "null";
      return;
    case JsonValue::Type::Bool:
      out += v.boolean ? "true" : "false";
      return;
    case JsonValue::Type::Number:
      out += v.string;
      return;
    case JsonValue::Type::String:
      out += JsonQuote(v.string);
      return;
    case JsonValue::Type::Array: {
      if (v.items.empty()) {
        out += "[]";
        return;
      }
      const bool plain = Plain(v);
      out += "[";
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        out += i ? (plain ? ", " : ",\n" + pad) : (plain ? "" : "\n" + pad);
        Print(v.items[i], indent + 2, out);
      }
      out += plain ? "]" : "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
      return;
    }
    case JsonValue::Type::Object: {
      if (v.members.empty()) {
        out += "{}";
        return;
      }
      out += "{";
      for (std::size_t i = 0; i < v.members.size(); ++i) {
        out += (i ? ",\n" : "\n") + pad + JsonQuote(v.members[i].first) + ": ";
        Print(v.members[i].second, indent + 2, out);
      }
      out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
      return;
    }
  }
}

}  // namespace

namespace scene_data_detail {

std::string Write(const Visit& visit) {
  Writer writer;
  visit(writer);
  std::string out;
  Print(writer.root(), 0, out);
  return out + "\n";
}

}  // namespace scene_data_detail
}  // namespace zv
