// The browser program: the game on emscripten's SDL2, one engine frame per animation frame
// of the page (emscripten_set_main_loop), drawn by the desktop's SDL drawing code.
//
// The page (shell.html with web_pre.js) has by then mounted the save folder /save from
// IndexedDB, and it unlocks the sound on the first touch, click or key, syncs the saves when
// hidden or closed and turns the browser's back action into the game's back key. The assets,
// fonts included (/assets/Fonts), are preloaded at /assets. Everything made here lives as
// long as the page.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/clipboard.h"
#include "engine/services/device_info.h"
#include "engine/services/url_opener.h"
#include "engine/storage/storage_service.h"
#include "game/bot/bot.h"
#include "game/core/game_manager.h"
#include "game/core/game_stage.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/scene/game_scene.h"
#include "game/ui/game_ui.h"
#include "platform/sdl/device_names.h"
#include "platform/sdl/sdl_window.h"
#include "platform/web/save_sync.h"

namespace {

constexpr const char* kSaveFolder = "/save";

// The last frames' steps (the engine frame and issuing its drawing, not the wait for the
// next animation frame), in milliseconds, for the page's tests and figures.
class FrameSteps {
 public:
  void Add(double ms) {
    steps_[next_] = ms;
    next_ = (next_ + 1) % steps_.size();
    count_ = std::min(count_ + 1, steps_.size());
  }
  std::size_t count() const { return count_; }
  // The q-quantile (0..1) of the recorded steps; 0 when none.
  double Quantile(double q) const {
    if (count_ == 0) return 0.0;
    std::vector<double> v(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(count_));
    const auto k = static_cast<std::size_t>(q * static_cast<double>(count_ - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
  }
  void Clear() { count_ = next_ = 0; }

 private:
  std::array<double, 600> steps_{};  // ten seconds at 60 fps
  std::size_t next_ = 0, count_ = 0;
};

struct WebGame {
  zv::Engine engine;
  std::unique_ptr<zv::SdlWindow> window;
  std::unique_ptr<zv::web::SaveSync> saves;
  std::unique_ptr<zv::Bot> bot;  // set by zv_web_autoplay
  FrameSteps steps;
};

WebGame* game = nullptr;  // made once in main, never freed: the page's lifetime

void Frame() {
  const double start = emscripten_get_now();
  const bool open = game->window->RunFrame();
  game->steps.Add(emscripten_get_now() - start);
  if (!open) {
    emscripten_cancel_main_loop();
    zv::Log::Info("web: the game closed");
  }
  game->saves->Poll();
}

// Opens a link in a new tab. The link goes to the page as a string argument, never as script
// text, so no character of it can become code; UrlOpener has already refused every scheme but
// http(s), mailto and market.
// With "noopener" the page gets no handle back, so a blocked pop-up cannot be told apart.
bool OpenInBrowser(const std::string& url);

}  // namespace

// Named parameters rather than EM_ASM's $0, which the pedantic warnings reject in C++.
// clang-format off
EM_JS(void, zv_web_open_url, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
});
EM_JS(void, zv_web_copy_text, (const char* text), {
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
  }
});
// clang-format on

namespace {

bool OpenInBrowser(const std::string& url) {
  zv_web_open_url(url.c_str());
  return true;
}

// Copies text to the page's clipboard where the browser offers navigator.clipboard (a secure
// page, after a press); the text goes over as a string argument, never as script text. The
// browser answers later, so a refusal is not seen here: the game keeps its own copy for a paste.
bool CopyInBrowser(const std::string& text) {
  zv_web_copy_text(text.c_str());
  return true;
}

std::string webCopied;  // the last text copied: pasting reads it back (reading the browser's
                        // clipboard needs a permission prompt the game does not ask for)

}  // namespace

// The browser's back action (history back, a phone's back gesture): the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void zv_web_back() {
  if (!game) return;
  zv::InputEvent e;
  e.type = zv::InputEvent::Type::KeyDown;
  e.key = zv::KeyCode::Escape;
  game->engine.input().queued.push_back(e);
  e.type = zv::InputEvent::Type::KeyUp;
  game->engine.input().queued.push_back(e);
}

// The bot plays from now on (the page's tests, and the figures of a level being played).
// With level >= 0 and the main menu open, the next level played is that one (0 is the
// tutorial, as in `zorvane sim --start-level`); a level while one is being played is refused.
// Returns whether the bot now plays.
extern "C" EMSCRIPTEN_KEEPALIVE int zv_web_autoplay(int level) {
  if (!game) return 0;
  if (level >= 0) {
    zv::PlayLevelManager* levels = zv::PlayLevelManager::instance();
    zv::GameDataManager* data = zv::GameDataManager::instance();
    if (!levels || !data || zv::Utility::gameStage == zv::GameStage::Play) {
      zv::Log::Warning("web: autoplay cannot choose a level while one is played");
      return 0;
    }
    levels->currentLevel = level;
    const bool tutorial = level == 0;
    if (data->settingData.tutorialOn != tutorial) {
      data->settingData.tutorialOn = tutorial;
      data->SaveSettingData();
    }
  }
  if (!game->bot) {
    game->bot = std::make_unique<zv::Bot>();
    game->window->SetBeforeFrame([] { game->bot->Think(); });
  }
  game->steps.Clear();
  return 1;
}

// What the page's tests read: the frame, the stage, the level, the ship's speed, the screen
// size and the whole save store as its export document. The text stays valid until the next
// call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_web_state() {
  static std::string text;
  nlohmann::json j;
  j["frame"] = zv::Time::frameCount();
  j["stage"] = zv::GameStageName(zv::Utility::gameStage);
  j["screen"] = {zv::Screen::width(), zv::Screen::height()};
  if (zv::PlayLevelManager* level = zv::PlayLevelManager::instance())
    j["level"] = level->currentLevel;
  j["speed"] = nullptr;
  if (zv::PlayerManager* player = zv::PlayerManager::instance()) {
    if (zv::Rigidbody* body = player->body()) j["speed"] = glm::length(body->velocity);
  }
  if (zv::GameManager* flow = zv::GameManager::instance()) j["wins"] = flow->flowCounts().wins;
  j["steps"] = {{"count", game ? game->steps.count() : 0},
                {"medianMs", game ? game->steps.Quantile(0.5) : 0.0},
                {"p95Ms", game ? game->steps.Quantile(0.95) : 0.0}};
  const auto saved = zv::StorageService::Get().store().ExportJson();
  j["save"] = saved ? nlohmann::json::parse(*saved, nullptr, false) : nlohmann::json();
  text = j.dump();
  return text.c_str();
}

int main() {
  // The preloaded files (see CMakeLists.txt beside this file).
  setenv("ZORVANE_ASSETS", "/assets", 1);

  game = new WebGame;
  zv::StorageService::Get().SetFolder(kSaveFolder);
  std::random_device entropy;  // the browser's crypto.getRandomValues
  zv::Random::InitState(static_cast<std::uint64_t>(entropy()) << 32 | entropy());
  zv::BuildGameScene(game->engine);
  zv::UrlOpener::Get().SetOpener(OpenInBrowser);
  zv::ClipboardService::Get().SetBackend(
      [](const std::string& text) {
        webCopied = text;
        return CopyInBrowser(text);
      },
      []() -> std::optional<std::string> {
        if (webCopied.empty()) return std::nullopt;
        return webCopied;
      });
  zv::DeviceInfo::Get().SetNames(zv::ReadDeviceNames());

  zv::WindowOptions options;
  options.fillWindow = true;  // a phone's screen of any shape, no bars
  // Space, Enter and a gamepad's A press the touch area when it is there.
  options.pressPoint = zv::PlayAreaPressPoint;
  game->window = std::make_unique<zv::SdlWindow>(game->engine, options);
  std::string error;
  if (!game->window->Open(&error)) {
    std::fprintf(stderr, "zorvane: %s\n", error.c_str());
    return 1;
  }
  game->saves = std::make_unique<zv::web::SaveSync>(kSaveFolder);
  // The page's animation frames drive the game; main returns and the runtime stays.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
