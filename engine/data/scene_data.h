// The one path of scene data: the data files of assets/data read, written and checked through
// the field list of their struct (scene_fields.h).
//
// Contracts:
// - ReadSceneData reads a whole file or nothing: on any problem `out` is untouched and every
//   problem is returned as "data/level.json:14: planets[1].gravity: out of range [0.01, 200]".
//   Problems: broken JSON, wrong types, values out of range or not among the allowed names,
//   missing required keys, unknown keys (keys starting with '_' are designers' notes and are
//   ignored), list lengths, and the struct's checks.
// - WriteSceneData gives JSON text that ReadSceneData reads back to equal values.
// - LoadSceneData never fails: it reads the resource from disk (Resources); when the file is
//   missing or has any problem it logs why (one line per problem and one summary line) and
//   returns exactly the shipped values, the text embedded in the binary under the same resource
//   name (embedded_texts.h). A shipped text that does not read is a build fault: it is logged
//   as an error and S{} is returned.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/scene_fields.h"
#include "engine/storage/resources.h"

namespace zv {

namespace scene_data_detail {
using Visit = std::function<void(SceneFields&)>;
using ReadText =
    std::function<std::vector<std::string>(std::string_view text, std::string_view file)>;
std::vector<std::string> Read(std::string_view text, std::string_view file, const Visit& visit);
std::string Write(const Visit& visit);
void Load(std::string_view resource, Resources& resources, const ReadText& read);
void Shipped(std::string_view resource, const ReadText& read);
}  // namespace scene_data_detail

// "data/level" -> "data/level.json", the name problems are reported under.
std::string SceneDataFileName(std::string_view resource);

template <class S>
std::vector<std::string> ReadSceneData(std::string_view text, std::string_view file, S& out) {
  S fresh{};
  std::vector<std::string> problems =
      scene_data_detail::Read(text, file, [&](SceneFields& f) { f.Root(fresh); });
  if (problems.empty()) out = std::move(fresh);
  return problems;
}

template <class S>
std::string WriteSceneData(const S& value) {
  // The writer only reads the members; the field list takes them by reference for all walkers.
  S& v = const_cast<S&>(value);
  return scene_data_detail::Write([&](SceneFields& f) { f.Root(v); });
}

template <class S>
S LoadSceneData(std::string_view resource, Resources& resources = Resources::Shared()) {
  S out{};
  scene_data_detail::Load(resource, resources, [&](std::string_view text, std::string_view file) {
    return ReadSceneData(text, file, out);
  });
  return out;
}

// Exactly the shipped values of `resource` (the embedded text), whatever lies on disk: for
// tools and tests that must not depend on the assets folder.
template <class S>
S ShippedSceneData(std::string_view resource) {
  S out{};
  scene_data_detail::Shipped(resource, [&](std::string_view text, std::string_view file) {
    return ReadSceneData(text, file, out);
  });
  return out;
}

}  // namespace zv
