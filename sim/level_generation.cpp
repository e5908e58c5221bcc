#include "sim/level_generation.h"

#include <stdlib.h>  // mkdtemp

#include <string>
#include <system_error>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"
#include "game/level/level_templates.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"

namespace fs = std::filesystem;

namespace zv {
namespace {

// A private folder under the system's temporary folder, removed when this goes away.
class TempFolder {
 public:
  TempFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "zorvane-generate-XXXXXX").string();
    if (ec) return;
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

HeadlessLevelResult Fail(int code, std::string message) {
  HeadlessLevelResult r;
  r.exitCode = code;
  r.error = std::move(message);
  return r;
}

}  // namespace

HeadlessLevelResult GenerateLevelHeadless(const HeadlessLevelRequest& request) {
  if (request.level < 0) {
    return Fail(2, "level " + std::to_string(request.level) + " is not a level");
  }
  if (request.saveDir) {
    std::error_code ec;
    if (!fs::is_directory(*request.saveDir, ec)) {
      return Fail(2, request.saveDir->string() + ": no such folder");
    }
    if (!fs::is_regular_file(*request.saveDir / SaveStore::kFileName, ec)) {
      return Fail(2, request.saveDir->string() + " holds no saved progress (no " +
                         SaveStore::kFileName + ")");
    }
  }
  TempFolder temp;
  if (temp.path().empty()) return Fail(1, "cannot make a temporary folder");
  if (request.saveDir) {
    std::string error;
    if (!SaveStore::CopyFiles(*request.saveDir, temp.path(), &error)) return Fail(1, error);
  }

  HeadlessLevelResult result;
  {
    Engine engine;
    StorageService::Get().SetFolder(temp.path());
    Scene& scene = engine.scene();
    GameObject* managers = scene.CreateObject("LevelTools");
    managers->AddComponent<GameDataManager>();
    managers->AddComponent<PlayerManager>();
    PlayLevelManager* level = managers->AddComponent<PlayLevelManager>();
    AssignLevelTemplates(*level, BuildLevelTemplates(scene));
    // Start-up: the data manager loads the records and tables, then hands the player record
    // and its saved level over; the level asked for replaces the saved one.
    engine.Frame(0.0f);
    level->currentLevel = request.level;
    Random::InitState(request.seed);
    level->GenerateLevel();
    result.layout = CollectLevelLayout(*level, request.seed);
  }
  // The storage service pointed the log at the temporary folder; it is about to go.
  Log::SetFolder({});
  return result;
}

}  // namespace zv
