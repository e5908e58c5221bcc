// Fixture of the saved-data tests: a fresh Engine whose save folder is a fresh temporary folder,
// and, when a test asks for it, a temporary assets folder holding the data tables it writes.
// The shared resource root is put back afterwards, so tests never see each other's tables.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv::test {

// Small but complete tables: 20 player levels, 3 galaxies, 2 info items.
inline std::string SmallLevelXPTable() {
  std::string text = "PlayerLevel,UpgradeXP,SpeedAddBase";
  for (int level = 1; level <= 20; ++level) {
    text += "\n" + std::to_string(level) + "," + std::to_string(level * 10) + "," +
            std::to_string(level * 11 - 6);
  }
  return text;
}
inline std::string GalaxyTable(int rows) {
  std::string text = "Id,Name,Description,UnlockLevel,UnlockCost";
  for (int i = 0; i < rows; ++i) {
    text += "\n" + std::to_string(i) + ",G" + std::to_string(i) + "_Name,G" + std::to_string(i) +
            "_Desc," + std::to_string(i * 5) + "," + std::to_string(100 * i);
  }
  return text;
}
inline const char* kSmallInfoItemTable =
    "Id,Name,Description,UnlockLevel,UnlockCost,Rarity\n"
    "0,I0_Name,I0_Desc,5,50,100\n"
    "1,I1_Name,I1_Desc,8,70,40";

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    savedRoot_ = Resources::Shared().Root();
    StartEngine();
  }
  void TearDown() override {
    engine_.reset();
    Log::SetFolder({});
    Resources::Shared().SetRoot(savedRoot_);
    Log::SetEcho(true);
  }

  // A new Engine on the same save folder: what a restart of the app sees.
  void StartEngine() {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    StorageService::Get().SetFolder(save_.path());
  }
  // Adds the data manager to the scene and runs the first frame: its creation step loads
  // everything, its first-start step hands the records over.
  GameDataManager* StartGame() {
    GameDataManager* data =
        engine_->scene().CreateObject("GameDataManager")->AddComponent<GameDataManager>();
    engine_->Frame(1.0f / 60.0f);
    return data;
  }
  SaveStore& store() { return StorageService::Get().store(); }

  // Points the resources at a temporary assets folder holding these tables (the colour and
  // ship files are absent, so the built-in lists serve).
  void UseTables(std::string_view levelXP, std::string_view galaxies, std::string_view infoItems) {
    WriteFile(assets_ / "CSV/LevelXP.csv", levelXP);
    WriteFile(assets_ / "CSV/GalaxyData.csv", galaxies);
    WriteFile(assets_ / "CSV/InfoItemData.csv", infoItems);
    Resources::Shared().SetRoot(assets_.path());
  }
  void UseSmallTables(int galaxies = 3) {
    UseTables(SmallLevelXPTable(), GalaxyTable(galaxies), kSmallInfoItemTable);
  }

  TempFolder save_;
  TempFolder assets_;
  std::filesystem::path savedRoot_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace zv::test
