#include "game/bot/bot.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/det_math.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/tasks/task_list_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/task_list_ui.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {

// A click is down one frame and up the next; give the game a frame to answer as well.
constexpr int kClickCooldownFrames = 3;
// How far ahead staying on a planet that does not spin is looked at; how much further than a
// turn of a spinning one.
constexpr float kStayHorizon = 1.5f;
constexpr float kStaySoon = 0.5f;
// Below this, staying means losing the ship before a press queued now takes effect.
constexpr float kStayLast = 0.05f;
// Faster than this, a ship in a field is still flying in from its capture (the pull is slower).
constexpr float kSettledSpeed = 3.0f;
// Backwards only in the last part of a turn, and this many times per attempt at a level.
constexpr float kBackFraction = 0.5f;
constexpr int kMaxBackwardsPerAttempt = 3;
// How deep a lesser launch, and the last chance, must still enter their field, as parts of
// the margin asked of a good launch.
constexpr float kLesserDepthPart = 1.0f / 3.0f;
constexpr float kLastDepthPart = 1.0f / 6.0f;
// The frame the press waits for when the game reports none yet.
constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;
// A launch's window is looked at along the orbit in steps this long, up to the horizon: a
// longer window is as good as loose for a person.
constexpr float kWindowStep = 0.05f;
constexpr float kWindowHorizon = 2.0f;

bool PanelOpen(GameObject* control) {
  // Controls sit directly on their panel; a panel counts as open at its local origin. A
  // control on the canvas itself (the resume button after a revive) has no panel to wait for.
  Transform* parent = control ? control->transform().parent() : nullptr;
  if (!parent || parent->gameObject()->GetComponent<Canvas>()) return true;
  return IsPanelOpen(*parent);
}

glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.y};
}

// The turn of the ship's trigger box: its x axis from world +x, radians.
float ShipAngle(PlayerManager& player) {
  BoxCollider* box = player.boxCollider();
  if (!box) return 0.0f;
  const glm::vec3 x = box->ComputeWorldShape().axes[0];
  return dm::Atan2(x.y, x.x);
}

float FrameSeconds() {
  const float dt = Time::deltaTime();
  return dt > 0.0f ? dt : kDefaultFrameSeconds;
}

}  // namespace

Bot::Bot(Options options) : options_(options) {
  if (options_.human) human_.emplace(*options_.human);
}

GameObject* Bot::Element(Ref<GameObject>& cache, std::string_view path) {
  if (!cache) cache = UI::Find(path);
  return cache.get();
}

bool Bot::ClickIfReady(Ref<GameObject>& cache, std::string_view path) {
  GameObject* control = Element(cache, path);
  if (!control || !control->activeInHierarchy()) return false;
  Button* button = control->GetComponent<Button>();
  if (!button || !button->CanRespond() || !PanelOpen(control)) return false;
  if (!UI::IsPressable(*control)) return false;
  UI::Click(*control);
  clicks_ += 1;
  cooldownFrames_ = kClickCooldownFrames;
  return true;
}

bool Bot::PressTouchArea() {
  GameObject* touch = Element(touchArea_, ui_names::kPlayTouchButton);
  if (!touch || !touch->activeInHierarchy() || !UI::IsPressable(*touch)) return false;
  UI::Press(*touch);
  holding_ = true;
  launches_ += 1;
  cooldownFrames_ = kClickCooldownFrames;
  return true;
}

void Bot::Press(float windowSeconds) {
  if (!human_) {
    PressTouchArea();
    return;
  }
  const HumanTouch::Press press = human_->Next(windowSeconds);
  const int frames = static_cast<int>(std::lround(press.delaySeconds / FrameSeconds()));
  if (frames <= 0) {
    PressTouchArea();
    return;
  }
  GameManager* game = GameManager::instance();
  pendingFrames_ = frames;
  pendingLevelStart_ = game ? game->flowCounts().levelStarts : -1;
}

bool Bot::PendingPress() {
  if (pendingFrames_ <= 0) return false;
  // A press meant for an attempt that has ended lands on nothing: drop it.
  GameManager* game = GameManager::instance();
  const std::int64_t starts = game ? game->flowCounts().levelStarts : -1;
  if (starts != pendingLevelStart_ || Utility::gameStage == GameStage::Stop) {
    pendingFrames_ = 0;
    return false;
  }
  if (--pendingFrames_ == 0) PressTouchArea();
  return true;
}

float Bot::WindowSeconds(const BotForecast::Launch& launch, float minDepth, bool onwardsOnly) {
  PlayerManager* player = PlayerManager::instance();
  for (float t = kWindowStep; t <= kWindowHorizon; t += kWindowStep) {
    const BotForecast::Launch later = forecast_.OrbitLaunchAt(launch, player->turnRight, t);
    if (!Good(forecast_.Flight(later, options_.nextSafety), later, minDepth, onwardsOnly)) {
      return t - kWindowStep * 0.5f;  // it closed somewhere in the last step
    }
  }
  return kWindowHorizon;
}

bool Bot::SeeLevel() {
  PlayerManager* player = PlayerManager::instance();
  PlayLevelManager* level = PlayLevelManager::instance();
  GameManager* game = GameManager::instance();
  if (!player || !level || !game || !player->inGravityEffect || !player->currentPlanet) {
    return false;
  }
  const std::int64_t starts = game->flowCounts().levelStarts;
  if (seenCapture_.get() != player->currentPlanet.get() || seenLevelStart_ != starts) {
    // Once per capture: what the level holds changes only by things switching off, which
    // every refresh sees.
    glm::vec2 half(0.15f, 0.225f);
    if (BoxCollider* box = player->boxCollider()) {
      const Collider::WorldShape shape = box->ComputeWorldShape();
      half = glm::vec2(shape.halfExtents.x, shape.halfExtents.y);
    }
    forecast_.Read(*level, half);
    seenCapture_ = player->currentPlanet;
    if (seenLevelStart_ != starts) backwards_ = 0;
    seenLevelStart_ = starts;
    refreshedFrame_ = -1;
  }
  if (refreshedFrame_ != Time::frameCount()) {
    forecast_.Refresh();
    refreshedFrame_ = Time::frameCount();
  }
  return true;
}

BotForecast::Launch Bot::LaunchNow(bool* ok) {
  BotForecast::Launch launch;
  *ok = false;
  PlayerManager* player = PlayerManager::instance();
  if (!SeeLevel()) return launch;
  const Planet* current = PlayerManager::PlanetOf(player->currentPlanet.get());
  // The press takes effect in the next frame's input step, before that frame turns the
  // planet's field: the ship leaves from where it is now, along the tangent it has now.
  const glm::vec3 tangent = player->OrbitTangent();
  if (!current || !(glm::dot(tangent, tangent) > 0.0f) || !std::isfinite(tangent.x) ||
      !std::isfinite(tangent.y) || player->blastOffMutiplier <= 0.0f) {
    return launch;
  }
  launch.from = Flat(player->transform().position());
  launch.direction = Flat(tangent);
  launch.speed = player->blastOffMutiplier;
  launch.startSeconds = 0.0f;
  // Orbiting never burns fuel, and the capture's refill runs on after the launch. The fuel
  // runs out by frames and a capture is seen by fixed steps: the margin covers both.
  launch.fuel = player->fuelTime - options_.fuelMargin;
  launch.fuelFull = player->fuelTime - options_.fuelMargin;
  launch.leaving = current;
  launch.canPortal = player->canPortal;
  launch.rewardZoneActive = player->rewardZoneActive;
  launch.bounceSpeed = player->blastOffMutiplier * PlayerManager::kBounceSpeedFactor;
  launch.guidedSpeed = player->blastOffMutiplier * PlayerManager::kGuidedSpeedFactor;
  launch.shipAngle = ShipAngle(*player);
  *ok = true;
  return launch;
}

BotForecast::Result Bot::ForecastLaunch(std::vector<glm::vec2>* path) {
  bool ok = false;
  const BotForecast::Launch launch = LaunchNow(&ok);
  if (!ok) return {};
  return forecast_.Flight(launch, options_.nextSafety, path);
}

bool Bot::Good(const BotForecast::Result& r, const BotForecast::Launch& launch, float minDepth,
               bool onwardsOnly) {
  if (r.outcome != BotForecast::Outcome::Capture || r.depth < minDepth || r.uncertain) return false;
  if (r.goal) return true;
  const std::int32_t from = launch.leaving ? launch.leaving->_index : -1;
  if (onwardsOnly && r.targetIndex <= from) return false;
  // The power-up planet takes over from here: the ship sinks into its core and boosts.
  if (r.target && r.target->isPowerUp) return true;
  return forecast_.FirstWindow(r, launch, options_.windowHorizon, options_.fieldMargin,
                               options_.nextSafety) >= 0.0f;
}

bool Bot::LaunchLooksGood() {
  bool ok = false;
  const BotForecast::Launch launch = LaunchNow(&ok);
  return ok &&
         Good(forecast_.Flight(launch, options_.nextSafety), launch, options_.fieldMargin, true);
}

void Bot::Orbit() {
  // Just caught: the flight carries the ship one more step in before the pull holds it, so a
  // launch now would leave from somewhere else than it seems. Wait for it to settle.
  PlayerManager* player = PlayerManager::instance();
  if (glm::length(player->velocity()) > kSettledSpeed) return;
  bool ok = false;
  const BotForecast::Launch launch = LaunchNow(&ok);
  if (!ok) return;
  const BotForecast::Result r = forecast_.Flight(launch, options_.nextSafety);
  // A person's chance of misjudging a launch hangs on its window: measured only when it can.
  const bool windows = human_ && human_->options().misjudgeChance > 0.0f;
  auto launchNow = [&](float minDepth, bool onwardsOnly) {
    Press(windows ? WindowSeconds(launch, minDepth, onwardsOnly) : -1.0f);
  };
  if (Good(r, launch, options_.fieldMargin, true)) {
    launchNow(options_.fieldMargin, true);
    return;
  }
  // Nothing good now: how long can the ship wait here?
  const float turn = launch.leaving->planetData.spinSpeed > 0.0f
                         ? Planet::kSecondsPerTurn / launch.leaving->planetData.spinSpeed
                         : kStayHorizon;
  const float stay = forecast_.SafeOrbitSeconds(launch.leaving, launch.from, launch.shipAngle,
                                                player->turnRight, 0.0f, turn + kStaySoon);
  // This chance will not come round again before the ship is lost here: a shallower entry
  // further on beats staying; so, with the turn running out, does a planet back down the chain
  // from which the ship can go on — but only a few times an attempt, or it could go round for
  // ever.
  const float lesser = options_.fieldMargin * kLesserDepthPart;
  const bool backAllowed = stay < turn * kBackFraction && backwards_ < kMaxBackwardsPerAttempt;
  if (stay < turn && Good(r, launch, lesser, true)) {
    launchNow(lesser, true);
    return;
  }
  if (backAllowed && Good(r, launch, lesser, false)) {
    backwards_ += 1;
    launchNow(lesser, false);
    return;
  }
  if (stay <= kStayLast && r.outcome == BotForecast::Outcome::Capture &&
      r.depth >= options_.fieldMargin * kLastDepthPart) {
    Press(windows ? 0.0f : -1.0f);  // the last chance, any catch at all: no window to speak of
  }
}

void Bot::Watch() {
  // Every frame: moving planets are measured between consecutive frames.
  PlayLevelManager* level = PlayLevelManager::instance();
  GameManager* flow = GameManager::instance();
  if (level && flow) forecast_.Track(*level, FrameSeconds(), flow->flowCounts().levelStarts);
  SeeLevel();
}

void Bot::Think() {
  if (holding_) {
    UI::Release();
    holding_ = false;
  }
  Watch();
  if (PendingPress()) return;  // the thumb is on its way
  if (cooldownFrames_ > 0) {
    cooldownFrames_ -= 1;
    return;
  }
  UIManager* hud = UIManager::instance();
  GameStopUIManager* board = GameStopUIManager::instance();

  if (ClickIfReady(menuPlay_, ui_names::kMainMenuPlay)) return;
  if (TaskListManager* list = TaskListManager::instance(); list && list->IsOpen()) {
    // The rewards pay out whether the list stays open or not.
    ClickIfReady(taskClose_, ui_names::kTaskListClose);
    return;
  }
  if (hud && hud->IsAdsPopUpOpen()) {
    if (options_.revive == Revive::Accept) {
      ClickIfReady(adsWatch_, ui_names::kAdsWatch);
    } else {
      ClickIfReady(adsCancel_, ui_names::kAdsCancel);
    }
    return;
  }
  if (ClickIfReady(resume_, ui_names::kResumeAfterAds)) return;
  if (Utility::gameStage == GameStage::Stop && board && board->IsOpen()) {
    ClickIfReady(boardPlay_, ui_names::kBoardPlay);
    return;
  }
  if (Utility::gameStage != GameStage::Play) return;

  GameDataManager* data = GameDataManager::instance();
  GameManager* game = GameManager::instance();
  PlayerManager* player = PlayerManager::instance();
  if (!data || !game || !player) return;
  if (GameDataManager::TutorialInPlay()) {
    // The hint (and the touch area with it) shows exactly when a press is wanted.
    Press(-1.0f);
    return;
  }
  if (game->levelStart) {
    Press(-1.0f);
    return;
  }
  if (player->boostMode) {
    // The game flies the ship; a press while it still orbits the power-up planet goes on
    // with the boost.
    if (player->inGravityEffect) Press(-1.0f);
    return;
  }
  if (player->inGravityEffect) Orbit();
}

}  // namespace zv
