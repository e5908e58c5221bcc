/*
 * Converts tasks to and from JSON text and loads the task table. A stored list is read leniently
 * through FieldReader: a wrong-typed key keeps its default and an entry that is no object is
 * skipped. The table goes through the VisitSceneFields overloads instead, which state the allowed
 * range beside a field and check the id rule over the whole list. Both paths carry enumerations as
 * integers and cast them back once the fields are read. LoadTaskTable finally gives each entry a
 * shared record of its own.
 */
#include "game/tasks/task_table.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/data/scene_data.h"

namespace zv {
namespace {

using nlohmann::json;

// Upper bound of taskTpye in the table. Bouncy is 9, so 0 to 9 pass and Other, 10, does not; a new
// type numbered above Bouncy needs this constant moved as well.
constexpr std::int32_t kLastKnownType = static_cast<std::int32_t>(TaskType::Bouncy);

// The keys must stay the same as those ReadTask asks for, odd spelling included: a key it cannot
// find raises no problem and simply leaves the default.
json ToJson(const TaskData& t) {
  json j;
  j["id"] = t.id;
  j["taskTpye"] = static_cast<std::int32_t>(t.taskTpye);
  j["description"] = t.description;
  j["currentCount"] = t.currentCount;
  j["requirement"] = t.requirement;
  j["achieved"] = t.achieved;
  j["actived"] = t.actived;
  j["rewardType"] = static_cast<std::int32_t>(t.rewardType);
  j["rewardAmount"] = t.rewardAmount;
  j["unlockLevelMax"] = t.unlockLevelMax;
  j["unlockLevelMin"] = t.unlockLevelMin;
  return j;
}

// Reads one record field by field; each key of the wrong type keeps the default and is noted.
class FieldReader {
 public:
  // Keeps a reference to `object` and the bare `problems` pointer, so both must outlive the
  // reader. With `problems` null, clean() is the only sign of a failure.
  FieldReader(const json& object, std::string where, std::vector<std::string>* problems)
      : j_(object), where_(std::move(where)), problems_(problems) {}

  void Int(const char* key, std::int32_t& out) {
    const json* v = Find(key);
    if (!v) return;
    // A number written as 3.0 is a float to the JSON library and is refused here, just like a
    // quoted number.
    if (!v->is_number_integer()) return Problem(key, "expected an integer", *v);
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared as unsigned, because a conversion to signed first could wrap:
    // 18446744073709551615 would turn into -1 and pass as a valid 32-bit number.
    if (v->is_number_unsigned()
            ? v->get<std::uint64_t>() > std::uint64_t{kMax}
            : (v->get<std::int64_t>() < kMin || v->get<std::int64_t>() > kMax)) {
      return Problem(key, "integer outside 32 bits", *v);
    }
    out = static_cast<std::int32_t>(v->get<std::int64_t>());
  }
  void Bool(const char* key, bool& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Problem(key, "expected true or false", *v);
    out = v->get<bool>();
  }
  void String(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Problem(key, "expected a text", *v);
    out = v->get<std::string>();
  }
  bool clean() const { return clean_; }

 private:
  // Null means the key is absent, which is no problem. A key holding a JSON null is present, so it
  // fails the type test of its reader.
  const json* Find(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  // Text stored under "id" in the third entry gives "[2].id: expected an integer, found string".
  void Problem(const char* key, const char* what, const json& found) {
    clean_ = false;
    if (problems_) {
      problems_->push_back(where_ + "." + key + ": " + what + ", found " + found.type_name());
    }
  }

  const json& j_;
  std::string where_;
  std::vector<std::string>* problems_;
  bool clean_ = true;
};

// False when a key had the wrong type (the record then holds defaults there).
bool ReadTask(const json& j, const std::string& where, TaskData& t,
              std::vector<std::string>* problems) {
  FieldReader r(j, where, problems);
  // The enumerations are read through integers that begin at the record's defaults, so a missing
  // key casts back to the same value.
  std::int32_t type = static_cast<std::int32_t>(t.taskTpye);
  std::int32_t reward = static_cast<std::int32_t>(t.rewardType);
  r.Int("id", t.id);
  r.Int("taskTpye", type);
  r.String("description", t.description);
  r.Int("currentCount", t.currentCount);
  r.Int("requirement", t.requirement);
  r.Bool("achieved", t.achieved);
  r.Bool("actived", t.actived);
  r.Int("rewardType", reward);
  r.Int("rewardAmount", t.rewardAmount);
  r.Int("unlockLevelMax", t.unlockLevelMax);
  r.Int("unlockLevelMin", t.unlockLevelMin);
  // Kept as stored even when unknown: a check treats an unknown type as never met.
  t.taskTpye = static_cast<TaskType>(type);
  t.rewardType = static_cast<RewardType>(reward);
  return r.clean();
}

}  // namespace

std::string TaskListToJson(const TaskList& tasks) {
  json list = json::array();
  for (const std::shared_ptr<TaskData>& t : tasks) {
    if (t) list.push_back(ToJson(*t));
  }
  return list.dump();
}

bool TaskListFromJson(std::string_view text, std::vector<TaskData>& out,
                      std::vector<std::string>* problems) {
  // With exceptions off, broken text yields a discarded value, which is no array either, so one
  // test covers both bad syntax and JSON of the wrong shape.
  const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_array()) {
    if (problems) {
      problems->push_back(j.is_discarded()
                              ? std::string("not JSON")
                              : std::string("expected a list, found ") + j.type_name());
    }
    return false;
  }
  std::vector<TaskData> list;
  for (std::size_t i = 0; i < j.size(); ++i) {
    // The index is the position in the stored array, so it still points at the right entry after
    // others were skipped.
    const std::string where = "[" + std::to_string(i) + "]";
    if (!j[i].is_object()) {
      if (problems) problems->push_back(where + ": expected a task, found " + j[i].type_name());
      continue;
    }
    TaskData t;
    // The result is not used: a record with wrong-typed keys is kept, and only `problems` tells of
    // it. An unreadable id, for example, leaves the record with id 0.
    ReadTask(j[i], where, t, problems);
    list.push_back(std::move(t));
  }
  // Replaces what `out` held rather than adding to it; an empty array gives an empty list and
  // true.
  out = std::move(list);
  return true;
}

void VisitSceneFields(SceneFields& f, TaskTableEntry& e) {
  TaskData& t = e.task;
  auto type = static_cast<int>(t.taskTpye);
  auto reward = static_cast<int>(t.rewardType);
  f("id", t.id);
  // Other (and anything past the known types) can never be met.
  f("taskTpye", type, In(0, kLastKnownType));
  f("description", t.description, Items(1, 200));
  f("requirement", t.requirement, In(0, std::numeric_limits<int>::max()));
  f("rewardType", reward,
    In(static_cast<int>(RewardType::Diamond), static_cast<int>(RewardType::Energy)));
  f("rewardAmount", t.rewardAmount, In(0, std::numeric_limits<int>::max()));
  f("unlockLevelMin", t.unlockLevelMin, In(0, std::numeric_limits<int>::max()));
  // Needs no range of its own: unlockLevelMin is at least 0 and must be below it, so 1 is the
  // smallest value that passes. The bound is exclusive: 0 and 20 cover levels 0 to 19.
  f("unlockLevelMax", t.unlockLevelMax);
  f.Check(t.unlockLevelMin < t.unlockLevelMax, "unlockLevelMax",
          "the level range holds no level (unlockLevelMin must be below unlockLevelMax)");
  t.taskTpye = static_cast<TaskType>(type);
  t.rewardType = static_cast<RewardType>(reward);
}

void VisitSceneFields(SceneFields& f, TaskTable& table) {
  f(nullptr, table.entries);
  // Tasks are told apart by id.
  std::set<std::int32_t> ids;
  bool unique = true;
  // One repeated id settles the result for good: ids 1, 2, 1 give true, true, false.
  for (const TaskTableEntry& e : table.entries) unique = ids.insert(e.task.id).second && unique;
  f.Check(unique, nullptr, "two tasks have the same id");
}

TaskList LoadTaskTable(Resources& resources) {
  TaskList list;
  for (const TaskTableEntry& e : LoadSceneData<TaskTable>(kTaskTableResource, resources).entries) {
    // A copy for each entry, so counts and flags changed during play stay out of the table, and a
    // second load shares no state with the first.
    list.push_back(std::make_shared<TaskData>(e.task));
  }
  return list;
}

}  // namespace zv
