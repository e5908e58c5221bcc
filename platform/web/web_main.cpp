// The browser program: the game on emscripten's SDL2, one engine frame per animation frame
// of the page (emscripten_set_main_loop), drawn by the desktop's SDL drawing code.
//
// The page (shell.html with web_pre.js) has by then mounted the save folder /save from
// IndexedDB, and it unlocks the sound on the first touch, click or key, syncs the saves when
// hidden or closed and turns the browser's back action into the game's back key. The assets,
// fonts included (/assets/Fonts), are preloaded at /assets. Everything made here lives as
// long as the page.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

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
#include "game/core/game_stage.h"
#include "game/core/utility.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/scene/game_scene.h"
#include "game/ui/game_ui.h"
#include "platform/sdl/device_names.h"
#include "platform/sdl/sdl_window.h"
#include "platform/web/save_sync.h"

namespace {

constexpr const char* kSaveFolder = "/save";

struct WebGame {
  zv::Engine engine;
  std::unique_ptr<zv::SdlWindow> window;
  std::unique_ptr<zv::web::SaveSync> saves;
};

WebGame* game = nullptr;  // made once in main, never freed: the page's lifetime

void Frame() {
  if (!game->window->RunFrame()) {
    emscripten_cancel_main_loop();
    zv::Log::Info("web: the game closed");
  }
  game->saves->Poll();
}

// Opens a link in a new tab. The link goes to the page as a string argument, never as script
// text, so no character of it can become code; UrlOpener has already refused every scheme but
// http(s), mailto and market.
// With "noopener" the page gets no handle back, so a blocked pop-up cannot be told apart.
bool OpenInBrowser(const std::string& url) {
  // clang-format off
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  // clang-format on
  return true;
}

// Copies text to the page's clipboard where the browser offers navigator.clipboard (a secure
// page, after a press); the text goes over as a string argument, never as script text. The
// browser answers later, so a refusal is not seen here: the game keeps its own copy for a paste.
bool CopyInBrowser(const std::string& text) {
  // clang-format off
  EM_ASM({
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(UTF8ToString($0)).catch(function() {});
    }
  }, text.c_str());
  // clang-format on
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
