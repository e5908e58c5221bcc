// SceneFields: the one description of a scene-data struct's fields, walked by the engine's
// reader, writer and validator alike.
//
// A data struct S lists its fields once, in a function found by argument lookup:
//   void VisitSceneFields(SceneFields& f, S& s) {
//     f("fieldRadius", s.fieldRadius, In(0.05, 50));      // required number in [0.05, 50]
//     f("variant", s.variant, In(0, 63));                 // required whole number
//     f("color2", s.color2, Optional().Presence(&s.randomColor));
//     f("picture", s.picture, kPictureNames, Optional()); // enum by name
//     f.Check(s.bodyRadius < s.fieldRadius, "bodyRadius", "must be smaller than fieldRadius");
//   }
// Reading starts from S{} (value-initialised): a required key must be in the file; an optional
// key that is absent keeps the member's initialiser, which is then the format's default and is
// stated in the struct's header. Checks run in list order, after the fields above them are read.
//
// Value kinds: float (a number; `In` bounds it), int and std::uint32_t (whole numbers; int
// defaults to 32 bits), bool, std::string (`Items(n, m)` bounds its length), glm::vec2/vec3 (that
// many numbers, each within `In`), Span (a number or [min, max]), glm::vec4 ([r, g, b] or [r, g, b,
// a], alpha 1 when left out), enums (by name), nested structs (objects), std::vector and std::array
// of any of these (lists; `Items` bounds a vector's length, an array's is exact). A struct that
// declares `static constexpr bool kSceneDataIsList = true` is read from a list: its function then
// lists the one list field with a null key, and may add checks over it.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

struct FieldSpec {
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  std::size_t minItems = 0;
  std::size_t maxItems = std::numeric_limits<std::size_t>::max();
  bool optional = false;
  bool* present = nullptr;  // an optional key whose presence is itself a value

  constexpr FieldSpec In(double low, double high) const {
    FieldSpec s = *this;
    s.lo = low;
    s.hi = high;
    return s;
  }
  constexpr FieldSpec Items(std::size_t low, std::size_t high) const {
    FieldSpec s = *this;
    s.minItems = low;
    s.maxItems = high;
    return s;
  }
  constexpr FieldSpec Optional() const {
    FieldSpec s = *this;
    s.optional = true;
    return s;
  }
  // Optional; the reader sets *flag to whether the key is there, the writer writes the key only
  // while *flag is true.
  FieldSpec Presence(bool* flag) const {
    FieldSpec s = Optional();
    s.present = flag;
    return s;
  }
};
constexpr FieldSpec In(double low, double high) {
  return FieldSpec{}.In(low, high);
}
constexpr FieldSpec Items(std::size_t low, std::size_t high) {
  return FieldSpec{}.Items(low, high);
}
constexpr FieldSpec Optional() {
  return FieldSpec{}.Optional();
}

template <class E>
struct EnumName {
  const char* name;
  E value;
};

// A table of EnumName<E> seen as names and int values, whatever E is.
struct EnumNames {
  const void* table;
  std::size_t count;
  const char* (*name)(const void* table, std::size_t i);
  int (*value)(const void* table, std::size_t i);
};

class SceneFields {
 public:
  virtual ~SceneFields() = default;

  // A null key names the current list item (or, for a list-shaped struct, the list itself).
  void operator()(const char* key, float& v, FieldSpec s = {}) { Number(key, v, s); }
  void operator()(const char* key, int& v, FieldSpec s = {}) { Integer(key, v, s); }
  void operator()(const char* key, std::uint32_t& v, FieldSpec s = {}) { Unsigned(key, v, s); }
  void operator()(const char* key, bool& v, FieldSpec s = {}) { Boolean(key, v, s); }
  void operator()(const char* key, std::string& v, FieldSpec s = {}) { Text(key, v, s); }
  void operator()(const char* key, glm::vec2& v, FieldSpec s = {}) { Numbers(key, &v.x, 2, 2, s); }
  void operator()(const char* key, glm::vec3& v, FieldSpec s = {}) { Numbers(key, &v.x, 3, 3, s); }
  void operator()(const char* key, glm::vec4& v, FieldSpec s = {}) {
    if (s.lo == FieldSpec{}.lo && s.hi == FieldSpec{}.hi) s = s.In(0.0, 1.0);  // a colour
    Numbers(key, &v.x, 3, 4, s);
  }

  // A value drawn from [min, max]: a number (both ends) or [min, max] with min <= max.
  void Span(const char* key, float& min, float& max, FieldSpec s = {}) { MinMax(key, min, max, s); }

  template <class E, std::size_t N>
  requires std::is_enum_v<E>
  void operator()(const char* key, E& v, const std::array<EnumName<E>, N>& names,
                  FieldSpec s = {}) {
    using Entry = EnumName<E>;
    const EnumNames table{
        names.data(), N,
        [](const void* t, std::size_t i) { return static_cast<const Entry*>(t)[i].name; },
        [](const void* t, std::size_t i) {
          return static_cast<int>(static_cast<const Entry*>(t)[i].value);
        }};
    int i = static_cast<int>(v);
    Enum(key, i, table, s);
    v = static_cast<E>(i);
  }

  template <class S>
  requires std::is_class_v<S>
  void operator()(const char* key, S& v, FieldSpec s = {}) {
    if (EnterObject(key, s)) {
      VisitSceneFields(*this, v);
      LeaveObject();
    }
  }

  template <class S>
  void operator()(const char* key, std::vector<S>& list, FieldSpec s = {}) {
    std::size_t n = list.size();
    if (!EnterList(key, s, n)) return;
    list.resize(n);
    for (std::size_t i = 0; i < n; ++i) Item(i, list[i], s);
    LeaveList();
  }

  template <class S, std::size_t N>
  void operator()(const char* key, std::array<S, N>& list, FieldSpec s = {}) {
    std::size_t n = N;
    if (!EnterList(key, s.Items(N, N), n)) return;
    for (std::size_t i = 0; i < N; ++i) Item(i, list[i], s);
    LeaveList();
  }

  // An object under `key` whose fields `fields()` lists (members of the enclosing struct kept
  // in a nested object of the file, e.g. "diamond": {"radius": 0.22}).
  template <class F>
  void Object(const char* key, F&& fields, FieldSpec s = {}) {
    if (EnterObject(key, s)) {
      fields();
      LeaveObject();
    }
  }

  // The whole file: an object, or a list for a list-shaped struct.
  template <class S>
  void Root(S& v) {
    if constexpr (requires { S::kSceneDataIsList; }) {
      VisitSceneFields(*this, v);
    } else {
      (*this)(nullptr, v);
    }
  }

  // A rule over several fields; `key` names where it is reported.
  virtual void Check(bool ok, const char* key, std::string_view message) = 0;

 protected:
  virtual void Number(const char* key, float& v, const FieldSpec& s) = 0;
  virtual void Integer(const char* key, int& v, const FieldSpec& s) = 0;
  virtual void Unsigned(const char* key, std::uint32_t& v, const FieldSpec& s) = 0;
  virtual void Boolean(const char* key, bool& v, const FieldSpec& s) = 0;
  virtual void Text(const char* key, std::string& v, const FieldSpec& s) = 0;
  // minCount..maxCount numbers into v[0..]; the ones past what the file holds are set to 1.
  virtual void Numbers(const char* key, float* v, int minCount, int maxCount,
                       const FieldSpec& s) = 0;
  virtual void MinMax(const char* key, float& min, float& max, const FieldSpec& s) = 0;
  virtual void Enum(const char* key, int& v, const EnumNames& names, const FieldSpec& s) = 0;
  // False when there is nothing to visit inside (absent, or reported).
  virtual bool EnterObject(const char* key, const FieldSpec& s) = 0;
  virtual void LeaveObject() = 0;
  // `count` holds the list's size when writing and is set to the file's when reading.
  virtual bool EnterList(const char* key, const FieldSpec& s, std::size_t& count) = 0;
  virtual void EnterItem(std::size_t index) = 0;
  virtual void LeaveItem() = 0;
  virtual void LeaveList() = 0;

 private:
  // A list's `In` bounds apply to each of its items.
  template <class S>
  void Item(std::size_t i, S& v, const FieldSpec& list) {
    EnterItem(i);
    (*this)(nullptr, v, FieldSpec{}.In(list.lo, list.hi));
    LeaveItem();
  }
};

}  // namespace zv
