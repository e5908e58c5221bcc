#include "sim/script_runner.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_cache.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/device_info.h"
#include "engine/services/haptics.h"
#include "engine/services/localization.h"
#include "engine/services/share.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"
#include "game/bot/bot.h"
#include "game/core/game_stage.h"
#include "game/core/platform_bridge.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/data/record_json.h"
#include "game/level/color_blind_look.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/scene/game_scene.h"
#include "game/services/ads_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/screen_elements.h"
#include "game/ui/ui_manager.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/device_names.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/screen_share.h"
#include "platform/sdl/sdl_input.h"

namespace zv {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kPlayArea = "UIManager.playTouchButton";

double Round2(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// [x, y, w, h] from the top-left corner of the screen, y down.
Json TopLeftRect(const Rect& r) {
  const float top = static_cast<float>(Screen::height()) - r.max.y;
  return Json::array({Round2(r.min.x), Round2(top), Round2(r.size().x), Round2(r.size().y)});
}

Rect ScreenRectOf(GameObject& element) {
  return UI::ScreenRect(element);
}

bool IsShown(GameObject& element) {
  return UI::IsOnScreen(element);
}

// The graphic's alpha as drawn: its colour's times every canvas group's from it up.
float DrawnAlpha(const Graphic& g) {
  float alpha = g.color.a;
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    if (const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>())
      alpha *= group->alpha;
  }
  return alpha;
}

// Something of it is drawn: a visible graphic on it or on an active element under it.
bool IsDrawn(GameObject& element) {
  if (!IsShown(element)) return false;
  for (Graphic* g : element.GetComponentsInChildren<Graphic>()) {
    if (g->isActiveAndEnabled() && DrawnAlpha(*g) > 0.0f) return true;
  }
  return false;
}

// Drawn, and either a control or carrying a drawn graphic of its own: what the player sees as
// an element of the HUD. A holder of other elements (the HUD's root) is not one.
bool DrawsItself(GameObject& element) {
  if (!IsDrawn(element)) return false;
  if (element.GetComponent<Selectable>()) return true;
  for (Graphic* g : element.GetComponents<Graphic>()) {
    if (g->isActiveAndEnabled() && DrawnAlpha(*g) > 0.0f) return true;
  }
  return false;
}

struct Reach {
  bool interactable = false;
  std::string why;  // when not
};

Reach ReachOf(GameObject& element) {
  const Selectable* control = element.GetComponent<Selectable>();
  if (!control) return {false, "is not a control"};
  if (!control->CanRespond()) return {false, "is not interactable"};
  if (!UI::IsPressable(element)) {
    const GameObject* hit = UIEventSystem::Get().Raycast(UI::ScreenCenter(element));
    return {false, "is covered" + (hit ? " by '" + hit->name() + "'" : std::string())};
  }
  return {true, {}};
}

SDL_Keycode SdlKey(const std::string& name) {
  static const std::array<std::pair<const char*, SDL_Keycode>, 10> keys{{{"escape", SDLK_ESCAPE},
                                                                         {"space", SDLK_SPACE},
                                                                         {"enter", SDLK_RETURN},
                                                                         {"tab", SDLK_TAB},
                                                                         {"shift+tab", SDLK_TAB},
                                                                         {"up", SDLK_UP},
                                                                         {"down", SDLK_DOWN},
                                                                         {"left", SDLK_LEFT},
                                                                         {"right", SDLK_RIGHT},
                                                                         {"f11", SDLK_F11}}};
  for (const auto& [n, k] : keys) {
    if (name == n) return k;
  }
  return SDLK_UNKNOWN;
}

Uint8 SdlPadButton(const std::string& name) {
  static const std::array<std::pair<const char*, SDL_GameControllerButton>, 7> buttons{
      {{"a", SDL_CONTROLLER_BUTTON_A},
       {"b", SDL_CONTROLLER_BUTTON_B},
       {"start", SDL_CONTROLLER_BUTTON_START},
       {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
       {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
       {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
       {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}}};
  for (const auto& [n, b] : buttons) {
    if (name == n) return static_cast<Uint8>(b);
  }
  return static_cast<Uint8>(SDL_CONTROLLER_BUTTON_INVALID);
}

class Runner {
 public:
  Runner(const ScriptRunOptions& o, GameScene& scene, HeadlessBackend& backend)
      : o_(o), scene_(scene), backend_(backend) {
    keys_.SetLetterbox(Letterbox{0, 0, o.width, o.height, 1.0f, 1.0f});
    keys_.SetWindowSize(o.width, o.height);
    // Keys and the gamepad's A press where `zorvane play` presses: the touch area when a
    // finger could press it.
    keys_.SetPressPoint(PlayAreaPressPoint);
    SeeSounds();
    // A capture for sharing draws the frame offscreen, as the window would show it; the picture
    // goes into the sprite cache under its name, where the board's share image finds it.
    ScreenCapture::Get().SetGrabber([this]() -> TextureRef { return CaptureFrame(); });
    // Shares land in the run's own save folder, never in the player's pictures folder.
    ShareService::Get().SetSharer(FolderSharer([dir = o.saveDir / "Pictures"] { return dir; }));
  }
  ~Runner() {
    ScreenCapture::Get().SetGrabber({});
    ShareService::Get().SetSharer({});
  }

  // Runs one command; false with error() set when it failed.
  bool Run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
      case Kind::Wait:
        Frames(c.frames);
        return true;
      case Kind::Press:
        return Tap(PlayArea(), kPlayArea);
      case Kind::Key:
        return Key(c.name);
      case Kind::Pad:
        return Pad(c.name);
      case Kind::Click:
        return Tap(Find(c.name), c.name);
      case Kind::Drag:
        return Drag(c);
      case Kind::Bot:
        botOn_ = c.on;
        return true;
      case Kind::Video:
        Video(c.video);
        return true;
      case Kind::Shot:
        return Shot(c.name);
      case Kind::Controls:
        o_.print(Controls().dump());
        return true;
      case Kind::State:
        o_.print(State().dump());
        return true;
    }
    return true;
  }

  const std::string& error() const { return error_; }
  const std::vector<std::filesystem::path>& shots() const { return shots_; }
  const HudCover& hudCover() const { return cover_; }

 private:
  void Frame() {
    // A game that quit runs no more frames: the rest of a command's frames are not played.
    if (Application::Get().quitRequested()) return;
    if (botOn_) bot_.Think();
    backend_.RunFrame();
    SeeSounds();
    if (o_.measureHudCover) MeasureHudCover();
  }
  void Frames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) Frame();
  }

  // The effects started since the last look, from the sound manager's counts.
  void SeeSounds() {
    const SoundManager* sound = scene_.sound;
    if (!sound) return;
    const std::int32_t last = sound->lastSfx();
    int lastNew = 0;
    for (int v = 0; v < kSfxTypeCount; ++v) {
      const std::int32_t now = sound->playCount(static_cast<SfxType>(v));
      int fresh = now - sfxCounts_[static_cast<std::size_t>(v)];
      sfxCounts_[static_cast<std::size_t>(v)] = now;
      // The frame's last effect goes last: hold one of its plays back.
      if (v == last && fresh > 0) {
        lastNew = 1;
        fresh -= 1;
      }
      for (int i = 0; i < fresh; ++i) sfx_.push_back(SfxTypeName(static_cast<SfxType>(v)));
    }
    if (lastNew) sfx_.push_back(SfxTypeName(static_cast<SfxType>(last)));
  }

  GameObject* PlayArea() const {
    const UIManager* hud = scene_.hud;
    Button* touch = hud ? hud->playTouchButton.get() : nullptr;
    return touch ? touch->gameObject() : nullptr;
  }

  // A "Singleton.field" name from the screens' lists, else a scene path.
  GameObject* Find(const std::string& name) {
    if (name.find('.') == std::string::npos) return UI::Find(name);
    for (const NamedElement& e : ScreenElements()) {
      if (e.name == name) return e.object;
    }
    return nullptr;
  }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // The element a press may go to, or an error.
  bool Pressable(GameObject* element, const std::string& name) {
    if (!element) return Fail("unknown control '" + name + "' (not in the scene now)");
    if (!element->activeInHierarchy()) return Fail("'" + name + "' is not shown (inactive)");
    if (!IsShown(*element))
      return Fail("'" + name +
                  "' is not shown (off the screen: its panel is closed or still moving)");
    const Reach reach = ReachOf(*element);
    if (!reach.interactable) return Fail("'" + name + "' " + reach.why);
    return true;
  }

  bool Tap(GameObject* element, const std::string& name) {
    if (!Pressable(element, name)) return false;
    UI::Click(*element);
    Frames(2);
    return true;
  }

  bool Drag(const ScriptCommand& c) {
    GameObject* element = Find(c.name);
    if (!Pressable(element, c.name)) return false;
    // Script pixels are y down, the engine's y up.
    UI::Drag(*element, glm::vec2(c.dx, -c.dy), static_cast<int>(c.frames));
    Frames(c.frames + 2);
    return true;
  }

  // Down at the next frame, up at the one after, as the window would hand them over.
  void Translated(const SDL_Event& down, const SDL_Event& up) {
    const long next = Time::frameCount() + 1;
    for (const InputEvent& e : keys_.Translate(down).events) backend_.Schedule(next, e);
    for (const InputEvent& e : keys_.Translate(up).events) backend_.Schedule(next + 1, e);
    Frames(2);
  }

  bool Key(const std::string& name) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = SdlKey(name);
    if (name.rfind("shift+", 0) == 0) down.key.keysym.mod = KMOD_LSHIFT;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    Translated(down, up);
    return true;
  }

  bool Pad(const std::string& name) {
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.state = SDL_PRESSED;
    down.cbutton.button = SdlPadButton(name);
    SDL_Event up = down;
    up.type = SDL_CONTROLLERBUTTONUP;
    up.cbutton.state = SDL_RELEASED;
    Translated(down, up);
    return true;
  }

  static void Video(ScriptCommand::Video v) {
    RewardedVideoService& ads = RewardedVideoService::Get();
    ads.SetReady(v != ScriptCommand::Video::Unready);
    ads.SetOutcome(v == ScriptCommand::Video::Skip ? RewardedVideoService::Outcome::Skip
                                                   : RewardedVideoService::Outcome::Complete);
  }

  TextureRef CaptureFrame() {
    auto picture = std::make_shared<Texture>();
    picture->name = "screenshot";
    picture->width = o_.width;
    picture->height = o_.height;
    if (!renderer_) renderer_ = std::make_unique<OffscreenRenderer>(o_.width, o_.height);
    if (renderer_->ok()) {
      picture->pixels = renderer_->DrawFrame().pixels;
      SpriteCache::Current().Insert(picture->name, picture);
    }
    return picture;
  }

  bool Shot(const std::string& name) {
    if (o_.onShot) {
      o_.onShot(name);
      return true;
    }
    // Without a folder for pictures (a test running a scenario that also makes shots) nothing
    // is drawn or written: never a picture beside the caller. The command line refuses such a
    // script before it runs.
    if (o_.shotsDir.empty()) return true;
    if (!renderer_) renderer_ = std::make_unique<OffscreenRenderer>(o_.width, o_.height);
    if (!renderer_->ok()) return Fail("cannot draw: " + renderer_->error());
    std::error_code ec;
    std::filesystem::create_directories(o_.shotsDir, ec);
    const std::filesystem::path file = o_.shotsDir / (name + ".png");
    std::string why;
    if (!WritePng(renderer_->DrawFrame(), file, &why))
      return Fail("cannot write " + file.string() + ": " + why);
    shots_.push_back(file);
    return true;
  }

  Json Controls() {
    Json list = Json::array();
    const std::vector<NamedElement> all = ScreenElements();
    for (const NamedElement& e : all) {
      // An object behind several fields is listed once, by its field typed as a control.
      if (!e.object || ScreenElementName(all, e.object) != e.name) continue;
      if (!e.object->GetComponent<Selectable>() || !IsShown(*e.object)) continue;
      list.push_back({{"name", e.name},
                      {"rect", TopLeftRect(ScreenRectOf(*e.object))},
                      {"interactable", ReachOf(*e.object).interactable}});
    }
    return Json{{"controls", list}};
  }

  // The shown HUD elements' screen rects (origin lower left), by name.
  std::vector<std::pair<std::string, Rect>> HudRects() {
    std::vector<std::pair<std::string, Rect>> rects;
    const std::string hudPrefix = std::string(UIManager::kTypeName) + ".";
    for (const NamedElement& e : ScreenElements()) {
      if (!e.object || e.name.compare(0, hudPrefix.size(), hudPrefix) != 0) continue;
      if (DrawsItself(*e.object)) rects.emplace_back(e.name, ScreenRectOf(*e.object));
    }
    return rects;
  }

  // The ship's screen point (origin lower left) while it is shown.
  std::optional<glm::vec2> ShipPoint() const {
    const PlayerManager* player = scene_.player;
    const Camera* camera = Camera::main();
    if (!player || !camera || !player->gameObject()->activeInHierarchy()) return std::nullopt;
    return glm::vec2(camera->WorldToScreenPoint(player->transform().position()));
  }

  void MeasureHudCover() {
    const std::optional<glm::vec2> ship = ShipPoint();
    if (!ship) return;
    const bool play = Utility::gameStage == GameStage::Play;
    cover_.shipFrames += 1;
    cover_.playFrames += play ? 1 : 0;
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const std::string* first = nullptr;
    bool onlyFullScreen = true;
    const std::vector<std::pair<std::string, Rect>> rects = HudRects();
    for (const auto& [name, r] : rects) {
      if (ship->x < r.min.x || ship->x > r.max.x || ship->y < r.min.y || ship->y > r.max.y)
        continue;
      const bool full = r.min.x <= 0.0f && r.min.y <= 0.0f && r.max.x >= w && r.max.y >= h;
      if (!first || (onlyFullScreen && !full)) first = &name;
      onlyFullScreen = onlyFullScreen && full;
    }
    if (!first) return;
    cover_.coveredFrames += 1;
    cover_.coveredPlayFrames += play ? 1 : 0;
    cover_.fullScreenFrames += onlyFullScreen ? 1 : 0;
    cover_.byElement[*first] += 1;
  }

  Json State() {
    Json j;
    j["t"] = std::round(static_cast<double>(Time::frameCount()) * 1000.0 / 60.0) / 1000.0;
    j["stage"] = GameStageName(Utility::gameStage);
    j["timeScale"] = Time::timeScale();
    j["level"] = scene_.level ? scene_.level->currentLevel : 0;
    std::vector<std::string> open;
    Json texts = Json::object(), hud = Json::object();
    const std::vector<NamedElement> all = ScreenElements();
    for (const NamedElement& e : all) {
      if (!e.object) continue;
      if (e.panel && IsPanelOpen(e.object->transform())) open.push_back(e.name);
      if (const Text* text = e.object->GetComponent<Text>(); text && IsShown(*e.object))
        texts[e.name] = text->text;
    }
    for (const auto& [name, rect] : HudRects()) hud[name] = TopLeftRect(rect);
    std::sort(open.begin(), open.end());
    j["open"] = open;
    j["texts"] = texts;
    const PlayerManager* player = scene_.player;
    j["player"] =
        player && player->playerStatus ? Json::parse(ToJsonText(*player->playerStatus)) : Json();
    j["ship"] = nullptr;
    if (const std::optional<glm::vec2> s = ShipPoint()) {
      j["ship"] = Json::array({Round2(s->x), Round2(static_cast<float>(Screen::height()) - s->y)});
    }
    j["hud"] = hud;
    FocusNavigator& focus = UIEventSystem::Get().focus();
    const std::string focused = ScreenElementName(all, focus.focused());
    j["focus"] = focused.empty() ? Json() : Json(focused);
    j["focusShown"] = focus.ringShown();
    j["sfx"] = sfx_;
    // The stored switches by their stored names, and what the audio and the haptics do now.
    if (const GameDataManager* data = scene_.data) {
      const SettingData& st = data->settingData;
      j["settings"] = {{"soundOn", st.soundOn},
                       {"musicOn", st.musicOn},
                       {"viberationOn", st.viberationOn},
                       {"colorBlindOn", st.colorBlindOn},
                       {"reducedMotionOn", st.reducedMotionOn},
                       {"largeTextOn", st.largeTextOn},
                       {"scanModeOn", st.scanModeOn}};
    }
    const AudioSystem* audio = AudioSystem::Current();
    j["applied"] = {{"sfxMuted", audio && audio->IsMuted(AudioChannel::Sfx)},
                    {"musicMuted", audio && audio->IsMuted(AudioChannel::Music)},
                    {"hapticsEnabled", Haptics::Get().enabled()},
                    {"textScale", scene_.ui.canvas ? scene_.ui.canvas->textScale : 1.0f},
                    {"colorBlindLook", ColorBlindOn()}};
    sfx_.clear();
    return j;
  }

  // Read without making one: a state report changes nothing in the scene.
  static bool ColorBlindOn() {
    const Scene* scene = Scene::Current();
    const ColorBlindLook* look = scene ? scene->FindObjectOfType<ColorBlindLook>() : nullptr;
    return look && look->on();
  }

  const ScriptRunOptions& o_;
  GameScene& scene_;
  HeadlessBackend& backend_;
  InputTranslator keys_;
  Bot bot_;
  bool botOn_ = false;
  std::array<std::int32_t, kSfxTypeCount> sfxCounts_{};
  std::vector<std::string> sfx_;
  std::unique_ptr<OffscreenRenderer> renderer_;
  std::vector<std::filesystem::path> shots_;
  HudCover cover_;
  std::string error_;
};

// Applies `code` as the command line's language; false with `*error` when the table has none.
bool ChooseLanguage(const std::string& code, std::string* error) {
  Localization& l = Localization::Get();
  // The environment's locale would make a script's texts differ from machine to machine.
  l.SetEnvironmentLanguages({});
  if (code.empty()) return true;
  const auto available = l.AvailableLanguages();
  const std::string wanted = LanguageOfLocale(code);
  if (wanted.empty() || std::find(available.begin(), available.end(), wanted) == available.end()) {
    std::string list;
    for (const auto& a : available) list += (list.empty() ? "" : ", ") + a;
    *error = "unknown language '" + code + "' (available: " + list + ")";
    return false;
  }
  l.SetCommandLineLanguage(wanted);
  return true;
}

}  // namespace

ScriptRunResult RunScript(const std::vector<ScriptCommand>& commands, const ScriptRunOptions& o) {
  ScriptRunResult result;
  Engine engine;
  StorageService::Get().SetFolder(o.saveDir);
  if (!ChooseLanguage(o.language, &result.error)) {
    result.exitCode = 2;
    return result;
  }
  Random::InitState(o.seed);
  Clock::Get().SetFixedDay(o.day);
  // The feedback mail names this machine, as the game would; links are only recorded.
  DeviceInfo::Get().SetNames(ReadDeviceNames());
  Screen::SetSize(o.width, o.height);  // the camera and canvases lay out for the screen
  GameScene scene = BuildGameScene(engine);
  HeadlessBackend backend(engine, kFrameSeconds);
  // Every video completes until the script says otherwise.
  RewardedVideoService::Get().SetReady(true);
  RewardedVideoService::Get().SetOutcome(RewardedVideoService::Outcome::Complete);
  backend.RunFrame();  // creation and first starts: the saved records are in

  Runner runner(o, scene, backend);
  for (const ScriptCommand& c : commands) {
    if (!runner.Run(c)) {
      result.exitCode = 1;
      result.errorLine = c.line;
      result.error = runner.error();
      break;
    }
    result.commands += 1;
    if (Application::Get().quitRequested()) {
      result.quit = true;
      result.quitLine = c.line;
      break;
    }
  }
  result.frames = Time::frameCount();
  result.shots = runner.shots();
  result.hudCover = runner.hudCover();
  result.stage = GameStageName(Utility::gameStage);
  result.level = scene.level ? scene.level->currentLevel : 0;
  return result;
}

}  // namespace zv
