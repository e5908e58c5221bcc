#include "game/tasks/task_table.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr std::int32_t kLastKnownType = static_cast<std::int32_t>(TaskType::Bouncy);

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
  FieldReader(const json& object, std::string where, std::vector<std::string>* problems)
      : j_(object), where_(std::move(where)), problems_(problems) {}

  void Int(const char* key, std::int32_t& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer()) return Problem(key, "expected an integer", *v);
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (v->is_number_unsigned() ? v->get<std::uint64_t>() > std::uint64_t{kMax}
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
  const json* Find(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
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

// Why a well-typed table entry cannot be used; empty when it can.
std::string Unusable(const TaskData& t, const std::set<std::int32_t>& ids) {
  const auto type = static_cast<std::int32_t>(t.taskTpye);
  const auto reward = static_cast<std::int32_t>(t.rewardType);
  if (ids.count(t.id)) return "id " + std::to_string(t.id) + " is already taken";
  if (type < 0 || type > kLastKnownType) {
    return "type " + std::to_string(type) + " can never be met";
  }
  if (reward != static_cast<std::int32_t>(RewardType::Diamond) &&
      reward != static_cast<std::int32_t>(RewardType::Energy)) {
    return "reward type " + std::to_string(reward) + " does not exist";
  }
  if (t.unlockLevelMin < 0 || t.unlockLevelMin >= t.unlockLevelMax) {
    return "level range [" + std::to_string(t.unlockLevelMin) + ", " +
           std::to_string(t.unlockLevelMax) + ") holds no level";
  }
  if (t.requirement < 0) return "requirement " + std::to_string(t.requirement) + " is negative";
  if (t.rewardAmount < 0) return "reward " + std::to_string(t.rewardAmount) + " is negative";
  return {};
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
  const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_array()) {
    if (problems) {
      problems->push_back(j.is_discarded() ? std::string("not JSON")
                                           : std::string("expected a list, found ") +
                                                 j.type_name());
    }
    return false;
  }
  std::vector<TaskData> list;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string where = "[" + std::to_string(i) + "]";
    if (!j[i].is_object()) {
      if (problems) problems->push_back(where + ": expected a task, found " + j[i].type_name());
      continue;
    }
    TaskData t;
    ReadTask(j[i], where, t, problems);
    list.push_back(std::move(t));
  }
  out = std::move(list);
  return true;
}

TaskList ParseTaskTable(std::string_view text, std::string_view source) {
  const std::string name(source);
  const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_array()) {
    Log::Error(name + " is not a list of tasks (" +
               (j.is_discarded() ? std::string("not JSON") : std::string(j.type_name())) +
               "); the game runs without tasks");
    return {};
  }
  TaskList table;
  std::set<std::int32_t> ids;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string where = "entry " + std::to_string(i);
    if (!j[i].is_object()) {
      Log::Warning(name + ": " + where + " is not a task (" + j[i].type_name() + "); left out");
      continue;
    }
    if (!j[i].contains("id")) {
      Log::Warning(name + ": " + where + " has no id; left out");
      continue;
    }
    auto task = std::make_shared<TaskData>();
    std::vector<std::string> problems;
    if (!ReadTask(j[i], where, *task, &problems)) {
      Log::Warning(name + ": " + problems.front() + "; " + where + " left out");
      continue;
    }
    const std::string why = Unusable(*task, ids);
    if (!why.empty()) {
      Log::Warning(name + ": " + where + " (task " + std::to_string(task->id) + "): " + why +
                   "; left out");
      continue;
    }
    // Run state never comes from the table.
    task->currentCount = 0;
    task->achieved = false;
    task->actived = false;
    ids.insert(task->id);
    table.push_back(std::move(task));
  }
  return table;
}

TaskList LoadTaskTable(Resources& resources) {
  const std::string source = std::string("scene data ") + kTaskTableResource;
  std::optional<std::string> text = resources.LoadText(kTaskTableResource);
  if (!text) {
    Log::Error(source + " is missing; the game runs without tasks");
    return {};
  }
  return ParseTaskTable(*text, source);
}

}  // namespace zv
