#include "game/services/sponsor_clip_world.h"

#include <algorithm>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "engine/storage/storage_service.h"
#include "game/audio_visuals/spectrum_kernel.h"
#include "game/bot/bot.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/camera_zoom_controller.h"
#include "game/player/player_manager.h"
#include "game/scene/game_scene.h"
#include "game/services/audio_channels.h"
#include "game/ui/main_menu_ui_manager.h"

namespace zv {
namespace {

// A fresh folder under the system's temporary folder; empty when none can be made. The name
// is drawn from the operating system, not the game's random stream, which it must not move.
std::filesystem::path MakeScratchFolder() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate =
        base / ("zorvane-clip-" + std::to_string(device()) + "-" + std::to_string(attempt));
    // False for a folder that exists already: that one is somebody else's.
    if (std::filesystem::create_directory(candidate, ec) && !ec) return candidate;
  }
  return {};
}

}  // namespace

// ---- the process-wide values ----------------------------------------------------------------

SponsorClipWorld::Globals SponsorClipWorld::Globals::Capture() {
  Globals g;
  g.gameStage = Utility::gameStage;
  g.random = Random::Source();
  g.zoom = cameraZoomController::instance;
  g.spectrum = SpectrumKernel::spects;
  g.spectrumThreshold = SpectrumKernel::threshold;
  return g;
}

void SponsorClipWorld::Globals::Apply() const {
  Utility::gameStage = gameStage;
  Random::Source() = random;
  cameraZoomController::instance = zoom;
  SpectrumKernel::spects = spectrum;
  SpectrumKernel::threshold = spectrumThreshold;
}

struct SponsorClipWorld::Scope::Saved {
  Globals globals;
};

SponsorClipWorld::Scope::Scope(SponsorClipWorld& world)
    : world_(world),
      engine_(world.engine_.get()),
      outer_(std::make_unique<Saved>(Saved{Globals::Capture()})) {
  world_.own_.Apply();
  ++depth_;
}

SponsorClipWorld::Scope::~Scope() {
  --depth_;
  world_.own_ = Globals::Capture();
  outer_->globals.Apply();
}

// ---- the world ------------------------------------------------------------------------------

SponsorClipWorld::SponsorClipWorld(const Setup& setup) {
  own_.random.Seed(setup.seed);
  own_.spectrum.assign(SpectrumKernel::kBins, 0.0f);
  own_.spectrumThreshold = SpectrumKernel::kDefaultThreshold;
  folder_ = MakeScratchFolder();
  if (folder_.empty()) {
    // Without a folder of its own the world would save into the player's: it stays empty.
    Log::Warning("Sponsor clip: no scratch folder for its world; the clip shows no level");
    return;
  }
  {
    // A new engine makes itself current; the outer one is put back at once.
    Engine::CurrentScope keep(Engine::Current());
    engine_ = std::make_unique<Engine>();
  }
  Build(setup);
}

void SponsorClipWorld::Build(const Setup& setup) {
  Scope scope(*this);
  StorageService::Get().SetPrivateFolder(folder_);
  Screen::SetSize(setup.width, setup.height);
  Localization& texts = Localization::Get();
  texts.SetEnvironmentLanguages({});
  texts.SetCommandLineLanguage(setup.language);
  scene_ = std::make_unique<GameScene>(BuildGameScene(*engine_));
  engine_->Frame(kFrameSeconds);  // creation and first starts: the records are loaded
  ++frames_;

  GameScene& s = *scene_;
  if (!s.player || !s.data || !s.level || !s.game) return;
  // The player's own galaxy and ship, with none of the run's counters.
  *s.player->playerStatus = setup.record;
  s.player->playerStatus->currentCoins = 0;
  s.player->playerStatus->currentXP = 0;
  // A silent world: the main game's music is only muted, the clip adds no sound of its own.
  s.data->settingData.tutorialOn = false;
  s.data->settingData.musicOn = false;
  s.data->settingData.soundOn = false;
  s.data->settingData.viberationOn = false;
  ApplyAudioSettings(s.data->settingData);
  s.level->currentLevel = std::max<std::int32_t>(1, setup.level);
  s.level->LoadSkyboxes();
  if (s.menu) s.menu->UIMoiveOut();
  s.game->LevelStart(false);
  bot_ = std::make_unique<Bot>();
}

SponsorClipWorld::~SponsorClipWorld() {
  if (engine_) {
    // Its objects' destroy steps run with the world current, as its last act.
    Scope scope(*this);
    bot_.reset();
    scene_.reset();
    engine_.reset();
  }
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    if (ec)
      Log::Warning("Sponsor clip: could not remove " + folder_.string() + ": " + ec.message());
  }
}

void SponsorClipWorld::Step(int frames) {
  if (!engine_ || frames <= 0) return;
  Scope scope(*this);
  for (int i = 0; i < frames; ++i) {
    if (bot_) bot_->Think();
    engine_->Frame(kFrameSeconds);
    ++frames_;
  }
}

void SponsorClipWorld::SetScreenSize(int width, int height) {
  if (!engine_) return;
  Scope scope(*this);
  Screen::SetSize(width, height);
}

glm::vec3 SponsorClipWorld::ShipPosition() {
  if (!engine_ || !scene_ || !scene_->player) return glm::vec3(0.0f);
  Scope scope(*this);
  return scene_->player->transform().position();
}

std::int32_t SponsorClipWorld::CurrentLevel() {
  if (!engine_ || !scene_ || !scene_->level) return 0;
  return scene_->level->currentLevel;
}

}  // namespace zv
