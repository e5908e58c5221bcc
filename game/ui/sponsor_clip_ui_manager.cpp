#include "game/ui/sponsor_clip_ui_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/localization.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/services/sponsor_clip_world.h"
#include "game/ui/ui_builder.h"

namespace zv {
namespace {

// The clip's level and random stream follow from the level the player is on, so the clip
// shown for a level is the same every time.
std::uint64_t ClipSeed(std::int32_t level) {
  return 0x5A0C11ull + static_cast<std::uint64_t>(static_cast<std::uint32_t>(level)) * 7919u;
}

// Whole pixels of a view, never less than one.
glm::ivec2 ViewPixels(const Rect& r) {
  return glm::max(glm::ivec2(glm::round(r.max - r.min)), glm::ivec2(1));
}

}  // namespace

SponsorClipUIManager::SponsorClipUIManager(const SponsorClipUIManager& other)
    : Singleton(other),
      clipCanvas(other.clipCanvas),
      gameCanvas(other.gameCanvas),
      clipView(other.clipView),
      titleText(other.titleText),
      countdownText(other.countdownText),
      hintText(other.hintText),
      closeButton(other.closeButton),
      closeLabel(other.closeLabel),
      progressFill(other.progressFill),
      data(other.data) {}

SponsorClipUIManager::SponsorClipUIManager() = default;
SponsorClipUIManager::~SponsorClipUIManager() = default;

void SponsorClipUIManager::OnEnable() {
  RewardedVideoService& service = RewardedVideoService::Get();
  if (SponsorClipWorld::Inside()) {
    // The bot of a clip declines every offer; should anything ask, there is no video.
    service.SetAvailable(false);
    return;
  }
  service.SetAvailable(data.videosReady);
  if (data.videosReady) service.SetPlayer(this);
}

void SponsorClipUIManager::OnDisable() {
  Engine* engine = Engine::Current();
  RewardedVideoService* service = engine ? engine->FindExtension<RewardedVideoService>() : nullptr;
  // A clip cut short by the screen going away (the game closing) ends quietly: the game's time
  // and canvas are put back and the service freed, but no outcome is reported, since the
  // managers a reward reaches may be gone already.
  if (showing_) End();
  if (service) {
    if (service->player() == this) service->SetPlayer(nullptr);
    service->Abandon();
    // No screen, no video: none is offered until the screen is back.
    service->SetAvailable(false);
  }
}

void SponsorClipUIManager::Play(RewardedVideoService::Outcome planned) {
  if (showing_) return;
  showing_ = true;
  skipAtFirstStep_ = planned == RewardedVideoService::Outcome::Skip;
  secondsLeft_ = data.seconds;
  unrun_ = 0.0;

  // The clip's screen first: the world lays out for the view between its bands.
  if (Canvas* clip = clipCanvas.get()) {
    clip->gameObject()->SetActive(true);
    clip->Refresh();
  }
  ShowCaptions();
  ShowTexts();

  SponsorClipWorld::Setup setup;
  PlayLevelManager* level = PlayLevelManager::instance();
  PlayerManager* player = PlayerManager::instance();
  if (player && player->playerStatus) setup.record = *player->playerStatus;
  setup.level = level ? level->currentLevel : 1;
  setup.seed = ClipSeed(setup.level);
  setup.language = Localization::Get().CurrentLanguage();
  const glm::ivec2 view = ViewPixels(ViewRect());
  setup.width = view.x;
  setup.height = view.y;
  world_ = std::make_unique<SponsorClipWorld>(setup);

  // The game freezes behind the clip and is covered by it.
  gameTimeScale_ = Time::timeScale();
  Time::SetTimeScale(0.0f);
  if (Canvas* game = gameCanvas.get()) {
    gameCanvasWasEnabled_ = game->enabled();
    game->SetEnabled(false);
  }
  Log::Info("Sponsor clip: playing " + std::to_string(data.seconds) + " s of level " +
            std::to_string(setup.level));
}

void SponsorClipUIManager::Update() {
  if (!showing_) return;
  if (skipAtFirstStep_ || Input::GetKeyUp(KeyCode::Escape)) {
    Finish(RewardedVideoService::Outcome::Skip);
    return;
  }
  const float real = Time::unscaledDeltaTime();
  unrun_ += real;
  const int frames = static_cast<int>(std::floor(unrun_ / SponsorClipWorld::kFrameSeconds + 1e-6));
  if (frames > 0 && world_) {
    unrun_ -= frames * static_cast<double>(SponsorClipWorld::kFrameSeconds);
    FitWorldToView();
    world_->Step(frames);
  }
  secondsLeft_ = std::max(0.0f, secondsLeft_ - real);
  if (secondsLeft_ <= 0.0f) {
    Finish(RewardedVideoService::Outcome::Complete);
    return;
  }
  ShowTexts();
}

Rect SponsorClipUIManager::ViewRect() const {
  const UIRect* view = clipView.get();
  if (!view) {
    return Rect{glm::vec2(0.0f), glm::vec2(static_cast<float>(Screen::width()),
                                           static_cast<float>(Screen::height()))};
  }
  const auto c = view->GetWorldCorners();  // canvas world positions are screen pixels
  const glm::vec2 min(c[0]), max(c[2]);
  // The phone's portrait shape the levels are made for, as large as the view allows and
  // centred in it (letterboxed): the ship, which the camera keeps near the top of a portrait
  // view, is then in the picture on every screen.
  const glm::vec2 room = glm::max(max - min, glm::vec2(0.0f));
  const glm::vec2 shape = ui_builder::kScreen;
  const float scale = std::min(room.x / shape.x, room.y / shape.y);
  const glm::vec2 size = shape * std::max(scale, 0.0f);
  const glm::vec2 at = min + (room - size) * 0.5f;
  return Rect{at, at + size};
}

void SponsorClipUIManager::FitWorldToView() {
  const glm::ivec2 view = ViewPixels(ViewRect());
  world_->SetScreenSize(view.x, view.y);
}

void SponsorClipUIManager::OnClickCloseButton() {
  if (showing_) Finish(RewardedVideoService::Outcome::Skip);
}

void SponsorClipUIManager::End() {
  showing_ = false;
  skipAtFirstStep_ = false;
  world_.reset();
  if (Canvas* clip = clipCanvas.get()) clip->gameObject()->SetActive(false);
  if (Canvas* game = gameCanvas.get()) game->SetEnabled(gameCanvasWasEnabled_);
  Time::SetTimeScale(gameTimeScale_);
}

void SponsorClipUIManager::Finish(RewardedVideoService::Outcome outcome) {
  // The game is back before the report: a revive then freezes it again behind its resume
  // button.
  End();
  Log::Info(outcome == RewardedVideoService::Outcome::Complete ? "Sponsor clip: completed"
                                                               : "Sponsor clip: skipped");
  RewardedVideoService::Get().Report(outcome);
}

void SponsorClipUIManager::ShowCaptions() {
  // Looked up as each clip starts, so a change of language shows on the next clip.
  if (Text* t = titleText.get()) t->text = Localization::Translate("SponsorClip_Title");
  if (Text* t = hintText.get()) t->text = Localization::Translate("SponsorClip_Hint");
  if (Text* t = closeLabel.get()) t->text = Localization::Translate("SponsorClip_Close");
}

void SponsorClipUIManager::ShowTexts() {
  // Whole seconds, rounded up: "Reward in 5" for the first second of a 5 s clip.
  const int whole = static_cast<int>(std::ceil(secondsLeft_ - 1e-4f));
  if (Text* t = countdownText.get())
    t->text = Localization::Translate("SponsorClip_RewardIn") + std::to_string(std::max(0, whole));
  if (Image* fill = progressFill.get()) {
    fill->SetFillAmount(data.seconds > 0.0f ? 1.0f - secondsLeft_ / data.seconds : 1.0f);
  }
}

void SponsorClipUIManager::NamedElements(NamedElementList& out) const {
  out.Add("clipCanvas", clipCanvas);
  out.Add("clipView", clipView);
  out.Add("titleText", titleText);
  out.Add("countdownText", countdownText);
  out.Add("hintText", hintText);
  out.Add("closeButton", closeButton);
  out.Add("closeLabel", closeLabel);
  out.Add("progressFill", progressFill);
}

ClipView ShowingClipView() {
  Engine* engine = Engine::Current();
  RewardedVideoService* service = engine ? engine->FindExtension<RewardedVideoService>() : nullptr;
  auto* screen = service ? dynamic_cast<SponsorClipUIManager*>(service->player()) : nullptr;
  if (!screen || !screen->showing() || !screen->world()) return {};
  return ClipView{screen->world(), screen->ViewRect(), screen->data.barColor};
}

}  // namespace zv
