/*
 * Start-up and the watcher's changes go through the same step for each file name: read the source,
 * check it, then overwrite the copy. A failed read or check stops before the write, so the
 * previous copy stays in use. Problems and notes are kept by name until a later pass over that
 * file clears or replaces them.
 */
#include "game/debug/scene_data_reload.h"

#include <system_error>

#include "engine/storage/file_util.h"
#include "game/scene/scene_data_files.h"

namespace zv {

SceneDataReload::SceneDataReload(std::filesystem::path source, std::filesystem::path copy)
    : source_(std::move(source)), copy_(std::move(copy)) {
  std::error_code ec;
  std::filesystem::create_directories(copy_, ec);
}

bool SceneDataReload::TakeAll() {
  bool any = false;
  for (const auto& entry : FolderFileTimes(".json")(source_)) any = Take(entry.first) || any;
  return any;
}

bool SceneDataReload::Apply(const FileWatcher::Changes& changes) {
  bool rebuild = false;
  // Take stands left of ||, so an earlier success cannot short-circuit the files after it.
  for (const std::string& name : changes.changed) rebuild = Take(name) || rebuild;
  for (const std::string& name : changes.removed) {
    if (!CheckSceneDataFile(name, "{}")) continue;  // not one of the game's files
    problems_.erase(name);
    notes_[name] = name + " was removed: its last good values stay";
  }
  return rebuild;
}

bool SceneDataReload::Take(const std::string& name) {
  std::string text, error;
  const std::filesystem::path file = source_ / name;
  const bool read = storage::ReadFileAtMost(file, kMaxFileBytes, &text, &error);
  // The game's own file names only; anything else in the folder is not ours to judge.
  const auto problems = CheckSceneDataFile(name, read ? std::string_view(text) : "{}");
  if (!problems) return false;
  notes_.erase(name);
  if (!read) {
    problems_[name] = {error};
    return false;
  }
  if (!problems->empty()) {
    problems_[name] = *problems;
    return false;
  }
  // A failed write counts as a problem: no rebuild is asked for.
  if (!storage::WriteFileAtomically(copy_ / name, text, &error)) {
    problems_[name] = {"cannot keep " + name + ": " + error};
    return false;
  }
  problems_.erase(name);
  taken_ += 1;
  return true;
}

std::vector<std::string> SceneDataReload::messages() const {
  std::vector<std::string> out;
  for (const auto& entry : problems_)
    out.insert(out.end(), entry.second.begin(), entry.second.end());
  for (const auto& entry : notes_) out.push_back(entry.second);
  return out;
}

}  // namespace zv
