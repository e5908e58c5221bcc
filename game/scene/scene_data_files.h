// The scene-data files of assets/data that the game scene reads, each with the reader of its
// struct (engine/data/scene_data.h), so a tool can tell whether an edited file would take
// before the scene is built from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The resource names ("data/level", ...), in a fixed order.
const std::vector<std::string>& SceneDataResources();

// The problems of `text` read as the scene-data file `fileName` ("level.json", the name within
// the data folder): empty when it reads whole; nullopt when the game has no such file. Problems
// carry the file's name as the reader gives it ("data/level.json:14: ...").
std::optional<std::vector<std::string>> CheckSceneDataFile(std::string_view fileName,
                                                           std::string_view text);

}  // namespace zv
