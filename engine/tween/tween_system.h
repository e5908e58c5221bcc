// TweenSystem: the engine extension that owns every tween, sequence and delayed call of one
// engine and advances them in FramePhase::Tweens (after Update, before LateUpdate).
//
// Obtain it with `Engine::Current()->Extension<TweenSystem>()`; the handles of tween.h do that
// for you. Each engine (each test) starts with an empty system.
//
// Storage. Tweens live in fixed-size chunks of slots that never move, so a record stays put
// while actions create more tweens; a slot is reused after its tween has been dropped, under
// a new serial number, so stale handles never reach the new tween. Top-level tweens advance
// in creation order. Dropped tweens are released (actions destroyed, slot freed) at the end of
// the advance, never while one of their actions runs. In the steady state an advance
// allocates nothing.
//
// Everything here runs on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace zv {

namespace tween_detail {

enum class Kind : uint8_t {
  Position,  // world position
  LocalPosition,
  Rotation,  // world rotation
  LocalRotation,
  Scale,          // local scale
  BlendPosition,  // relative world move that adds only its own change
  BlendLocalPosition,
  Value,     // getter/setter (float, or integer with rounding)
  Callback,  // delayed call: nothing to apply, the action runs on completion
  Sequence,
};

enum Flag : uint32_t {
  kRelative = 1u << 0,
  kSpeedBased = 1u << 1,
  kRealTime = 1u << 2,
  kStarted = 1u << 3,  // start values read, start action run
  kPaused = 1u << 4,
  kBackwards = 1u << 5,
  kKeepWhenDone = 1u << 6,  // not dropped at its end (element animations)
  kKilled = 1u << 7,        // dropped; released at the end of the advance
  kInSequence = 1u << 8,    // driven by its sequence, not by the advance loop
  kStartGiven = 1u << 9,    // start value set at creation ("from-to" tween)
  kCompleteFired = 1u << 10,
  kRoundToInt = 1u << 11,
  kHasTarget = 1u << 12,
  kHasLink = 1u << 13,
  kBusy = 1u << 14,      // being moved; controls on it are refused
  kInAction = 1u << 15,  // one of its actions is running; its actions cannot be replaced
  kSpinZ = 1u << 16,     // relative rotation about z only (startQ holds the x and y part)
};

enum ActionBit : uint8_t { kActStart = 1, kActUpdate = 2, kActStep = 4, kActComplete = 8 };

// The hot part of a tween, read on every advance.
struct Record {
  uint64_t serial = 0;       // 0: free slot
  uint64_t heldAdvance = 0;  // made or restarted during this advance: skip it
  Kind kind = Kind::Callback;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  uint8_t axes = 7;     // bit 0 x, 1 y, 2 z: position components the tween writes
  uint8_t actions = 0;  // kAct* bits: which actions are set
  uint32_t flags = 0;
  int32_t loops = 1;  // cycles; -1 forever
  int64_t loopsDone = 0;
  double duration = 0.0;  // seconds per cycle (a speed until the start when speed-based)
  float delay = 0.0f;
  float delayLeft = 0.0f;
  float timeScale = 1.0f;
  double elapsed = 0.0;          // tween seconds since the delay ended, over all cycles
  double inverseDuration = 0.0;  // 1 / duration, set at the start
  Ref<GameObject> target;
  Ref<Object> link;
  // Vector tweens: start, end argument (then the end), change; blendable: offset applied so
  // far. Relative rotations keep Euler angles in start/change, shortest-way ones quaternions.
  glm::vec3 start{0.0f}, end{0.0f}, change{0.0f}, applied{0.0f};
  glm::quat startQ{1.0f, 0.0f, 0.0f, 0.0f}, endQ{1.0f, 0.0f, 0.0f, 0.0f};
  double startValue = 0.0, endValue = 0.0, changeValue = 0.0;
};

// A place on a sequence's timeline.
struct SequenceItem {
  double start = 0.0;
  double span = 0.0;        // item delay + duration x loops
  double lastLocal = -1.0;  // item time last applied; < 0: never reached in this cycle
  uint32_t index = 0;       // the item's record (tweens only)
  uint64_t serial = 0;
  bool isCallback = false;
  bool fired = false;  // callbacks: passed in this cycle
  bool dead = false;   // its target was removed: skipped from now on
  std::function<void()> callback;
};

struct SequenceData {
  std::vector<SequenceItem> items;
  double length = 0.0;         // the timeline's end so far
  double lastItemStart = 0.0;  // where Join places the next item
  double time = 0.0;           // timeline time last applied
};

// The cold part: actions and sequence contents.
struct Actions {
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
  std::function<double()> getter;
  std::function<void(double)> setter;
  std::unique_ptr<SequenceData> sequence;
};

}  // namespace tween_detail

class TweenSystem : public EngineExtension {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void OnPhase(FramePhase phase) override;

  // Advances every playing top-level tween once: scaled tweens by `scaledDt`, real-time ones
  // by `realDt` (seconds), each times its own time scale. The engine calls it each frame with
  // the frame's times; tests and benchmarks may call it directly.
  void Advance(float scaledDt, float realDt);

  // Top-level tweens and sequences that have not been dropped (items inside sequences are not
  // counted).
  size_t activeCount() const;

  // ---- used by the handles and factories of tween.h; not meant for game code --------------
  using Record = tween_detail::Record;
  using Actions = tween_detail::Actions;

  // A new top-level record of `kind`, playing, with the defaults of its kind.
  TweenId Create(tween_detail::Kind kind);
  // The record for `id`, or nullptr when it is gone (dropped, released, or never existed).
  Record* Find(TweenId id);
  Actions& ActionsOf(TweenId id) { return ActionsAt(id.index); }

  // Controls behind the handle's Pause/Play/... (see tween.h).
  void Pause(TweenId id);
  void Play(TweenId id, bool backwards, bool keepDirection);
  void Rewind(TweenId id, bool play);
  bool Complete(TweenId id);
  void Kill(TweenId id);

  // Sequence building; return false (after logging why) when the item cannot be placed.
  enum class Place { Append, Join, Insert };
  bool AddItem(TweenId sequence, Place place, float atSeconds, TweenId item);
  bool AddCallback(TweenId sequence, Place place, float atSeconds, std::function<void()> fn);
  bool AddInterval(TweenId sequence, float seconds, bool prepend);

 private:
  static constexpr uint32_t kChunkSize = 256;
  struct Chunk {
    std::array<Record, kChunkSize> records;
    std::array<Actions, kChunkSize> actions;
  };

  Record& At(uint32_t index) { return chunks_[index / kChunkSize]->records[index % kChunkSize]; }
  Actions& ActionsAt(uint32_t index) {
    return chunks_[index / kChunkSize]->actions[index % kChunkSize];
  }
  uint32_t Allocate();
  void Release(uint32_t index);
  void ReleaseDead();
  bool TargetsAlive(const Record& r) const;
  // The record can take a control call (logs why not); a record whose object is gone is
  // dropped here.
  bool Controllable(Record* r, const char* what);
  // One advance of one record by `dt` tween seconds.
  void Step(uint32_t index, float dt, GameObject* go);
  // Moves a record to `elapsed` (clamped to its length), applying its value and running its
  // actions; `topLevel` decides whether reaching an end pauses or drops it.
  // `go` is the record's target, checked alive by the caller (nullptr when it has none).
  void Goto(uint32_t index, double elapsed, bool topLevel, GameObject* go);
  // Reads start values, fixes a speed-based duration, lays out a sequence, runs the start
  // action. Returns false when the tween was killed meanwhile.
  bool Begin(uint32_t index, GameObject* go);
  // Applies the value at cycle `cycle`, cycle time `t` in [0, 1].
  void Apply(uint32_t index, int64_t cycle, float t, GameObject* go);
  // `local` is the time into cycle `toCycle` in seconds, `t` the same as a fraction.
  void ApplySequence(uint32_t index, int64_t fromCycle, int64_t toCycle, float t, double local,
                     bool forward);
  void SweepSequence(uint32_t index, double time);
  void RewindSequence(uint32_t index);
  void GotoItem(tween_detail::SequenceItem& item, double local);
  double SequenceTime(uint32_t index, int64_t cycle, float t, double local);
  // Runs one of the record's actions; what it throws is logged and swallowed.
  void Invoke(uint32_t index, const std::function<void()>& fn, const char* what);

  struct DeadItem {
    uint32_t index;
    uint64_t serial;
  };
  std::vector<std::unique_ptr<Chunk>> chunks_;
  size_t used_ = 0;  // slots handed out so far (free or not)
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;     // top-level records in creation order
  std::vector<DeadItem> deadItems_;  // items of live sequences dropped during the advance
  std::vector<DeadItem> releaseScratch_;
  uint64_t advanceId_ = 0;
  bool advancing_ = false;
  bool needSweep_ = false;  // something was dropped or moved into a sequence
};

}  // namespace zv
