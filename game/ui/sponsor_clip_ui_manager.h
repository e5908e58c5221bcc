// SponsorClipUIManager: the screen that plays the rewarded video — the sponsor clip. It is the
// video service's player (RewardedVideoService::Player): when a video is shown it builds a
// private world flying a level of the player's galaxy (SponsorClipWorld), covers the game with
// its own canvas, counts down `data.seconds` of real time and reports the video completed; the
// close control (or the back key) ends it early and reports it skipped. The game behind is
// frozen: its canvas is neither drawn nor pressable, and its time scale is 0 until the clip
// ends, when the scale it had is restored before the report, so the reward's own pause (the
// revive's resume button) stands.
//
// Frames: the clip world runs one frame of SponsorClipWorld::kFrameSeconds for each such step
// of real time that has passed, in the game's per-frame step. The platform draws it over the
// game while `world()` is set (ShowingClipWorld); headless it runs the same frames undrawn.
//
// A screen disabled mid-clip (the game closing) ends the clip without any report.
//
// Inside a clip world the screen plays nothing (a clip never shows a clip): there, and when
// the scene data switch videos off, it registers no player and makes videos unavailable.
// Main thread only.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/core/singleton.h"
#include "game/services/ads_manager.h"
#include "game/ui/named_elements.h"
#include "game/ui/sponsor_clip_data.h"

namespace zv {

class SponsorClipWorld;

class SponsorClipUIManager : public Singleton<SponsorClipUIManager>,
                             public RewardedVideoService::Player {
  ZV_COMPONENT(SponsorClipUIManager)

 public:
  SponsorClipUIManager();
  // A copy (from a template) plays nothing: the world is never shared.
  SponsorClipUIManager(const SponsorClipUIManager& other);
  ~SponsorClipUIManager() override;

  // --- scene elements ---
  Ref<Canvas> clipCanvas;  // the clip's own canvas, over the game's; active while it shows
  Ref<Canvas> gameCanvas;  // the game's canvas, disabled while the clip shows
  Ref<UIRect> clipView;    // the space between the two bands: the world is drawn inside it
  Ref<Text> titleText;
  Ref<Text> countdownText;
  Ref<Text> hintText;
  Ref<Button> closeButton;
  Ref<Text> closeLabel;
  Ref<Image> progressFill;  // filled image: the part of the clip watched
  SponsorClipData data;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // RewardedVideoService::Player: starts the clip. A planned skip closes it at its first step.
  void Play(RewardedVideoService::Outcome planned) override;
  // The close control and the back key: the clip ends now, skipped.
  void OnClickCloseButton();

  bool showing() const { return showing_; }
  float secondsLeft() const { return secondsLeft_; }
  // The world shown now; null while no clip shows or when it could not be built.
  SponsorClipWorld* world() const { return world_.get(); }
  // Where the platform draws the world, screen pixels (y up): the 540 x 960 portrait shape,
  // fitted and centred in clipView's rectangle.
  Rect ViewRect() const;

  void NamedElements(NamedElementList& out) const;

 private:
  // Takes the clip away and puts the game back as it was.
  void End();
  // End, then the outcome to the service.
  void Finish(RewardedVideoService::Outcome outcome);
  void ShowCaptions();
  // The world's view size follows the view's (a desktop window can be resized mid-clip).
  void FitWorldToView();
  void ShowTexts();

  std::unique_ptr<SponsorClipWorld> world_;
  bool showing_ = false;
  bool skipAtFirstStep_ = false;
  float secondsLeft_ = 0.0f;
  double unrun_ = 0.0;  // real seconds not yet run in the clip world
  float gameTimeScale_ = 1.0f;
  bool gameCanvasWasEnabled_ = true;
};

// What the current scene's sponsor clip shows now, for the platform's drawer: the world (null
// while no clip shows) and the screen rectangle (pixels, y up) to draw it into. Creates nothing
// (no manager is made for asking).
struct ClipView {
  SponsorClipWorld* world = nullptr;
  Rect screenRect;
  glm::vec4 backdrop{0.0f, 0.0f, 0.0f, 1.0f};  // around the world, behind the bands
};
ClipView ShowingClipView();

}  // namespace zv
