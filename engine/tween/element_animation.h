// ElementAnimation: a scene-configured animation on a UI element (a panel sliding in, a caption
// fading, a counter pulsing, a flash), played by game code with PlayForward, PlayBackwards,
// Restart and Rewind.
//
// The configuration is plain component fields, so copies made from templates carry it. The
// animation's tween is made on the first control call and then kept for the component's
// lifetime: it is never dropped when it finishes, so it can be played again. It stops with the
// component (or its object). Copies never share the original's tween.
//
// Kinds (local values of the element's own transform):
//   Move  - local position from `from` (off-screen, for a panel) to `to` (the origin by default);
//   Fade  - the alpha of the element's CanvasGroup (one is added if missing) from `from.x` to
//           `to.x`;
//   Scale - local scale from `from` to `to` (a highlight: forward highlights, backwards rests);
//   Pulse - local scale from `from` to `to` and back within one cycle of `duration`;
//   Flash - CanvasGroup alpha from `from.x` to `to.x` and back within one cycle (1 -> 0 -> 1).
//
// Controls: PlayForward runs toward the end and runs `onComplete` on arriving there;
// PlayBackwards runs from wherever it stands toward the start and runs nothing on arriving;
// Restart goes to the start and plays forward (the delay counts again); Rewind goes to the
// start and pauses. Playing forward at the end, or backwards at the start, does nothing.
//
// Element animations run on real time by default (`realTime`), so panels move while the game
// is frozen at time scale 0.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace zv {

enum class ElementAnimationKind : uint8_t { Move, Fade, Scale, Pulse, Flash };

class ElementAnimation : public Component {
  ZV_COMPONENT(ElementAnimation)
 public:
  ElementAnimation() = default;
  // Copies the configuration; the copy starts with no tween of its own.
  ElementAnimation(const ElementAnimation& other);

  // ---- configuration (scene data) ----
  ElementAnimationKind kind = ElementAnimationKind::Move;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float duration = 0.3f;  // seconds of one cycle
  Ease ease = Ease::OutQuad;
  float delay = 0.0f;                     // seconds before playing forward from the start
  int loops = 1;                          // cycles; -1 forever
  LoopType loopType = LoopType::Restart;  // Pulse and Flash always go there and back
  bool realTime = true;
  // Runs each time forward play reaches the end (e.g. a board's refresh once it has come in).
  std::function<void()> onComplete;

  // ---- controls ----
  void PlayForward();
  void PlayBackwards();
  void Restart();
  void Rewind();

  bool IsPlaying() const { return tween_.IsPlaying(); }
  // Seconds played from the start (0 before the first control call).
  double Elapsed() const { return tween_.Elapsed(); }

  // Helpers for scene code: add a configured animation to `element`.
  static ElementAnimation* AddMove(GameObject& element, const glm::vec3& offScreen, float duration,
                                   Ease ease = Ease::OutQuad);
  static ElementAnimation* AddFade(GameObject& element, float fromAlpha, float toAlpha,
                                   float duration);
  static ElementAnimation* AddPulse(GameObject& element, const glm::vec3& restScale,
                                    const glm::vec3& peakScale, float duration, int loops = 1);
  static ElementAnimation* AddFlash(GameObject& element, float duration);

 private:
  // Makes the tween if there is none yet (or it stopped).
  void EnsureTween();

  Tween tween_;
};

// A panel counts as open exactly when its local position is the origin (squared distance
// below 1e-10).
bool IsOpen(const Transform& panel);

}  // namespace zv
