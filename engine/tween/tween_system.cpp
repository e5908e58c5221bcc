#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/det_math.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace zv {

using namespace tween_detail;

namespace {

// Serial numbers are unique for the whole process, so a handle kept from an earlier engine
// (an earlier test) can never match a tween of a later one.
uint64_t g_nextSerial = 0;

double RoundHalfEven(double v) {
  double f = std::floor(v);
  const double d = v - f;
  if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  return f;
}

glm::vec3 Mix(const glm::vec3& start, const glm::vec3& change, float e) {
  return start + change * e;
}

// Writes only the components of `value` selected by `axes` over `current`.
glm::vec3 Masked(glm::vec3 current, const glm::vec3& value, uint8_t axes) {
  for (int i = 0; i < 3; ++i) {
    if (axes & (1u << i)) current[i] = value[i];
  }
  return current;
}

}  // namespace

TweenSystem::~TweenSystem() {
  // Actions die with their chunks; nothing is invoked any more.
  advancing_ = true;
  active_.clear();
  chunks_.clear();
}

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Tweens) Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (uint32_t index : active_) {
    const Record& r = chunks_[index / kChunkSize]->records[index % kChunkSize];
    if (!(r.flags & (kKilled | kInSequence))) ++n;
  }
  return n;
}

uint32_t TweenSystem::Allocate() {
  if (!free_.empty()) {
    const uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  const uint32_t index = static_cast<uint32_t>(used_++);
  if (index / kChunkSize >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
  return index;
}

TweenId TweenSystem::Create(Kind kind) {
  const uint32_t index = Allocate();
  Record& r = At(index);
  r = Record{};
  r.serial = ++g_nextSerial;
  r.kind = kind;
  r.heldAdvance = advancing_ ? advanceId_ : 0;
  if (kind == Kind::Sequence) {
    r.ease = Ease::Linear;
    ActionsAt(index).sequence = std::make_unique<SequenceData>();
  } else if (kind == Kind::Callback) {
    r.ease = Ease::Linear;
    r.flags |= kRealTime;
  }
  active_.push_back(index);
  return {index, r.serial};
}

TweenSystem::Record* TweenSystem::Find(TweenId id) {
  if (id.serial == 0 || id.index >= used_) return nullptr;
  Record& r = At(id.index);
  if (r.serial != id.serial || (r.flags & kKilled)) return nullptr;
  return &r;
}

void TweenSystem::Release(uint32_t index) {
  Record& r = At(index);
  if (r.serial == 0) return;
  // Empty the slot before anything captured is destroyed: those destructors may make new
  // tweens, perhaps in this very slot.
  Actions dying = std::move(ActionsAt(index));
  ActionsAt(index) = Actions{};
  r = Record{};
  free_.push_back(index);
  if (dying.sequence) {
    for (const SequenceItem& item : dying.sequence->items) {
      if (!item.isCallback && At(item.index).serial == item.serial) Release(item.index);
    }
  }
  // `dying` goes here, releasing what the actions captured (state records, shared data).
}

void TweenSystem::ReleaseDead() {
  // Collect first, release after: releasing destroys captured state whose destructors may
  // create or kill tweens.
  releaseScratch_.clear();
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const uint32_t index = active_[i];
    const Record& r = At(index);
    if (r.flags & kKilled) {
      releaseScratch_.push_back({index, r.serial});
    } else if (!(r.flags & kInSequence)) {
      active_[kept++] = index;
    }
  }
  active_.resize(kept);
  for (const DeadItem& d : deadItems_) releaseScratch_.push_back(d);
  deadItems_.clear();
  for (size_t i = 0; i < releaseScratch_.size(); ++i) {
    const DeadItem d = releaseScratch_[i];
    if (At(d.index).serial == d.serial) Release(d.index);
  }
  releaseScratch_.clear();
}

bool TweenSystem::TargetsAlive(const Record& r) const {
  if ((r.flags & kHasTarget) && !r.target.get()) return false;
  if ((r.flags & kHasLink) && !r.link.get()) return false;
  return true;
}

void TweenSystem::Invoke(uint32_t index, const std::function<void()>& fn, const char* what) {
  Record& r = At(index);
  const uint32_t wasInAction = r.flags & kInAction;
  r.flags |= kInAction;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("tween ") + what + " action failed: " + e.what());
  } catch (...) {
    Log::Error(std::string("tween ") + what + " action failed");
  }
  // The record may have been dropped meanwhile, but its slot is only released after the advance.
  r.flags = (r.flags & ~kInAction) | wasInAction;
}

void TweenSystem::Advance(float scaledDt, float realDt) {
  if (advancing_) {
    Log::Warning("tweens: Advance called from inside a tween action; ignored");
    return;
  }
  advancing_ = true;
  ++advanceId_;
  scaledDt = std::isfinite(scaledDt) ? std::max(0.0f, scaledDt) : 0.0f;
  realDt = std::isfinite(realDt) ? std::max(0.0f, realDt) : 0.0f;
  // Tweens made during this advance are appended behind `count` and wait for the next one.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    Record& r = At(index);
    if (r.flags & (kKilled | kInSequence)) continue;
    GameObject* go = r.target.get();
    if ((!go && (r.flags & kHasTarget)) || ((r.flags & kHasLink) && !r.link.get())) {
      // Its object is gone: stop silently, no completion.
      r.flags |= kKilled;
      needSweep_ = true;
      continue;
    }
    if ((r.flags & kPaused) || r.heldAdvance == advanceId_) continue;
    const float dt = ((r.flags & kRealTime) ? realDt : scaledDt) * r.timeScale;
    // A tween standing still (time scale 0) is not touched: no start, no update action.
    if (dt > 0.0f) Step(index, dt, go);
  }
  // Walking the whole list again costs as much as a cheap advance: only when needed.
  if (needSweep_ || !deadItems_.empty()) {
    needSweep_ = false;
    ReleaseDead();
  }
  advancing_ = false;
}

void TweenSystem::Step(uint32_t index, float dt, GameObject* go) {
  Record& r = At(index);
  const bool backwards = r.flags & kBackwards;
  if (!backwards && r.delayLeft > 0.0f) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0.0f) return;
    // The time left over after the delay already counts for the tween.
    dt = -r.delayLeft;
    r.delayLeft = 0.0f;
  }
  Goto(index, backwards ? r.elapsed - dt : r.elapsed + dt, true, go);
}

bool TweenSystem::Begin(uint32_t index, GameObject* go) {
  Record& r = At(index);
  Actions& a = ActionsAt(index);
  Transform* tr = go ? &go->transform() : nullptr;
  const bool relative = r.flags & kRelative;
  const bool given = r.flags & kStartGiven;
  float size = 0.0f;  // the change's size, for speed-based tweens
  switch (r.kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::Scale: {
      if (!tr) break;
      const glm::vec3 current = r.kind == Kind::Position        ? tr->position()
                                : r.kind == Kind::LocalPosition ? tr->localPosition()
                                                                : tr->localScale();
      if (!given) r.start = current;
      glm::vec3 end = relative ? r.start + r.end : r.end;
      end = Masked(r.start, end, r.axes);
      r.end = end;
      r.change = end - r.start;
      size = glm::length(r.change);
      break;
    }
    case Kind::Rotation:
    case Kind::LocalRotation: {
      if (!tr) break;
      const glm::quat current = r.kind == Kind::Rotation ? tr->rotation() : tr->localRotation();
      if (relative) {
        // Euler angles interpolated as given: a change of 360 degrees is a full turn.
        r.start = Transform::EulerFromQuat(current);
        r.change = r.end;
        size = glm::length(r.change);
        if (r.change.x == 0.0f && r.change.y == 0.0f) {
          // A spin about z (z is applied first, q = qy qx qz): keep qy qx and turn qz only.
          r.flags |= kSpinZ;
          r.startQ = Transform::QuatFromEuler({r.start.x, r.start.y, 0.0f});
        }
      } else {
        r.startQ = current;
        r.endQ = Transform::QuatFromEuler(r.end);
        float d = glm::dot(r.startQ, r.endQ);
        if (d < 0.0f) {
          r.endQ = -r.endQ;  // the same orientation, reached the short way
          d = -d;
        }
        size = glm::degrees(2.0f * dm::Acos(std::min(d, 1.0f)));
      }
      break;
    }
    case Kind::BlendPosition:
    case Kind::BlendLocalPosition:
      r.change = r.end;
      r.applied = glm::vec3(0.0f);
      size = glm::length(r.change);
      break;
    case Kind::Value: {
      if (!given && a.getter) {
        try {
          r.startValue = a.getter();
        } catch (const std::exception& e) {
          Log::Error(std::string("tween getter failed: ") + e.what());
        } catch (...) {
          Log::Error("tween getter failed");
        }
      }
      if (relative) r.endValue = r.startValue + r.endValue;
      r.changeValue = r.endValue - r.startValue;
      size = static_cast<float>(std::abs(r.changeValue));
      break;
    }
    case Kind::Callback:
      break;
    case Kind::Sequence: {
      SequenceData& s = *a.sequence;
      std::stable_sort(
          s.items.begin(), s.items.end(),
          [](const SequenceItem& x, const SequenceItem& y) { return x.start < y.start; });
      r.duration = s.length;
      break;
    }
  }
  if ((r.flags & kSpeedBased) && r.kind != Kind::Sequence && r.kind != Kind::Callback) {
    const double speed = r.duration;
    if (speed > 0.0 && std::isfinite(speed)) {
      r.duration = static_cast<double>(size) / speed;
    } else {
      Log::Warning("tween: speed-based tween with a speed that is not positive finishes at once");
      r.duration = 0.0;
    }
  }
  r.inverseDuration = r.duration > 0.0 ? 1.0 / r.duration : 0.0;
  r.flags |= kStarted;
  if (r.actions & kActStart) Invoke(index, a.onStart, "start");
  return !(r.flags & kKilled);
}

void TweenSystem::Apply(uint32_t index, int64_t cycle, float t, GameObject* go) {
  Record& r = At(index);
  if (r.loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0f - t;
  const float e = EaseProgress(r.ease, t);
  switch (r.kind) {
    case Kind::Position: {
      Transform& tr = go->transform();
      const glm::vec3 v = Mix(r.start, r.change, e);
      tr.SetPosition(r.axes == 7 ? v : Masked(tr.position(), v, r.axes));
      break;
    }
    case Kind::LocalPosition: {
      Transform& tr = go->transform();
      const glm::vec3 v = Mix(r.start, r.change, e);
      tr.SetLocalPosition(r.axes == 7 ? v : Masked(tr.localPosition(), v, r.axes));
      break;
    }
    case Kind::Rotation:
    case Kind::LocalRotation: {
      glm::quat q;
      if (r.flags & kSpinZ) {
        const float half = glm::radians(r.start.z + r.change.z * e) * 0.5f;
        q = r.startQ * glm::quat(dm::Cos(half), 0.0f, 0.0f, dm::Sin(half));
      } else if (r.flags & kRelative) {
        q = Transform::QuatFromEuler(Mix(r.start, r.change, e));
      } else if (e == 0.0f) {
        q = r.startQ;
      } else if (e == 1.0f) {
        q = r.endQ;
      } else {
        q = dm::Slerp(r.startQ, r.endQ, e);
      }
      if (r.kind == Kind::Rotation) {
        go->transform().SetRotation(q);
      } else {
        go->transform().SetLocalRotation(q);
      }
      break;
    }
    case Kind::Scale:
      go->transform().SetLocalScale(Mix(r.start, r.change, e));
      break;
    case Kind::BlendPosition:
    case Kind::BlendLocalPosition: {
      // Only this tween's own change since its previous advance, so blendable moves add up.
      const glm::vec3 offset = r.change * e;
      const glm::vec3 delta = offset - r.applied;
      r.applied = offset;
      Transform& tr = go->transform();
      if (r.kind == Kind::BlendPosition) {
        tr.SetPosition(tr.position() + delta);
      } else {
        tr.SetLocalPosition(tr.localPosition() + delta);
      }
      break;
    }
    case Kind::Value: {
      double v = r.startValue + r.changeValue * static_cast<double>(e);
      if (r.flags & kRoundToInt) v = RoundHalfEven(v);
      Actions& a = ActionsAt(index);
      if (!a.setter) break;
      try {
        a.setter(v);
      } catch (const std::exception& ex) {
        Log::Error(std::string("tween setter failed: ") + ex.what());
      } catch (...) {
        Log::Error("tween setter failed");
      }
      break;
    }
    case Kind::Callback:
    case Kind::Sequence:
      break;
  }
}

void TweenSystem::Goto(uint32_t index, double to, bool topLevel, GameObject* go) {
  Record& r = At(index);
  if (!(r.flags & kStarted) && !Begin(index, go)) return;
  const bool forward = to >= r.elapsed;
  const bool forever = r.loops < 0;
  const double cycleLength = r.duration;
  int64_t cycles = 0;  // cycles finished at the new position
  int64_t cycle = 0;   // the cycle whose value is shown
  float t = 0.0f;
  double local = 0.0;  // seconds into the shown cycle (exact, for sequence timelines)
  bool finished = false;
  if (!(cycleLength > 0.0)) {
    // No length: an instant tween shows its end (its start when played backwards). One that
    // loops forever sits at its end and never completes.
    to = 0.0;
    if (forward) {
      t = 1.0f;
      if (!forever) {
        finished = true;
        cycles = r.loops;
        cycle = r.loops - 1;
      } else {
        cycles = r.loopsDone;
      }
    }
  } else {
    to = std::max(to, 0.0);
    const double total = forever ? std::numeric_limits<double>::infinity() : cycleLength * r.loops;
    if (!forever && to >= total) {
      to = total;
      finished = true;
      cycles = r.loops;
      cycle = r.loops - 1;
      t = 1.0f;
      local = cycleLength;
    } else {
      const double cycleStart = static_cast<double>(r.loopsDone) * cycleLength;
      if (to >= cycleStart && to < cycleStart + cycleLength) {
        // Still in the same cycle (nearly always): no division.
        cycles = r.loopsDone;
        local = to - cycleStart;
        t = static_cast<float>(local * r.inverseDuration);
      } else {
        const double q = to / cycleLength;
        const double c = std::floor(q);
        cycles = static_cast<int64_t>(c);
        local = std::clamp(to - c * cycleLength, 0.0, cycleLength);
        t = static_cast<float>(q - c);
      }
      cycle = cycles;
      t = std::clamp(t, 0.0f, 1.0f);
    }
  }

  const int64_t before = r.loopsDone;
  const int64_t shownBefore = forever ? before : std::min<int64_t>(before, r.loops - 1);
  r.elapsed = to;
  r.loopsDone = cycles;
  if (!finished) r.flags &= ~kCompleteFired;
  const bool fireComplete = finished && forward && !(r.flags & kCompleteFired);
  if (fireComplete) r.flags |= kCompleteFired;
  // State first, actions last: an action may restart or rewind this very tween.
  const bool dropAtEnd = topLevel && fireComplete && !(r.flags & kKeepWhenDone);
  if (topLevel && ((finished && forward) || (!forward && to <= 0.0))) r.flags |= kPaused;

  r.flags |= kBusy;
  if (r.kind == Kind::Sequence) {
    ApplySequence(index, shownBefore, cycle, t, local, forward);
  } else {
    Apply(index, cycle, t, go);
  }
  r.flags &= ~kBusy;

  const Actions& a = ActionsAt(index);
  if (r.flags & kKilled) return;
  if (r.actions & kActUpdate) {
    Invoke(index, a.onUpdate, "update");
    if (r.flags & kKilled) return;
  }
  if (forward && (r.actions & kActStep)) {
    for (int64_t k = before; k < cycles; ++k) {
      Invoke(index, a.onStepComplete, "step-complete");
      if (r.flags & kKilled) return;
    }
  }
  if (dropAtEnd) {
    r.flags |= kKilled;  // dropped; released after this advance
    needSweep_ = true;
  }
  if (fireComplete && (r.actions & kActComplete)) Invoke(index, a.onComplete, "completion");
}

// ---- controls -------------------------------------------------------------------------------

namespace {
bool AtEnd(const Record& r) {
  if (!(r.flags & kStarted) || r.loops < 0) return false;
  return !(r.duration > 0.0) || r.elapsed >= r.duration * r.loops;
}
}  // namespace

bool TweenSystem::Controllable(Record* r, const char* what) {
  if (!r) return false;
  if (!TargetsAlive(*r)) {
    // Its object is gone: the tween stops, as it would at its next advance.
    r->flags |= kKilled;
    needSweep_ = true;
    return false;
  }
  if (r->flags & kInSequence) {
    Log::Warning(std::string("tween: ") + what + " ignored on a tween inside a sequence");
    return false;
  }
  if (r->flags & kBusy) {
    Log::Warning(std::string("tween: ") + what + " ignored on a tween that is being applied");
    return false;
  }
  return true;
}

void TweenSystem::Pause(TweenId id) {
  Record* r = Find(id);
  if (Controllable(r, "Pause")) r->flags |= kPaused;
}

void TweenSystem::Play(TweenId id, bool backwards, bool keepDirection) {
  Record* r = Find(id);
  if (!Controllable(r, "Play")) return;
  if (!keepDirection) {
    if (backwards) {
      r->flags |= kBackwards;
    } else {
      r->flags &= ~kBackwards;
    }
  }
  if (r->flags & kBackwards) {
    if (!(r->flags & kStarted) || r->elapsed <= 0.0) {
      // Already at the start (perhaps still waiting out the delay): rest there.
      r->delayLeft = r->delay;
      r->flags |= kPaused;
      return;
    }
  } else if (AtEnd(*r)) {
    r->flags |= kPaused;
    return;
  }
  r->flags &= ~kPaused;
  r->heldAdvance = advancing_ ? advanceId_ : 0;
}

void TweenSystem::Rewind(TweenId id, bool play) {
  Record* r = Find(id);
  if (!Controllable(r, play ? "Restart" : "Rewind")) return;
  const uint32_t index = id.index;
  GameObject* go = r->target.get();
  if (!(r->flags & kStarted) && (r->flags & kStartGiven)) {
    if (!Begin(index, go)) return;
  }
  if (r->flags & kStarted) {
    // Show the start value without running the update actions.
    r->flags |= kBusy;
    if (r->kind == Kind::Sequence) {
      RewindSequence(index);
    } else {
      Apply(index, 0, 0.0f, go);
    }
    r->flags &= ~kBusy;
  }
  r->elapsed = 0.0;
  r->loopsDone = 0;
  r->delayLeft = r->delay;
  r->flags &= ~(kCompleteFired | kBackwards);
  if (play) {
    r->flags &= ~kPaused;
    r->heldAdvance = advancing_ ? advanceId_ : 0;
  } else {
    r->flags |= kPaused;
  }
}

bool TweenSystem::Complete(TweenId id) {
  Record* r = Find(id);
  if (!Controllable(r, "Complete") || r->loops < 0) return false;
  const uint32_t index = id.index;
  GameObject* go = r->target.get();
  if (!(r->flags & kStarted) && !Begin(index, go)) return false;
  if (r->flags & kCompleteFired) return false;
  r->delayLeft = 0.0f;
  r->flags &= ~kBackwards;
  Goto(index, r->duration * std::max(1, r->loops), true, go);
  return true;
}

void TweenSystem::Kill(TweenId id) {
  if (Record* r = Find(id)) {
    r->flags |= kKilled;
    needSweep_ = true;
  }
}

}  // namespace zv
