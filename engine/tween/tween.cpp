// The handles and factories of tween.h: thin calls into the current engine's TweenSystem.
#include "engine/tween/tween.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace zv {

using namespace tween_detail;

namespace {

// Looks the system up without creating it. Settings, queries and controls go through here, so a
// handle used with no engine running does nothing.
TweenSystem* ExistingSystem() {
  Engine* e = Engine::Current();
  return e ? e->FindExtension<TweenSystem>() : nullptr;
}

// Null covers every way a tween can be absent: no engine, no system, or an id that no longer
// matches a record. Callers treat them all alike.
Record* Lookup(TweenId id) {
  TweenSystem* s = ExistingSystem();
  return s ? s->Find(id) : nullptr;
}

// For the factories, which may be the first to need the system. Null means there is no engine, and
// the factory then returns an empty handle.
TweenSystem* SystemToCreate() {
  Engine* e = Engine::Current();
  if (!e) {
    Log::Error("tween: no engine is running; the tween was not created");
    return nullptr;
  }
  return &e->Extension<TweenSystem>();
}

// Zero is accepted silently. A negative, infinite or NaN duration is logged and becomes 0, and the
// tween is still created.
float ValidDuration(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::Warning("tween: a duration that is negative or not a number is taken as 0");
  return 0.0f;
}

// Timing settings only shape a tween that has neither started nor joined a sequence.
Record* Shapeable(TweenId id, const char* what) {
  // A missing tween gives null without a warning. Joined tweens are refused because AddItem has
  // already worked their delay and loops into the sequence's length, so a later change would put
  // the timeline out of step.
  Record* r = Lookup(id);
  if (r && (r->flags & (kStarted | kInSequence))) {
    Log::Warning(std::string("tween: ") + what +
                 " ignored: the tween has already started or belongs to a sequence");
    return nullptr;
  }
  return r;
}

// Common body of the transform factories. axes is a bit mask: 1 for x, 2 for y, and 7 for all
// three. The current transform value is not read here.
Tween TransformTween(Kind kind, Transform& target, const glm::vec3& end, float duration,
                     uint8_t axes = 7) {
  TweenSystem* s = SystemToCreate();
  if (!s) return Tween();
  const TweenId id = s->Create(kind);
  Record& r = *s->Find(id);
  r.target = target.gameObject();
  // Records that there was a target, because an empty reference alone cannot tell a destroyed
  // object from a tween that never had one. GotoItem relies on this to drop dead items.
  r.flags |= kHasTarget;
  r.end = end;
  r.axes = axes;
  r.duration = ValidDuration(duration);
  return Tween(id);
}

}  // namespace

// ---- settings ------------------------------------------------------------------------------

namespace tween_detail {

// Allowed while running, though progress then jumps: halfway through, Linear stands at 0.5 and
// OutQuad at 0.75. Out-of-range values are stored as Linear, so a sequence also takes its
// exact-time path for them.
void SetEase(TweenId id, Ease ease) {
  if (Record* r = Lookup(id)) r->ease = ease < Ease::Count ? ease : Ease::Linear;
}

void SetDelay(TweenId id, float seconds) {
  if (Record* r = Shapeable(id, "SetDelay")) {
    const float d = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    r->delay = d;
    // The remaining delay is reset along with the setting; Shapeable has made sure the tween has
    // not started.
    r->delayLeft = d;
  }
}

void SetLoops(TweenId id, int count, LoopType type) {
  if (Record* r = Shapeable(id, "SetLoops")) {
    // Any negative count becomes -1, meaning forever, and 0 becomes 1, so later code never sees a
    // count of 0.
    r->loops = count < 0 ? -1 : std::max(1, count);
    r->loopType = type;
  }
}

namespace {
void SetFlag(Record& r, uint32_t flag, bool on) {
  if (on) {
    r.flags |= flag;
  } else {
    r.flags &= ~flag;
  }
}
}  // namespace

void SetRelative(TweenId id, bool relative) {
  if (Record* r = Shapeable(id, "SetRelative")) {
    SetFlag(*r, kRelative, relative);
  }
}

// Does not survive joining a sequence: AddItem clears the flag and takes the number as seconds.
void SetSpeedBased(TweenId id, bool speedBased) {
  if (Record* r = Shapeable(id, "SetSpeedBased")) {
    SetFlag(*r, kSpeedBased, speedBased);
  }
}

void SetTimeScale(TweenId id, float scale) {
  // Clamped at 0, so a negative scale cannot reverse a tween; PlayBackwards does that.
  if (Record* r = Lookup(id)) r->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
}

void SetRealTime(TweenId id, bool realTime) {
  if (Record* r = Lookup(id)) {
    SetFlag(*r, kRealTime, realTime);
  }
}

void SetLink(TweenId id, const Object* object) {
  if (Record* r = Lookup(id)) {
    // The record's reference takes a non-const pointer; the object is not changed here.
    r->link = const_cast<Object*>(object);
    // Kept apart from the reference so that a destroyed link differs from no link. Passing null
    // removes the link.
    SetFlag(*r, kHasLink, object != nullptr);
  }
}

void SetAutoKill(TweenId id, bool autoKill) {
  if (Record* r = Lookup(id)) {
    // Stored inverted, so a record without the flag is killed when done.
    SetFlag(*r, kKeepWhenDone, !autoKill);
  }
}

// Each action has one slot, so setting it again replaces the earlier function, and an empty
// function clears it.
void SetAction(TweenId id, Action which, std::function<void()> fn) {
  Record* r = Lookup(id);
  if (!r) return;
  if (r->flags & kInAction) {
    // Replacing a std::function while it runs would destroy the running code's captures.
    Log::Warning("tween: an action cannot be replaced from inside one of the same tween's actions");
    return;
  }
  // The record was found above, so the system exists and needs no null test.
  Actions& a = ExistingSystem()->ActionsOf(id);
  std::function<void()>* slot = nullptr;
  uint8_t bit = 0;
  switch (which) {
    case Action::Start:
      slot = &a.onStart;
      bit = kActStart;
      break;
    case Action::Update:
      slot = &a.onUpdate;
      bit = kActUpdate;
      break;
    case Action::StepComplete:
      slot = &a.onStepComplete;
      bit = kActStep;
      break;
    case Action::Complete:
      slot = &a.onComplete;
      bit = kActComplete;
      break;
  }
  *slot = std::move(fn);
  if (*slot) {
    r->actions |= bit;
  } else {
    // The complement is computed as an int, so the cast brings it back to the width of the mask.
    r->actions &= static_cast<uint8_t>(~bit);
  }
}

}  // namespace tween_detail

// ---- queries and controls ------------------------------------------------------------------

bool TweenHandle::IsActive() const {
  return Lookup(id_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
  const Record* r = Lookup(id_);
  // Tests the pause flag alone, so a tween still waiting out its delay counts as playing. So does
  // an item in a sequence, whose pause flag AddItem clears.
  return r && !(r->flags & kPaused);
}

void TweenHandle::Kill() const {
  if (TweenSystem* s = ExistingSystem()) s->Kill(id_);
}

bool TweenHandle::Complete() const {
  TweenSystem* s = ExistingSystem();
  return s && s->Complete(id_);
}

void TweenHandle::Pause() const {
  if (TweenSystem* s = ExistingSystem()) s->Pause(id_);
}
void TweenHandle::Play() const {
  if (TweenSystem* s = ExistingSystem()) s->Play(id_, false, true);
}
void TweenHandle::PlayForward() const {
  if (TweenSystem* s = ExistingSystem()) s->Play(id_, false, false);
}
void TweenHandle::PlayBackwards() const {
  // The first flag selects the direction: true here, false in PlayForward.
  if (TweenSystem* s = ExistingSystem()) s->Play(id_, true, false);
}
void TweenHandle::Rewind() const {
  if (TweenSystem* s = ExistingSystem()) s->Rewind(id_, false);
}
void TweenHandle::Restart() const {
  // Shares the system's Rewind with the method above; the flag is what makes it play on
  // afterwards.
  if (TweenSystem* s = ExistingSystem()) s->Rewind(id_, true);
}

// 0 can mean either not yet begun or no longer there; IsActive tells the two apart.
double TweenHandle::Elapsed() const {
  const Record* r = Lookup(id_);
  return r ? r->elapsed : 0.0;
}

// The length of one cycle, without delay or loops. AddItem adds those itself when it works out an
// item's span.
float TweenHandle::Duration() const {
  const Record* r = Lookup(id_);
  return r ? static_cast<float>(r->duration) : 0.0f;
}

int64_t TweenHandle::CompletedLoops() const {
  const Record* r = Lookup(id_);
  return r ? r->loopsDone : 0;
}

// ---- factories -----------------------------------------------------------------------------

Tween Tween::Move(Transform& target, const glm::vec3& to, float duration) {
  return TransformTween(Kind::Position, target, to, duration);
}
Tween Tween::MoveX(Transform& target, float to, float duration) {
  // Mask 1 limits the tween to x, so the zeros given for y and z are just fillers.
  return TransformTween(Kind::Position, target, {to, 0.0f, 0.0f}, duration, 1);
}
Tween Tween::MoveY(Transform& target, float to, float duration) {
  return TransformTween(Kind::Position, target, {0.0f, to, 0.0f}, duration, 2);
}
Tween Tween::LocalMove(Transform& target, const glm::vec3& to, float duration) {
  return TransformTween(Kind::LocalPosition, target, to, duration);
}
Tween Tween::LocalMoveX(Transform& target, float to, float duration) {
  return TransformTween(Kind::LocalPosition, target, {to, 0.0f, 0.0f}, duration, 1);
}
Tween Tween::LocalMoveY(Transform& target, float to, float duration) {
  return TransformTween(Kind::LocalPosition, target, {0.0f, to, 0.0f}, duration, 2);
}
Tween Tween::Rotate(Transform& target, const glm::vec3& to, float duration) {
  return TransformTween(Kind::Rotation, target, to, duration);
}
Tween Tween::LocalRotate(Transform& target, const glm::vec3& to, float duration) {
  return TransformTween(Kind::LocalRotation, target, to, duration);
}
Tween Tween::Scale(Transform& target, const glm::vec3& to, float duration) {
  return TransformTween(Kind::Scale, target, to, duration);
}
Tween Tween::Scale(Transform& target, float to, float duration) {
  return TransformTween(Kind::Scale, target, glm::vec3(to), duration);
}
// by is stored in the end field, and SetRelative marks it as an offset. The call is accepted
// because the new tween has not started.
Tween Tween::BlendableMoveBy(Transform& target, const glm::vec3& by, float duration) {
  return TransformTween(Kind::BlendPosition, target, by, duration).SetRelative();
}
Tween Tween::BlendableLocalMoveBy(Transform& target, const glm::vec3& by, float duration) {
  return TransformTween(Kind::BlendLocalPosition, target, by, duration).SetRelative();
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
  TweenSystem* s = SystemToCreate();
  if (!s) return Tween();
  const TweenId id = s->Create(Kind::Value);
  Record& r = *s->Find(id);
  r.endValue = to;
  r.duration = ValidDuration(duration);
  Actions& a = s->ActionsOf(id);
  // Empty functions are not wrapped: the wrapper itself would look filled and throw when called.
  // The casts let float and int tweens share one double-based record kind.
  if (getter) a.getter = [g = std::move(getter)] { return static_cast<double>(g()); };
  if (setter) a.setter = [f = std::move(setter)](double v) { f(static_cast<float>(v)); };
  return Tween(id);
}

Tween Tween::ToInt(std::function<int()> getter, std::function<void(int)> setter, int to,
                   float duration) {
  TweenSystem* s = SystemToCreate();
  if (!s) return Tween();
  const TweenId id = s->Create(Kind::Value);
  Record& r = *s->Find(id);
  r.endValue = to;
  r.duration = ValidDuration(duration);
  r.flags |= kRoundToInt;
  Actions& a = s->ActionsOf(id);
  if (getter) a.getter = [g = std::move(getter)] { return static_cast<double>(g()); };
  if (setter) {
    a.setter = [f = std::move(setter)](double v) {
      // Converting a double outside the int range is undefined, and an overshooting ease can pass
      // the target, for instance OutBack toward INT_MAX. Both limits are exact as doubles.
      constexpr double lo = INT_MIN, hi = INT_MAX;
      f(static_cast<int>(std::clamp(v, lo, hi)));
    };
  }
  return Tween(id);
}

// The wait is the tween's duration, not its delay. fn takes the completion slot, so setting
// OnComplete on the returned tween replaces it.
Tween Tween::DelayedCall(float seconds, std::function<void()> fn) {
  TweenSystem* s = SystemToCreate();
  if (!s) return Tween();
  const TweenId id = s->Create(Kind::Callback);
  s->Find(id)->duration = ValidDuration(seconds);
  return Tween(id).OnComplete(std::move(fn));
}

// Starts out empty. Items have to be added before it begins playing or is nested in another
// sequence, as later additions are refused with a warning.
Sequence Tween::NewSequence() {
  TweenSystem* s = SystemToCreate();
  if (!s) return Sequence();
  return Sequence(s->Create(Kind::Sequence));
}

// ---- sequence building -------------------------------------------------------------------

Sequence Sequence::Append(const TweenHandle& item) {
  if (TweenSystem* s = ExistingSystem()) {
    s->AddItem(id_, TweenSystem::Place::Append, 0.0f, item.id());
  }
  return *this;
}
// Starts together with the most recently added entry. Append 1 s, append 0.5 s, then join 2 s: the
// last two both start at 1 and the length becomes 3.
Sequence Sequence::Join(const TweenHandle& item) {
  if (TweenSystem* s = ExistingSystem()) s->AddItem(id_, TweenSystem::Place::Join, 0.0f, item.id());
  return *this;
}
// A negative or non-finite time counts as 0. The timeline grows if the item runs past its end: 1 s
// inserted at 5 makes the length at least 6.
Sequence Sequence::Insert(float atSeconds, const TweenHandle& item) {
  if (TweenSystem* s = ExistingSystem()) {
    s->AddItem(id_, TweenSystem::Place::Insert, atSeconds, item.id());
  }
  return *this;
}
// Takes no time on the timeline, but becomes the latest entry, so a following Join starts at the
// callback's time.
Sequence Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenSystem* s = ExistingSystem()) {
    s->AddCallback(id_, TweenSystem::Place::Append, 0.0f, std::move(fn));
  }
  return *this;
}
// A time past the end lengthens the timeline to reach it. The callback also runs when play passes
// it backwards.
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (TweenSystem* s = ExistingSystem()) {
    s->AddCallback(id_, TweenSystem::Place::Insert, atSeconds, std::move(fn));
  }
  return *this;
}
// Moves the end but not the latest entry's start, so a following Append waits out the gap while a
// Join does not.
Sequence Sequence::AppendInterval(float seconds) {
  if (TweenSystem* s = ExistingSystem()) s->AddInterval(id_, seconds, false);
  return *this;
}
// Shifts what has been added so far: entries at 0 and 1 move to 0.5 and 1.5 for an interval of
// 0.5. Later insertions use the shifted timeline.
Sequence Sequence::PrependInterval(float seconds) {
  if (TweenSystem* s = ExistingSystem()) s->AddInterval(id_, seconds, true);
  return *this;
}

}  // namespace zv
