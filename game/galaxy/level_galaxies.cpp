// Galaxies and skies: the skies of the unlocked galaxies, unlocking a galaxy when its level is
// reached (or when it is bought), switching to a newly unlocked galaxy at once, and changing the
// sky at random at the first level of each zone.
//
// Two parallel lists describe the unlocked skies: `skyboxes` here (the materials) and the
// player record's skyboxesIndexList (their galaxy positions, saved); currentSkyboxIndex, here
// and in the record, is the position of the sky shown now in both.
#include <charconv>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/services/localization.h"
#include "engine/ui/graphic.h"
#include "game/core/test_manager.h"
#include "game/core/utility.h"
#include "game/data/achievements.h"
#include "game/data/game_data_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/admissible_draw.h"
#include "game/level/level_math.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

constexpr const char* kFirstNewGalaxyAchievement = "Find new galaxy";
constexpr const char* kExplorerAchievement = "Explorer";
constexpr size_t kFirstNewGalaxySkies = 2;
constexpr size_t kExplorerSkies = 5;
constexpr std::int32_t kLevelsPerZone = 5;

PlayerData* Record() {
  PlayerManager* players = PlayerManager::instance();
  return players ? players->playerStatus.get() : nullptr;
}

void SaveRecord() {
  if (GameDataManager* data = GameDataManager::instance()) data->SavePlayerData();
}

// Opens the title gate of the effects and, during play, shows the galaxy's title at once.
void AnnounceGalaxy(std::int32_t galaxy, bool now) {
  VisualEffectManager* effects = VisualEffectManager::instance();
  if (!effects) return;
  effects->canPlayGalaxyTitleEffect = true;
  if (now) effects->PlayGalaxyTitleEffect(galaxy);
}

void ChangeBackgroundEffect() {
  if (VisualEffectManager* effects = VisualEffectManager::instance()) {
    effects->ChangeGalaxyBGEffect();
  }
}

}  // namespace

void PlayLevelManager::Start() {
  LoadSkyboxes();
}

std::int32_t PlayLevelManager::ParseRequirementLevel(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::shared_ptr<Material> PlayLevelManager::SkyOf(std::int32_t galaxy) {
  if (galaxy >= 0 && static_cast<size_t>(galaxy) < allSkyBoxList.size()) {
    if (const std::shared_ptr<Material>& sky = allSkyBoxList[static_cast<size_t>(galaxy)]) {
      return sky;
    }
  }
  // A scene without any galaxy skies (a tool's or a test's) is not broken; one whose list
  // misses a galaxy is.
  const std::string line = "Galaxies: the scene has no sky for galaxy " + std::to_string(galaxy) +
                           "; a plain sky stands in";
  if (allSkyBoxList.empty()) {
    Log::Info(line);
  } else {
    Log::Warning(line);
  }
  return SkyLook{}.ToMaterial("StandInSky" + std::to_string(galaxy));
}

void PlayLevelManager::ShowSky(const std::shared_ptr<Material>& sky) {
  RenderSettings::Current().SetSkybox(sky);
}

void PlayLevelManager::LoadSkyboxes() {
  PlayerData* record = Record();
  if (!record) {
    Log::Warning("Galaxies: no player record to load the skies from");
    return;
  }
  // Galaxy 0 is unlocked from the start; the list is stored with the next save of the record.
  if (record->skyboxesIndexList.empty())
    record->skyboxesIndexList.insert(record->skyboxesIndexList.begin(), 0);
  skyboxes.clear();
  for (const std::int32_t g : record->skyboxesIndexList) skyboxes.push_back(SkyOf(g));
  const auto count = static_cast<std::int32_t>(skyboxes.size());
  if (record->currentSkyboxIndex < 0 || record->currentSkyboxIndex >= count) {
    // A damaged record: show the newest sky; the record keeps its value until the next save.
    Log::Warning("Galaxies: the saved sky position " + std::to_string(record->currentSkyboxIndex) +
                 " is not one of the " + std::to_string(count) +
                 " unlocked skies; showing the newest");
    currentSkyboxIndex = count - 1;
    record->currentSkyboxIndex = currentSkyboxIndex;
  } else {
    currentSkyboxIndex = record->currentSkyboxIndex;
  }
  ShowSky(skyboxes[static_cast<size_t>(currentSkyboxIndex)]);
  // The developer's forced sky wins over the saved one, whichever first start runs first.
  if (TestManager* test = TestManager::instance();
      test && test->testThisSkybox && test->testSkybox) {
    ShowSky(test->testSkybox);
  }
  ChangeCurrentGalaxyData();
}

void PlayLevelManager::ChangeCurrentGalaxyData() {
  GameDataManager* data = GameDataManager::instance();
  PlayerData* record = Record();
  if (!data || !record) return;
  const auto& list = record->skyboxesIndexList;
  const std::int32_t galaxy =
      currentSkyboxIndex >= 0 && static_cast<size_t>(currentSkyboxIndex) < list.size()
          ? list[static_cast<size_t>(currentSkyboxIndex)]
          : -1;
  if (galaxy < 0 || static_cast<size_t>(galaxy) >= data->galaxyDataList.size()) {
    data->currentGalaxyData = nullptr;
    Log::Warning("Galaxies: the sky shown now (galaxy " + std::to_string(galaxy) +
                 ") is not in the galaxy list");
    return;
  }
  data->currentGalaxyData = &data->galaxyDataList[static_cast<size_t>(galaxy)];
  if (Text* label = galaxyNameText.get()) {
    label->text = Localization::Translate(data->currentGalaxyData->name);
  }
}

void PlayLevelManager::SetupSkyBox() {
  // A player record handed over anew (a progress reset) brings its own skies: follow it.
  if (PlayerData* record = Record();
      record && record->skyboxesIndexList.size() != skyboxes.size()) {
    Log::Info("Galaxies: the player record holds other skies than the ones loaded; reloading");
    LoadSkyboxes();
  }
  // A coded level (a code or the daily) is a side trip: it unlocks nothing and keeps the sky.
  GameDataManager* data = codedRun ? nullptr : GameDataManager::instance();
  if (data) {
    // By position, not by reference: an unlock never resizes the list, but stays safe if it did.
    for (size_t i = 1; i < data->galaxyDataList.size(); ++i) {
      if (currentLevel >= ParseRequirementLevel(data->galaxyDataList[i].requirementText)) {
        AddNewUnlockSkybox(static_cast<std::int32_t>(i));
      }
    }
  }
  if (!codedRun) {
    if (currentLevel % kLevelsPerZone == 0 && canChangeskybox) ChangeSkyAtZoneStart();
    if (currentLevel % kLevelsPerZone != 0) canChangeskybox = true;
  }
  if (TestManager* test = TestManager::instance();
      test && test->testThisSkybox && test->testSkybox) {
    ShowSky(test->testSkybox);
  }
  ChangeCurrentGalaxyData();
}

void PlayLevelManager::ChangeSkyAtZoneStart() {
  canChangeskybox = false;
  const std::optional<std::int32_t> j =
      DrawAdmissible(0, static_cast<std::int32_t>(skyboxes.size()),
                     [this](std::int32_t v) { return v == currentSkyboxIndex; });
  if (!j) {
    Log::Info("Galaxies: only one galaxy is unlocked at the start of zone " + std::to_string(zone) +
              "; the sky stays");
    return;
  }
  ShowSky(skyboxes[static_cast<size_t>(*j)]);
  if (ParticleSystem* bg = bgPlanetsParticle.get()) {
    bg->gameObject()->SetActive(false);
    bg->gameObject()->SetActive(true);
  }
  currentSkyboxIndex = *j;
  PlayerData* record = Record();
  if (record && static_cast<size_t>(*j) < record->skyboxesIndexList.size()) {
    AnnounceGalaxy(record->skyboxesIndexList[static_cast<size_t>(*j)], true);
  }
  if (record) {
    record->currentSkyboxIndex = *j;
    SaveRecord();
  }
  ChangeBackgroundEffect();
}

void PlayLevelManager::AddNewUnlockSkybox(std::int32_t index) {
  GameDataManager* data = GameDataManager::instance();
  PlayerData* record = Record();
  if (!data || !record) return;
  if (index < 0 || static_cast<size_t>(index) >= data->galaxyDataList.size()) {
    Log::Warning("Galaxies: there is no galaxy " + std::to_string(index) + " to unlock");
    return;
  }
  GalaxyData& galaxy = data->galaxyDataList[static_cast<size_t>(index)];
  if (level_math::Contains(record->skyboxesIndexList, index)) {
    // Its sky is in use already. A record that lost the unlock flag only gets it back: a second
    // copy of the sky would count twice toward the galaxy achievements.
    if (!galaxy.isUnlock) {
      galaxy.isUnlock = true;
      data->SaveGalaxyData();
    }
    return;
  }
  galaxy.isUnlock = true;
  skyboxes.push_back(SkyOf(index));
  data->SaveGalaxyData();
  record->skyboxesIndexList.push_back(index);
  SaveRecord();
  ChangeToNewestSkybox();
  const size_t unlocked = record->skyboxesIndexList.size();
  if (unlocked == kFirstNewGalaxySkies) {
    Achievements::Unlock(kFirstNewGalaxyAchievement);
  } else if (unlocked == kExplorerSkies) {
    Achievements::Unlock(kExplorerAchievement);
  }
  if (UIManager* ui = UIManager::instance()) {
    ui->RefleshNotiDotGalaxy();
    ui->RefleshNotiDotInfoItem();
    ui->RefleshNotiDotMainPage();
  }
}

void PlayLevelManager::ChangeToNewestSkybox() {
  if (skyboxes.empty()) return;
  ShowSky(skyboxes.back());
  currentSkyboxIndex = static_cast<std::int32_t>(skyboxes.size()) - 1;
  canChangeskybox = false;
  PlayerData* record = Record();
  if (record) {
    record->currentSkyboxIndex = currentSkyboxIndex;
    SaveRecord();
  }
  ChangeCurrentGalaxyData();
  if (record && static_cast<size_t>(currentSkyboxIndex) < record->skyboxesIndexList.size()) {
    // Outside play the game flow shows the title at the next level start.
    AnnounceGalaxy(record->skyboxesIndexList[static_cast<size_t>(currentSkyboxIndex)],
                   Utility::gameStage == GameStage::Play);
  }
  ChangeBackgroundEffect();
}

}  // namespace zv
