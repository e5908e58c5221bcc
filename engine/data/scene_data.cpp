/*
 * Picks which text fills a scene-data struct: the file on disk if it reads without a problem,
 * otherwise the copy embedded in the binary. Neither Load nor Shipped knows the struct; the `read`
 * callback does, and hands its problems back as lines to log.
 */
#include "engine/data/scene_data.h"

#include "engine/core/log.h"
#include "engine/data/embedded_texts.h"

namespace zv {

std::string SceneDataFileName(std::string_view resource) {
  return std::string(resource) + ".json";
}

namespace scene_data_detail {

void Load(std::string_view resource, Resources& resources, const ReadText& read) {
  const std::string file = SceneDataFileName(resource);
  if (const std::optional<std::string> text = resources.LoadText(resource)) {
    const std::vector<std::string> problems = read(*text, file);
    if (problems.empty()) return;
    for (const std::string& p : problems) Log::Warning(p);
    Log::Warning(file + ": " + std::to_string(problems.size()) +
                 (problems.size() == 1 ? " problem" : " problems") +
                 "; the whole file is rejected and the shipped values are used");
  } else {
    Log::Warning(file + " is missing; the shipped values are used");
  }
  // Reached for a missing file and for a rejected one; with ReadSceneData behind `read`, a
  // rejected text has left the target untouched.
  Shipped(resource, read);
}

void Shipped(std::string_view resource, const ReadText& read) {
  const std::string file = SceneDataFileName(resource);
  const std::optional<std::string_view> shipped = FindEmbeddedText(resource);
  if (!shipped) {
    Log::Error(file + " has no shipped copy in the binary; its values are left empty");
    return;
  }
  for (const std::string& p : read(*shipped, file + " (shipped)")) Log::Error(p);
}

}  // namespace scene_data_detail
}  // namespace zv
