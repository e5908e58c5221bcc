/*
 * Turns the game's saved records, and lists of them, into JSON text and back. Each record type has
 * a VisitFields overload that hands its (key, member) pairs to a callback; RecordToJson and
 * ReadRecord pass in different callbacks to write or read the same fields. Reading is tolerant: an
 * unusable field keeps its default and adds a message to the caller's problem list, and false
 * comes back only when the text is not JSON or its outermost value has the wrong shape. Callers
 * therefore need both the result and the problems, as GameDataManager does when it decides whether
 * to keep the old text aside.
 */
#include "game/data/record_json.h"

#include <cassert>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/data/scene_fields.h"
#include "game/data/configured_lists.h"

namespace zv {
namespace {

using nlohmann::json;

// Collects what could not be read; a null list means the caller does not want to know.
struct Problems {
  std::vector<std::string>* out;
  void Add(std::string text) const {
    if (out) out->push_back(std::move(text));
  }
};

// Strips const from R, so one overload matches both the const record that writing passes and the
// mutable one that reading passes.
template <class R, class Want>
concept RecordOf = std::same_as<std::remove_const_t<R>, Want>;

// Every stored field of each record, in saved order, as (key, member). One list per record
// serves writing (const) and reading (mutable), so the two can never disagree.
template <class R, class F>
requires RecordOf<R, PlayerData>
void VisitFields(R& r, F&& f) {
  // The strings are the keys in the save. ReadRecord passes over an absent key without a message,
  // so after a changed string the value under the old key goes unread and the field silently takes
  // its default.
  f("totalXP", r.totalXP);
  f("currentXP", r.currentXP);
  f("remainXP", r.remainXP);
  f("currentCoins", r.currentCoins);
  f("coins", r.coins);
  f("playerlevels", r.playerlevels);
  f("power", r.power);
  f("playerColorType", r.playerColorType);
  f("currentSpaceShipIndex", r.currentSpaceShipIndex);
  f("highestCombo", r.highestCombo);
  f("skyboxesIndexList", r.skyboxesIndexList);
  f("currentSkyboxIndex", r.currentSkyboxIndex);
  f("totalPlayTime", r.totalPlayTime);
  f("boostTimes", r.boostTimes);
  f("visitedPlanets", r.visitedPlanets);
  f("spaceShipBoostAdd", r.spaceShipBoostAdd);
  f("spaceShipStabilityAdd", r.spaceShipStabilityAdd);
  f("spaceShipFuelAdd", r.spaceShipFuelAdd);
}

template <class R, class F>
requires RecordOf<R, SettingData>
void VisitFields(R& r, F&& f) {
  f("musicOn", r.musicOn);
  f("soundOn", r.soundOn);
  // Stored under exactly this spelling; respelling the string alone would lose the player's choice
  // in saves that hold it.
  f("viberationOn", r.viberationOn);
  f("tutorialOn", r.tutorialOn);
  f("colorBlindOn", r.colorBlindOn);
  f("reducedMotionOn", r.reducedMotionOn);
  f("largeTextOn", r.largeTextOn);
  f("scanModeOn", r.scanModeOn);
  f("ghostOn", r.ghostOn);
}

// The colours and ships on sale are scene data too (configured_lists.h): their one field list
// serves the save as well. This walks that list and hands each (key, member) to `f`, the way the
// lists above do; the list's ranges are for the shipped files and are not applied to saves, which
// read as they always have.
template <class F>
class SceneFieldsAsRecord final : public SceneFields {
 public:
  explicit SceneFieldsAsRecord(F& f) : f_(f) {}
  void Check(bool, const char*, std::string_view) override {}

 protected:
  void Number(const char* key, float& v, const FieldSpec&) override { f_(key, v); }
  void Integer(const char* key, int& v, const FieldSpec&) override { f_(key, v); }
  void Boolean(const char* key, bool& v, const FieldSpec&) override { f_(key, v); }
  // The two records hold only numbers and flags; anything else in their list is a mistake here.
  void Unsigned(const char* key, std::uint32_t&, const FieldSpec&) override { Unexpected(key); }
  void Text(const char* key, std::string&, const FieldSpec&) override { Unexpected(key); }
  void Numbers(const char* key, float*, int, int, const FieldSpec&) override { Unexpected(key); }
  void MinMax(const char* key, float&, float&, const FieldSpec&) override { Unexpected(key); }
  void Enum(const char* key, int&, const EnumNames&, const FieldSpec&) override { Unexpected(key); }
  bool EnterObject(const char* key, const FieldSpec&) override { return Unexpected(key), false; }
  void LeaveObject() override {}
  bool EnterList(const char* key, const FieldSpec&, std::size_t&) override {
    return Unexpected(key), false;
  }
  void EnterItem(std::size_t) override {}
  void LeaveItem() override {}
  void LeaveList() override {}

 private:
  static void Unexpected(const char* key) {
    // The negated literal is always false, so the assert fires whenever this is reached and prints
    // the text. With NDEBUG defined it compiles to nothing, and a field of such a kind is then
    // neither written nor read.
    assert(!"a saved colour or ship field of a kind the save format does not hold");
    (void)key;
  }
  F& f_;
};

template <class R, class F>
requires RecordOf<R, ColorData> || RecordOf<R, SpaceShipData>
void VisitFields(R& r, F&& f) {
  // Writing visits a const record; the list only reads members then, and `f` takes them by
  // const reference.
  using Record = std::remove_const_t<R>;
  // The adapter keeps only a reference to the callback, so it must not outlive this call.
  SceneFieldsAsRecord<F> fields(f);
  VisitSceneFields(fields, const_cast<Record&>(r));
}

template <class R, class F>
requires RecordOf<R, GalaxyData>
void VisitFields(R& r, F&& f) {
  f("id", r.id);
  f("name", r.name);
  f("description", r.description);
  // Saved and read like any other field, but LoadGalaxyData sets it again from the entry's
  // position once a stored list is taken.
  f("thumbNail", r.thumbNail);
  f("isUnlock", r.isUnlock);
  f("isRead", r.isRead);
  f("unlockCost", r.unlockCost);
  f("requirementText", r.requirementText);
}

template <class R, class F>
requires RecordOf<R, InfoItemData>
void VisitFields(R& r, F&& f) {
  f("id", r.id);
  f("name", r.name);
  f("description", r.description);
  f("thumbNail", r.thumbNail);
  f("isUnlock", r.isUnlock);
  f("isRead", r.isRead);
  f("unlockCost", r.unlockCost);
  f("unlockLevel", r.unlockLevel);
  f("rarityPercetage", r.rarityPercetage);
}

// --- writing ---

json FieldToJson(std::int32_t v) {
  // The member's type picks the overload. A field of a new type needs a matching one here and also
  // in Expected and ReadField.
  return v;
}
json FieldToJson(float v) {
  // JSON numbers are held as doubles, so 0.1f is written as 0.10000000149011612 and casts back to
  // the same float. NaN and infinity are dumped as null, which ReadField then refuses, leaving the
  // default.
  return v;
}
json FieldToJson(bool v) {
  return v;
}
json FieldToJson(const std::string& v) {
  return v;
}
json FieldToJson(PlayerColorType v) {
  // The save holds the enumerator's number, so renumbering the enum would change the colour that
  // existing saves mean.
  return static_cast<std::int32_t>(v);
}
json FieldToJson(const std::vector<std::int32_t>& v) {
  return v;
}

template <class R>
json RecordToJson(const R& r) {
  json j = json::object();
  // The json object sorts its keys, so the order of the text does not follow the order of the
  // visit; a key visited twice would keep only the last value.
  VisitFields(r, [&](const char* key, const auto& field) { j[key] = FieldToJson(field); });
  return j;
}

// --- reading: each returns false when the value cannot stand for the field ---

const char* Expected(std::int32_t) {
  // The argument only selects the overload; its value is never used. The text completes the
  // message built in ReadRecord.
  return "an integer";
}
const char* Expected(float) {
  return "a number";
}
const char* Expected(bool) {
  return "true or false";
}
const char* Expected(const std::string&) {
  return "a string";
}
const char* Expected(PlayerColorType) {
  // The range is fixed text, while ReadField tests against kPlayerColorCount; change the two
  // together.
  return "a colour number from 0 to 4";
}
const char* Expected(const std::vector<std::int32_t>&) {
  return "an array of integers";
}

bool ReadInt(const json& v, std::int32_t& out) {
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
  // too, so this test comes first. Read as int64, 18446744073709551615 would wrap to -1 and pass
  // the range check below. A number with a fraction or exponent, even 3.0, matches neither branch
  // and is refused.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() ||
        i > std::numeric_limits<std::int32_t>::max()) {
      return false;
    }
    out = static_cast<std::int32_t>(i);
    return true;
  }
  return false;
}

bool ReadField(const json& v, std::int32_t& out, const Problems&, const std::string&) {
  return ReadInt(v, out);
}

bool ReadField(const json& v, float& out, const Problems&, const std::string&) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Checked while still a double, because casting a value beyond float's range is undefined; 1e39
  // is refused here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadField(const json& v, bool& out, const Problems&, const std::string&) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool ReadField(const json& v, std::string& out, const Problems&, const std::string&) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

bool ReadField(const json& v, PlayerColorType& out, const Problems&, const std::string&) {
  std::int32_t n = 0;
  if (!ReadInt(v, n) || n < 0 || n >= kPlayerColorCount) return false;
  out = static_cast<PlayerColorType>(n);
  return true;
}

// Galaxy positions: a bad entry is dropped rather than turned into 0, which would name galaxy
// 0 a second time.
bool ReadField(const json& v, std::vector<std::int32_t>& out, const Problems& problems,
               const std::string& where) {
  if (!v.is_array()) return false;
  // The caller passes a copy of the field's current value, so without this the stored entries
  // would be appended to the defaults.
  out.clear();
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::int32_t n = 0;
    if (ReadInt(v[i], n)) {
      out.push_back(n);
    } else {
      problems.Add(where + "[" + std::to_string(i) + "]: expected an integer, found " +
                   v[i].type_name() + "; entry dropped");
    }
  }
  // True even when entries were dropped: [0, "x", 2] yields 0 and 2 with one message for [1], and
  // ReadRecord stores the shortened list.
  return true;
}

template <class R>
void ReadRecord(const json& j, R& r, const Problems& problems, const std::string& where) {
  VisitFields(r, [&](const char* key, auto& field) {
    auto it = j.find(key);
    // A missing key is not a problem, so text lacking a field still loads without messages. Keys
    // that no field visits are ignored and vanish at the next save.
    if (it == j.end()) return;
    // Read into a copy, so a refused value leaves the field at its default. In a list, the prefix
    // makes messages read like "[2].name: expected a string".
    auto value = field;
    if (ReadField(*it, value, problems, where + key)) {
      field = std::move(value);
    } else {
      problems.Add(where + key + ": expected " + Expected(field) + ", found " +
                   std::string(it->type_name()) + "; default kept");
    }
  });
}

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

template <class T>
json ValueToJson(const T& value) {
  if constexpr (IsVector<T>::value) {
    json j = json::array();
    for (const auto& e : value) j.push_back(RecordToJson(e));
    return j;
  } else {
    return RecordToJson(value);
  }
}

template <class T>
bool ValueFromJson(const json& j, T& out, const Problems& problems) {
  // A list and a single record differ only in their outer shape; both are built in a local and
  // moved into the output at the end, so a false return leaves the caller's value untouched.
  if constexpr (IsVector<T>::value) {
    if (!j.is_array()) {
      problems.Add(std::string("expected an array of records, found ") + j.type_name());
      return false;
    }
    T list;
    list.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string where = "[" + std::to_string(i) + "].";
      typename T::value_type entry;
      if (j[i].is_object()) {
        ReadRecord(j[i], entry, problems, where);
      } else {
        problems.Add("[" + std::to_string(i) + "]: expected a record, found " +
                     std::string(j[i].type_name()) + "; defaults used");
      }
      // An entry that is not an object still takes its place as a default record. Lists are
      // addressed by position, so dropping entry 1 of 3 would shift entry 2 onto the wrong page.
      list.push_back(std::move(entry));
    }
    out = std::move(list);
    return true;
  } else {
    if (!j.is_object()) {
      problems.Add(std::string("expected a record, found ") + j.type_name());
      return false;
    }
    // Starts from a new T, not from what the caller's object holds, so absent keys get the type's
    // defaults.
    T record;
    ReadRecord(j, record, problems, "");
    out = std::move(record);
    return true;
  }
}

}  // namespace

template <class T>
std::string ToJsonText(const T& value) {
  // Strings must be valid UTF-8, since dump throws on others by default.
  return ValueToJson(value).dump();
}

template <class T>
bool FromJsonText(std::string_view text, T& out, std::vector<std::string>* problems) {
  const Problems sink{problems};
  // With exceptions off, malformed or empty text gives a discarded value instead of a throw, so it
  // has to be tested before use.
  json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    sink.Add("not valid JSON");
    return false;
  }
  return ValueFromJson(j, out, sink);
}

// T is a type name here, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZV_RECORD_JSON(T)                       \
  template std::string ToJsonText<T>(const T&); \
  template bool FromJsonText<T>(std::string_view, T&, std::vector<std::string>*);
// NOLINTEND(bugprone-macro-parentheses)

ZV_RECORD_JSON(PlayerData)
ZV_RECORD_JSON(SettingData)
ZV_RECORD_JSON(ColorData)
ZV_RECORD_JSON(SpaceShipData)
ZV_RECORD_JSON(GalaxyData)
ZV_RECORD_JSON(InfoItemData)
ZV_RECORD_JSON(std::vector<ColorData>)
ZV_RECORD_JSON(std::vector<SpaceShipData>)
ZV_RECORD_JSON(std::vector<GalaxyData>)
ZV_RECORD_JSON(std::vector<InfoItemData>)

#undef ZV_RECORD_JSON

}  // namespace zv
