/*
 * Plays a configured from-to animation on a UI element through a single tween built on demand from
 * the component's fields. Each control first calls EnsureTween, which leaves a new tween paused,
 * and then passes the command on to it. While that tween is active, changes to the fields do not
 * reach it, except for onComplete, which is read when it fires. The Add helpers fill in fields and
 * start nothing.
 */
#include "engine/tween/element_animation.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"

namespace zv {

using namespace tween_detail;

// tween_ is left out on purpose, so it is default-constructed. A new configuration field must be
// added to this list or copies will lose it.
ElementAnimation::ElementAnimation(const ElementAnimation& other)
    : Component(other),
      kind(other.kind),
      from(other.from),
      to(other.to),
      duration(other.duration),
      ease(other.ease),
      delay(other.delay),
      loops(other.loops),
      loopType(other.loopType),
      realTime(other.realTime),
      onComplete(other.onComplete) {}

void ElementAnimation::EnsureTween() {
  if (tween_.IsActive()) return;
  if (!gameObject()) return;
  Transform& t = transform();
  const bool thereAndBack =
      kind == ElementAnimationKind::Pulse || kind == ElementAnimationKind::Flash;
  // There-and-back kinds are two mirrored half cycles per configured cycle.
  const float cycle = thereAndBack ? duration / 2.0f : duration;
  Tween tw;
  switch (kind) {
    case ElementAnimationKind::Move:
      tw = Tween::LocalMove(t, to, cycle);
      break;
    case ElementAnimationKind::Scale:
    case ElementAnimationKind::Pulse:
      tw = Tween::Scale(t, to, cycle);
      break;
    case ElementAnimationKind::Fade:
    case ElementAnimationKind::Flash: {
      CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>();
      if (!group) group = gameObject()->AddComponent<CanvasGroup>();
      // The lambdas test this reference on each call, so once the group is gone the getter reads 0
      // and the setter does nothing.
      Ref<CanvasGroup> g(group);
      tw = Tween::To([g] { return g ? g->alpha : 0.0f; },
                     [g](float a) {
                       if (CanvasGroup* c = g.get()) c->alpha = a;
                     },
                     to.x, cycle);
      break;
    }
  }
  Engine* engine = Engine::Current();
  TweenSystem* system = engine ? engine->FindExtension<TweenSystem>() : nullptr;
  // The start values are written straight into the record. Without a record, tween_ keeps its old
  // handle.
  Record* r = system ? system->Find(tw.id()) : nullptr;
  if (!r) return;
  // From-to: the configured start, not whatever the element shows when the tween begins.
  r->flags |= kStartGiven;
  // Stored both as a vector and as a number, so the transform kinds and the alpha kinds share this
  // path; alpha uses x alone.
  r->start = from;
  r->startValue = from.x;
  int cycles = loops < 0 ? -1 : std::max(1, loops);
  LoopType type = loopType;
  if (thereAndBack) {
    // Two half cycles make one configured cycle: duration 0.4 with loops 3 becomes 6 cycles of 0.2
    // s, still 1.2 s in all. The even count also makes a finite run end back at the start value.
    cycles = cycles < 0 ? -1 : cycles * 2;
    type = LoopType::Yoyo;
  }
  Ref<ElementAnimation> self(this);
  // Delay and loops have to be set before the tween starts, as later changes are ignored. Turning
  // auto-kill off keeps the finished tween for replay, and the link ties it to this component.
  tween_ = tw.SetEase(ease)
               .SetDelay(delay)
               .SetLoops(cycles, type)
               .SetUpdate(realTime)
               .SetAutoKill(false)
               .SetLink(this)
               .OnComplete([self] {
                 ElementAnimation* a = self.get();
                 if (!a || !a->onComplete) return;
                 // A copy: the action may reconfigure the component.
                 std::function<void()> fn = a->onComplete;
                 fn();
               });
  // Holds the tween still until the calling control decides on a direction; after Rewind it simply
  // stays paused.
  tween_.Pause();
}

void ElementAnimation::PlayForward() {
  EnsureTween();
  tween_.PlayForward();
}

void ElementAnimation::PlayBackwards() {
  EnsureTween();
  tween_.PlayBackwards();
}

void ElementAnimation::Restart() {
  EnsureTween();
  tween_.Restart();
}

void ElementAnimation::Rewind() {
  EnsureTween();
  tween_.Rewind();
}

// offScreen is a local position. The end is the origin, the same place IsOpen tests for, so a
// panel that has arrived counts as open.
ElementAnimation* ElementAnimation::AddMove(GameObject& element, const glm::vec3& offScreen,
                                            float duration, Ease ease) {
  auto* a = element.AddComponent<ElementAnimation>();
  a->kind = ElementAnimationKind::Move;
  a->from = offScreen;
  a->to = glm::vec3(0.0f);
  a->duration = duration;
  a->ease = ease;
  return a;
}

// Alpha travels in x; y and z are unused. The CanvasGroup is looked up or added at the first
// control call, not here.
ElementAnimation* ElementAnimation::AddFade(GameObject& element, float fromAlpha, float toAlpha,
                                            float duration) {
  auto* a = element.AddComponent<ElementAnimation>();
  a->kind = ElementAnimationKind::Fade;
  a->from = glm::vec3(fromAlpha, 0.0f, 0.0f);
  a->to = glm::vec3(toAlpha, 0.0f, 0.0f);
  a->duration = duration;
  return a;
}

// duration covers the way out and back, and loops counts whole pulses.
ElementAnimation* ElementAnimation::AddPulse(GameObject& element, const glm::vec3& restScale,
                                             const glm::vec3& peakScale, float duration,
                                             int loops) {
  auto* a = element.AddComponent<ElementAnimation>();
  a->kind = ElementAnimationKind::Pulse;
  a->from = restScale;
  a->to = peakScale;
  a->duration = duration;
  a->loops = loops;
  return a;
}

// A duration of 0.5 gives 0.25 s down to alpha 0 and 0.25 s back up to 1.
ElementAnimation* ElementAnimation::AddFlash(GameObject& element, float duration) {
  auto* a = element.AddComponent<ElementAnimation>();
  a->kind = ElementAnimationKind::Flash;
  a->from = glm::vec3(1.0f, 0.0f, 0.0f);
  a->to = glm::vec3(0.0f);
  a->duration = duration;
  return a;
}

bool IsOpen(const Transform& panel) {
  const glm::dvec3 p(panel.localPosition());
  // Compares squared lengths, so the limit is a distance of 1e-5: an offset of 0.001 gives 1e-6
  // and counts as not open.
  return glm::dot(p, p) < 1e-10;
}

}  // namespace zv
