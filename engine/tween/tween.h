// Tweens, sequences and delayed calls: values that change over time, set up with a fluent
// chain and advanced by the engine's TweenSystem (tween_system.h) in the Tweens phase of each
// frame, after Update.
//
//   Tween::Move(ship, target, 0.5f).SetEase(Ease::Linear).OnComplete([] { ... });
//   Tween::DelayedCall(1.5f, [] { ... });                       // real time by default
//   Sequence s = Tween::NewSequence();
//   s.Append(Tween::Move(ship, a, 0.2f)).Append(Tween::Move(ship, b, 0.2f)).OnComplete(...);
//
// Lifetime. A tween plays on creation and is dropped once complete (its actions are released
// then, with whatever they captured). A tween whose target object has been removed from the
// scene stops silently at its next advance, without its completion action. Tweens ignore
// activation: an inactive object's values keep changing. While its completion action runs, a
// tween being dropped already counts as inactive (its handle can no longer restart it).
//
// Timing. A tween created before the Tweens phase of a frame (in a fixed step, a trigger
// contact or Update) makes its first advance in that same frame. One created (or restarted)
// while the tweens are being advanced, for example in another tween's completion action, or
// later in the frame (LateUpdate), makes its first advance in the next frame. One advance
// moves a tween by the frame's time: scaled frame time by default, real (unscaled) frame time
// after SetUpdate(true); either is multiplied by the tween's own time scale. Delayed calls run
// in real time unless SetUpdate(false) is called, so they fire while the time scale is 0.
//
// Order within one advance of one tween: on the first advance after the start delay the start
// value is read ("to" tweens) and the start action runs; then the value is applied, then the
// per-update action, the step-complete action once per cycle finished in this advance, and
// the completion action, once, at the final value after the last cycle. A tween that loops
// forever never completes.
//
// Handles. Creation returns a small handle (slot index + a serial number that is never reused)
// so settings can be chained. A handle that outlives its tween, or its engine, is safe: every
// call on it does nothing and IsActive() is false. Settings that shape the timing (delay,
// loops, relative, speed-based) apply only before the tween's first advance and before it is
// added to a sequence; later calls are logged and ignored. Eases, time scale, update mode and
// actions can be changed at any time. A handle is a plain value: its copies name the same
// tween, so a component that keeps one should not hand it to its copies. A time scale of 0
// stands a tween still without starting it: an advance by no time does nothing at all.
// Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/ease.h"

namespace zv {

class GameObject;
class Object;
class Transform;
class Sequence;

// Restart jumps back to the start at each new cycle; Yoyo plays every other cycle mirrored in
// time (with the same ease), so two yoyo cycles go out and back and end at the start.
enum class LoopType : uint8_t { Restart, Yoyo };

// The identity of a tween inside the current engine's TweenSystem. Empty when serial == 0.
struct TweenId {
  uint32_t index = 0;
  uint64_t serial = 0;
};

// Queries and controls shared by every kind of handle.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  TweenId id() const { return id_; }
  // True while the tween exists: playing, paused, or kept after finishing (SetAutoKill(false)).
  bool IsActive() const;
  // True while active, not paused and not waiting at an end.
  bool IsPlaying() const;
  // Drops the tween now, without its completion action.
  void Kill() const;
  // Jumps to the final value and runs the remaining step-complete and completion actions
  // (once). Does nothing to a tween that loops forever, or one inside a sequence. Returns
  // whether it completed the tween.
  bool Complete() const;

  // Playback controls (used by element animations; the game itself only creates tweens).
  // Pause/Play stop and resume where the tween stands. PlayForward/PlayBackwards resume in that
  // direction; playing backwards runs toward the start, stops there and runs no completion.
  // Rewind moves to the start (the start delay counts again) and pauses; Restart rewinds and
  // plays forward. None of them works on a tween inside a sequence.
  void Pause() const;
  void Play() const;
  void PlayForward() const;
  void PlayBackwards() const;
  void Rewind() const;
  void Restart() const;

  // Tween seconds played since the start delay ended (over all cycles); 0 when not active.
  double Elapsed() const;
  // Seconds of one cycle; for speed-based tweens known from their first advance on.
  float Duration() const;
  // Cycles finished so far.
  int64_t CompletedLoops() const;

 protected:
  TweenId id_;
};

namespace tween_detail {
// The setters behind TweenSettings; each does nothing for an empty or stale id.
void SetEase(TweenId id, Ease ease);
void SetDelay(TweenId id, float seconds);
void SetLoops(TweenId id, int count, LoopType type);
void SetRelative(TweenId id, bool relative);
void SetSpeedBased(TweenId id, bool speedBased);
void SetTimeScale(TweenId id, float scale);
void SetRealTime(TweenId id, bool realTime);
void SetLink(TweenId id, const Object* object);
void SetAutoKill(TweenId id, bool autoKill);
enum class Action : uint8_t { Start, Update, StepComplete, Complete };
void SetAction(TweenId id, Action which, std::function<void()> fn);
}  // namespace tween_detail

// Fluent settings; every setter returns a copy of the handle so calls chain.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self SetEase(Ease ease) { return tween_detail::SetEase(id_, ease), Me(); }
  // Seconds of waiting before the first cycle (not before later cycles).
  Self SetDelay(float seconds) { return tween_detail::SetDelay(id_, seconds), Me(); }
  // Number of cycles: 0 or 1 plays once, -1 loops forever.
  Self SetLoops(int count, LoopType type = LoopType::Restart) {
    return tween_detail::SetLoops(id_, count, type), Me();
  }
  // The end argument is a change added to the start value read at the first advance.
  Self SetRelative(bool relative = true) { return tween_detail::SetRelative(id_, relative), Me(); }
  // The duration argument is a speed (units per second; degrees per second for rotations);
  // at the first advance the duration becomes the size of the change divided by it.
  Self SetSpeedBased(bool speedBased = true) {
    return tween_detail::SetSpeedBased(id_, speedBased), Me();
  }
  // The tween's own time scale (>= 0), multiplied with the frame time it runs on.
  Self SetTimeScale(float scale) { return tween_detail::SetTimeScale(id_, scale), Me(); }
  // true: run on real frame time, ignoring the engine's time scale; false: scaled time.
  Self SetUpdate(bool realTime) { return tween_detail::SetRealTime(id_, realTime), Me(); }
  // Also stop silently once `object` has been removed (getter/setter tweens and delayed calls
  // have no target of their own; this gives them one).
  Self SetLink(const Object* object) { return tween_detail::SetLink(id_, object), Me(); }
  // false: keep the tween when it finishes (paused at its end) so it can be played again.
  Self SetAutoKill(bool autoKill) { return tween_detail::SetAutoKill(id_, autoKill), Me(); }

  Self OnStart(std::function<void()> fn) { return On(tween_detail::Action::Start, fn); }
  Self OnUpdate(std::function<void()> fn) { return On(tween_detail::Action::Update, fn); }
  Self OnStepComplete(std::function<void()> fn) {
    return On(tween_detail::Action::StepComplete, fn);
  }
  Self OnComplete(std::function<void()> fn) { return On(tween_detail::Action::Complete, fn); }

 private:
  Self Me() { return static_cast<Self&>(*this); }
  Self On(tween_detail::Action which, std::function<void()>& fn) {
    tween_detail::SetAction(id_, which, std::move(fn));
    return Me();
  }
};

// A single tween or delayed call, and the factories that create them in the current engine.
// Factories return an empty handle (and log an error) when no engine exists.
class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings<Tween>::TweenSettings;

  // World position to `to`.
  static Tween Move(Transform& target, const glm::vec3& to, float duration);
  // One axis of the world position; the other axes stay free for other code.
  static Tween MoveX(Transform& target, float to, float duration);
  static Tween MoveY(Transform& target, float to, float duration);
  // Local position (relative to the parent).
  static Tween LocalMove(Transform& target, const glm::vec3& to, float duration);
  static Tween LocalMoveX(Transform& target, float to, float duration);
  static Tween LocalMoveY(Transform& target, float to, float duration);
  // World / local rotation to Euler angles `to` (degrees). Not relative: the shortest way,
  // never more than half a turn. Relative: `to` is added to the start's Euler angles and
  // interpolated as given, so (0, 0, -360) makes one full clockwise turn.
  static Tween Rotate(Transform& target, const glm::vec3& to, float duration);
  static Tween LocalRotate(Transform& target, const glm::vec3& to, float duration);
  // Local scale to `to`; relative adds `to` to the start scale.
  static Tween Scale(Transform& target, const glm::vec3& to, float duration);
  static Tween Scale(Transform& target, float to, float duration);
  // Blendable moves are always relative: each advance adds only the change since this tween's
  // previous advance, so several running on one target add up.
  static Tween BlendableMoveBy(Transform& target, const glm::vec3& by, float duration);
  static Tween BlendableLocalMoveBy(Transform& target, const glm::vec3& by, float duration);
  // A value read and written through a getter and a setter: start + change x ease(t). The
  // getter runs once, at the first advance. The integer form rounds every value to the
  // nearest integer, ties to even (2.5 -> 2, 3.5 -> 4).
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration);
  static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int to,
                     float duration);
  // Runs `fn` once after `seconds` of real time (SetUpdate(false) for scaled time).
  static Tween DelayedCall(float seconds, std::function<void()> fn);
  // An empty sequence (see Sequence).
  static Sequence NewSequence();
};

// A sequence places tweens, callbacks and intervals on one timeline and plays them as one
// tween, eased linearly by default. Items keep their own eases, delays and finite loops; their
// own time scale, update mode and speed-based setting are not used (the sequence's rule) and a
// forever loop inside a sequence plays once. A nested item whose target has been removed is
// skipped silently while the sequence plays on. The sequence completes after its last item
// and its own loops. Items can be added only before the sequence's first advance; an item
// must not have started or be part of another sequence.
class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings<Sequence>::TweenSettings;

  // At the current end of the sequence.
  Sequence Append(const TweenHandle& item);
  // At the start of the last item (or callback) added.
  Sequence Join(const TweenHandle& item);
  // At `atSeconds` from the sequence's start.
  Sequence Insert(float atSeconds, const TweenHandle& item);
  Sequence AppendCallback(std::function<void()> fn);
  Sequence InsertCallback(float atSeconds, std::function<void()> fn);
  Sequence AppendInterval(float seconds);
  // Moves everything already placed `seconds` later.
  Sequence PrependInterval(float seconds);
};

}  // namespace zv
