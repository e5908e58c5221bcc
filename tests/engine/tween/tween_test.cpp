/*
 * Covers single tweens from creation to release: loops, delays, time scales, rotation, speed-based
 * durations, integer rounding, lost targets and stale handles. Factories register a tween with the
 * current engine and return a light handle; each engine frame then advances the tween, which reads
 * its start value at its first advance after any delay. Timing settings therefore have to be made
 * before that advance. Most tests use a linear ease and frames of 1/64 s, so the expected values
 * can be worked out by hand. Tables of cases feed the parameterized suites, and the remaining
 * tests cover one rule each.
 */
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "tween_fixture.h"

namespace zv::test {
namespace {

class TweenTest : public TweenFixture {
 protected:
  // A linear float tween of the fixture's `value` from its current value to `to`.
  Tween ValueTween(float to, float duration) {
    // The getter is what makes the tween start from whatever the value is at its first advance.
    // Linear ease replaces the default so that progress equals elapsed time over duration.
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
};

// ---- loops and completion -------------------------------------------------------------------

struct LoopCase {
  const char* name;
  // Number of cycles; -1 repeats without end and 0 plays once, like 1.
  int loops;
  LoopType type;
  double runFor;  // seconds of a tween of `value` from 0 to 10 over 1 s, linear
  float expected;
  // Cycles finished within the run, which is how often the step action must have fired. An
  // unfinished cycle does not count.
  int steps;
  int completes;
};

// For a restart, 2.5 s means two full cycles and half of the third, so the value is 5. For a yoyo,
// the second cycle runs from 10 to 0, so at 1.25 s the value is 10 - 2.5 = 7.5. After 11.25 s of
// the endless yoyo the twelfth cycle is a backward one as well, which gives 7.5 again.
const LoopCase kLoopCases[] = {
    {"OnceEndsAtEnd", 1, LoopType::Restart, 2.0, 10.0f, 1, 1},
    {"ZeroLoopsPlaysOnce", 0, LoopType::Restart, 2.0, 10.0f, 1, 1},
    {"ThreeRestartsEndAtEnd", 3, LoopType::Restart, 3.5, 10.0f, 3, 1},
    {"RestartJumpsBackEachCycle", 3, LoopType::Restart, 2.5, 5.0f, 2, 0},
    {"TwoYoyosEndAtStart", 2, LoopType::Yoyo, 3.0, 0.0f, 2, 1},
    {"ThreeYoyosEndAtEnd", 3, LoopType::Yoyo, 4.0, 10.0f, 3, 1},
    {"YoyoMirrorsSecondCycle", 2, LoopType::Yoyo, 1.25, 7.5f, 1, 0},
    {"ForeverRestartNeverCompletes", -1, LoopType::Restart, 10.5, 5.0f, 10, 0},
    {"ForeverYoyoNeverCompletes", -1, LoopType::Yoyo, 11.25, 7.5f, 11, 0},
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndWhereTheyShouldAndCompleteOnceAfterTheLastCycle) {
  const LoopCase& c = GetParam();
  int steps = 0, completes = 0;
  // The -1 here and in the step count below cannot come from a real run, so a completion that
  // never ran is not mistaken for one at value 0.
  float valueAtComplete = -1.0f;
  int stepsAtComplete = -1;
  ValueTween(10.0f, 1.0f)
      .SetLoops(c.loops, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] {
        ++completes;
        valueAtComplete = value;
        stepsAtComplete = steps;
      });
  Run(c.runFor);
  EXPECT_NEAR(value, c.expected, 1e-4f);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(completes, c.completes);
  if (c.completes == 1) {
    EXPECT_NEAR(valueAtComplete, c.expected, 1e-4f) << "completion runs at the final value";
    EXPECT_EQ(stepsAtComplete, c.steps) << "completion runs after the last cycle";
    EXPECT_EQ(tweens().activeCount(), 0u) << "a completed tween is dropped";
  } else {
    EXPECT_EQ(tweens().activeCount(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLoops, ::testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tween lasts two frames but four are run, so the journal also proves that nothing fires after
// completion. The start action comes before the first value is written, and the step action before
// completion.
TEST_F(TweenTest, ActionsRunInOrderWithinOneAdvance) {
  Tween::To([this] { return value; },
            [this](float v) {
              value = v;
              journal.push_back("apply");
            },
            1.0f, 2 * kFrame)
      .OnStart([this] { journal.push_back("start"); })
      .OnUpdate([this] { journal.push_back("update"); })
      .OnStepComplete([this] { journal.push_back("step"); })
      .OnComplete([this] { journal.push_back("complete"); });
  Run(4 * kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "apply", "update", "apply", "update",
                                               "step", "complete"}));
}

TEST_F(TweenTest, OneLongAdvanceRunsTheStepActionForEveryCycleItFinished) {
  int steps = 0, completes = 0;
  ValueTween(1.0f, 0.05f).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    // Adds 1 only if all three cycles have been reported already; otherwise the 100 spoils the
    // count, so one number checks both the order and the single call.
    completes += steps == 3 ? 1 : 100;
  });
  engine.Frame(0.25f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

// No ease is set here on purpose. At a quarter of the time out-quad gives 0.25 * 1.75 = 0.4375,
// where linear would give 0.25.
TEST_F(TweenTest, DefaultEaseIsOutQuadratic) {
  Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
  Run(0.25);
  EXPECT_NEAR(value, 0.25f * (2.0f - 0.25f), 1e-5f);
}

// ---- delay and start values -----------------------------------------------------------------

TEST_F(TweenTest, ToTweenReadsItsStartAtTheFirstAdvanceAfterTheDelay) {
  GameObject* go = Make("ship");
  Tween::Move(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25);
  EXPECT_TRUE(Near(go->transform().position(), {0, 0, 0})) << "nothing moves during the delay";
  // Moving the ship during the delay shows when the start is read. Half a second into the tween it
  // is halfway from 4 to 10, at 7; a start captured at creation would give 5.
  go->transform().SetPosition({4, 0, 0});
  Run(0.75);  // 0.5 s into the tween, which started from (4, 0, 0)
  EXPECT_TRUE(Near(go->transform().position(), {7, 0, 0}));
}

// The total is 0.5 + 2 * 1.0 = 2.5 s. If the delay were repeated for each cycle, the end would
// come at 3 s.
TEST_F(TweenTest, DelayPrecedesOnlyTheFirstCycle) {
  bool done = false;
  ValueTween(1.0f, 1.0f).SetDelay(0.5f).SetLoops(2).OnComplete([&] { done = true; });
  Run(2.5 - kFrame);
  EXPECT_FALSE(done);
  Run(kFrame);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, RelativeEndIsTheStartPlusTheChange) {
  GameObject* go = Make("icon", {3, 4, 0});
  Tween::Move(go->transform(), {0, 50, 0}, 0.5f).SetRelative();
  Run(0.5);
  EXPECT_TRUE(Near(go->transform().position(), {3, 54, 0}));
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToOtherCode) {
  GameObject* go = Make("icon", {1, 0, 0});
  Tween::MoveY(go->transform(), 5.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  // Stands in for other code that moves x while the tween runs. The tween may write only y, so x
  // has to stay 3 until the end.
  go->transform().SetPosition({3, go->transform().position().y, 0});
  Run(0.5);
  EXPECT_TRUE(Near(go->transform().position(), {3, 5, 0}));
}

// ---- time ------------------------------------------------------------------------------------

TEST_F(TweenTest, RealTimeDelayedCallFiresAtTimeScaleZeroWhileScaledTweenStandsStill) {
  GameObject* go = Make("ship", {1, 2, 0});
  bool realFired = false, scaledFired = false;
  // With scaled time stopped, the plain delayed call still fires because it uses real time by
  // default. SetUpdate(false) puts the other call on scaled time, where the move already is.
  Time::SetTimeScale(0.0f);
  Tween::DelayedCall(0.5f, [&] { realFired = true; });
  Tween::DelayedCall(0.5f, [&] { scaledFired = true; }).SetUpdate(false);
  Tween move = Tween::Move(go->transform(), {10, 0, 0}, 0.25f);
  Run(1.0);
  EXPECT_TRUE(realFired);
  EXPECT_FALSE(scaledFired);
  EXPECT_TRUE(Near(go->transform().position(), {1, 2, 0}));
  EXPECT_EQ(move.Elapsed(), 0.0);
  // Moved while frozen: the tween starts from where the object is when time runs again.
  go->transform().SetPosition({2, 0, 0});
  Time::SetTimeScale(1.0f);
  Run(0.5);
  EXPECT_TRUE(scaledFired);
  EXPECT_TRUE(Near(go->transform().position(), {10, 0, 0}));
}

struct ScaleCase {
  const char* name;
  // Passed to SetUpdate: true counts real time, false counts the engine's scaled time.
  bool realTime;
  float engineScale;
  float tweenScale;
  float expected;  // value of a linear 0 -> 10 over 1 s tween after 0.25 s of real frames
};

const ScaleCase kScaleCases[] = {
    {"ScaledFollowsTheEngine", false, 0.5f, 1.0f, 1.25f},
    {"ScaledMultipliesBothScales", false, 0.5f, 2.0f, 2.5f},
    {"ScaledStopsAtZero", false, 0.0f, 2.0f, 0.0f},
    {"RealTimeIgnoresTheEngine", true, 0.0f, 1.0f, 2.5f},
    {"RealTimeUsesItsOwnScale", true, 0.5f, 2.0f, 5.0f},
};

class TweenTimeScale : public TweenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TweenTimeScale, AdvancesByTheRightTime) {
  const ScaleCase& c = GetParam();
  Time::SetTimeScale(c.engineScale);
  ValueTween(10.0f, 1.0f).SetUpdate(c.realTime).SetTimeScale(c.tweenScale);
  Run(0.25);
  EXPECT_NEAR(value, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenTimeScale, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- rotation --------------------------------------------------------------------------------

TEST_F(TweenTest, RelativeFullTurnWithOwnTimeScaleCarriesAChildRound) {
  // The planet's spinning trigger: -360 degrees per 3 s at a spin speed of 2, forever.
  GameObject* trigger = Make("trigger", {1, 1, 0});
  // Parented to the trigger at a local offset of 2, so its world position shows the rotation: it
  // starts at (3, 1, 0) and circles the trigger at (1, 1, 0).
  GameObject* ship = engine.scene().CreateObject("ship", &trigger->transform());
  ship->transform().SetLocalPosition({2, 0, 0});
  int turns = 0;
  // An absolute turn by 360 degrees would end where it began and need not move at all; SetRelative
  // keeps the full turn. At time scale 2 the 3 s shrink to 1.5 s, so a quarter takes 0.375 s.
  Tween::Rotate(trigger->transform(), {0, 0, -360}, 3.0f)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1)
      .SetTimeScale(2.0f)
      .OnStepComplete([&] { ++turns; });
  const glm::vec3 expected[] = {{1, -1, 0}, {-1, 1, 0}, {1, 3, 0}, {3, 1, 0}};
  for (const glm::vec3& p : expected) {
    Run(0.375);  // a quarter turn, clockwise
    EXPECT_TRUE(Near(ship->transform().position(), p, 1e-3f)) << "after quarter " << turns;
  }
  EXPECT_EQ(turns, 1) << "one full turn in 1.5 s";
}

// A turn to 270 degrees ends in the same pose as one to -90, so the short way passes 315 at the
// halfway point. Tracking the largest angle on each update catches a detour that the two sampled
// poses would miss.
TEST_F(TweenTest, ShortestWayRotationNeverGoesFurtherThanNeeded) {
  GameObject* go = Make("arrow");
  float widest = 0.0f;
  Tween::LocalRotate(go->transform(), {0, 0, 270}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    const float angle = glm::degrees(glm::angle(go->transform().localRotation()));
    widest = std::max(widest, angle);
  });
  Run(0.5);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 315.0f, 1e-2f) << "turns -45, not +135";
  Run(0.5);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 270.0f, 1e-2f);
  EXPECT_LE(widest, 90.0f + 1e-2f);
}

// The counterpart of the shortest-way test: with the same 270 degrees marked as relative, the
// arrow turns the long way and stands at 135 halfway.
TEST_F(TweenTest, RelativeRotationTakesTheWayGiven) {
  GameObject* go = Make("arrow");
  Tween::LocalRotate(go->transform(), {0, 0, 270}, 1.0f).SetRelative().SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 135.0f, 1e-2f);
}

TEST_F(TweenTest, ZeroDurationRotationTurnsAtTheFirstAdvance) {
  GameObject* body = Make("bouncy");
  bool done = false;
  Tween::LocalRotate(body->transform(), {180, 0, 0}, 0.0f).OnComplete([&] { done = true; });
  Run(kFrame);
  EXPECT_TRUE(done);
  // Compares a rotated up vector instead of Euler angles, since different angle triples can
  // describe the same rotation.
  EXPECT_TRUE(Near(body->transform().localRotation() * glm::vec3(0, 1, 0), {0, -1, 0}));
}

// ---- speed-based -----------------------------------------------------------------------------

struct SpeedCase {
  const char* name;
  // Gets the target and a pointer to the fixture's value, so one signature serves both transform
  // and value tweens; each case ignores what it does not need.
  std::function<Tween(Transform&, float*)> make;  // speed as the duration argument
  // Expected seconds, worked out as the size of the change divided by the speed.
  float duration;
};

const SpeedCase kSpeedCases[] = {
    {"MoveUnitsPerSecond",
     [](Transform& t, float*) {
       // A change of 0.6 at 0.3 units per second takes 2 s.
       return Tween::Move(t, {0.6f, 0, 0}, 0.3f).SetRelative().SetSpeedBased();
     },
     2.0f},
    {"RotationDegreesPerSecond",
     [](Transform& t, float*) {
       // 360 degrees at 20 degrees per second take 18 s.
       return Tween::Rotate(t, {0, 0, 360}, 20.0f).SetRelative().SetSpeedBased();
     },
     18.0f},
    {"AbsoluteMoveUsesTheDistanceFromTheStart",
     [](Transform& t, float*) {
       // Measured along the straight line from the origin: the distance to (3, 4, 0) is 5, and 5 /
       // 2 = 2.5 s.
       return Tween::Move(t, {3, 4, 0}, 2.0f).SetSpeedBased();
     },
     2.5f},
    {"ValueUnitsPerSecond",
     [](Transform&, float* v) {
       // Going from 0 to -10 is a change of 10 in size, so the sign must not lead to a negative
       // duration: 10 / 4 = 2.5 s.
       return Tween::To([v] { return *v; }, [v](float x) { *v = x; }, -10.0f, 4.0f).SetSpeedBased();
     },
     2.5f},
};

class TweenSpeedBased : public TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

// The duration is read after one frame because the distance is known only once the start value has
// been read. The next run stops one frame before the end, which pins the finish to a single frame.
TEST_P(TweenSpeedBased, DurationIsTheChangeOverTheSpeedFromTheFirstAdvance) {
  GameObject* go = Make("meteor");
  Tween t = GetParam().make(go->transform(), &value);
  Run(kFrame);
  EXPECT_NEAR(t.Duration(), GetParam().duration, 1e-4f);
  Run(GetParam().duration - 2 * kFrame);
  EXPECT_TRUE(t.IsActive());
  Run(kFrame);
  EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenSpeedBased, ::testing::ValuesIn(kSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- getter / setter values -------------------------------------------------------------------

struct IntCase {
  int from, to;
  double at;  // seconds into a linear tween of 1 s
  int expected;
};

// The halves are the interesting rows: 2.5 gives 2 and 3.5 gives 4, which rules out both
// truncating and rounding halves up. The negative rows mirror this with -2 and -4, and 10 down to
// 0 passes 2.5 at 0.75 s. A case with equal ends must hold its value.
const IntCase kIntCases[] = {
    {0, 5, 0.5, 2},   {0, 7, 0.5, 4},   {0, 1, 0.5, 0},   {0, 3, 0.5, 2},
    {0, -5, 0.5, -2}, {0, -7, 0.5, -4}, {0, 10, 0.25, 2}, {0, 14, 0.25, 4},
    {0, 5, 0.25, 1},  {10, 0, 0.75, 2}, {0, 9, 1.0, 9},   {3, 3, 0.5, 3},
};

class IntTween : public TweenTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntTween, RoundsToNearestTiesToEven) {
  int v = GetParam().from;
  Tween::ToInt([&] { return v; }, [&](int x) { v = x; }, GetParam().to, 1.0f).SetEase(Ease::Linear);
  Run(GetParam().at);
  EXPECT_EQ(v, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntTween, ::testing::ValuesIn(kIntCases));

// ---- targets ---------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetStopsItsTweenWithoutCompletion) {
  // Destroying the object takes effect at the end of a frame, so the tween may advance once more
  // before it is dropped.
  GameObject* icon = Make("icon");
  auto record = std::make_shared<int>(0);
  bool completed = false;
  Tween t = Tween::Move(icon->transform(), {10, 0, 0}, 1.0f).OnComplete([&completed, record] {
    completed = true;
  });
  Run(0.25);
  Destroy(icon);
  Run(kFrame);  // removed at the end of this frame
  Run(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(record.use_count(), 1) << "the stopped tween's actions are released";
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, LinkedValueTweenStopsWithItsObject) {
  GameObject* owner = Make("owner");
  bool completed = false;
  // A value tween has only a getter and a setter and no object of its own to watch; the link gives
  // it one whose removal ends it.
  ValueTween(10.0f, 1.0f).SetLink(owner).OnComplete([&] { completed = true; });
  Run(0.5);
  const float frozen = value;
  Destroy(owner);
  Run(1.0);
  EXPECT_FALSE(completed);
  // One frame of this tween adds 10 / 64, about 0.16, so the tolerance of 0.2 admits one extra
  // frame but not two.
  EXPECT_NEAR(value, frozen, 0.2f) << "at most the frame before removal still moves it";
  EXPECT_LT(value, 10.0f);
}

// Hiding an object does not pause its tweens; only its removal stops them.
TEST_F(TweenTest, InactiveObjectKeepsMoving) {
  GameObject* go = Make("hidden");
  go->SetActive(false);
  Tween::LocalMove(go->transform(), {4, 0, 0}, 0.5f);
  Run(0.5);
  EXPECT_TRUE(Near(go->transform().localPosition(), {4, 0, 0}));
}

// ---- blendable moves and scale ---------------------------------------------------------------

TEST_F(TweenTest, BlendableMovesAddUpWithEachOtherAndWithOtherCode) {
  GameObject* go = Make("gauge", {5, 5, 0});
  Tween::BlendableMoveBy(go->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tween::BlendableMoveBy(go->transform(), {3, 2, 0}, 0.5f).SetEase(Ease::Linear);
  Run(0.25);
  // Each tween adds just its own share: 0.25 from the first and half of 3 from the second in x,
  // and half of 2 in y. After the outside shift of 10, the end is 5 + 1 + 3 = 9 and 5 + 2 + 10 =
  // 17.
  EXPECT_TRUE(Near(go->transform().position(), {5 + 0.25f + 1.5f, 6, 0}));
  go->transform().SetPosition(go->transform().position() + glm::vec3(0, 10, 0));
  Run(0.75);
  EXPECT_TRUE(Near(go->transform().position(), {9, 17, 0}));
}

TEST_F(TweenTest, ZeroDurationBlendableMoveShiftsAtOnce) {
  GameObject* go = Make("fuel", {1, 1, 0});
  Tween::BlendableMoveBy(go->transform(), {0, 102, 0}, 0.0f);
  Run(kFrame);
  EXPECT_TRUE(Near(go->transform().position(), {1, 103, 0}));
}

// The change is added to the scale and not multiplied: 2 + 0.3 = 2.3 on each axis. The yoyo then
// leads back to the original 2 instead of piling up.
TEST_F(TweenTest, RelativeScaleAddsTheChangeToTheStartScale) {
  GameObject* ring = Make("ring");
  ring->transform().SetLocalScale({2, 2, 2});
  Tween::Scale(ring->transform(), 0.3f, 0.25f)
      .SetRelative()
      .SetLoops(2, LoopType::Yoyo)
      .SetEase(Ease::Linear);
  Run(0.25);
  EXPECT_TRUE(Near(ring->transform().localScale(), {2.3f, 2.3f, 2.3f}));
  Run(0.25);
  EXPECT_TRUE(Near(ring->transform().localScale(), {2, 2, 2}));
}

// ---- handles and the advance -----------------------------------------------------------------

TEST_F(TweenTest, TweenCreatedDuringTheAdvanceStartsNextFrame) {
  Tween second;
  // The inner tween is created while the system is advancing. It must not receive the time of the
  // frame in which it was made, so its elapsed time is 0 first and one frame later.
  Tween::DelayedCall(kFrame, [&] { second = ValueTween(1.0f, 1.0f); });
  Run(kFrame);
  ASSERT_TRUE(second.IsActive());
  EXPECT_EQ(second.Elapsed(), 0.0);
  Run(kFrame);
  EXPECT_DOUBLE_EQ(second.Elapsed(), kFrame);
}

// A handle must stay tied to the tween it was made for, even when another tween takes over the
// same storage. If the old handle reached the new one, Kill would end it and the ease or loop
// settings would change its course.
TEST_F(TweenTest, StaleHandlesAreSafeAndNeverReachANewTween) {
  Tween old = Tween::DelayedCall(0.0f, [] {});
  Run(kFrame);
  EXPECT_FALSE(old.IsActive());
  Tween fresh = ValueTween(1.0f, 1.0f);  // likely reuses the slot
  old.Kill();
  old.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {});
  EXPECT_TRUE(fresh.IsActive());
  Run(1.0);
  EXPECT_NEAR(value, 1.0f, 1e-5f) << "the old handle changed nothing";
}

TEST_F(TweenTest, StateReleasedWithADroppedTweenMayMakeNewTweens) {
  // Dropping a tween destroys what its actions captured; a destructor that schedules a tween
  // must get a working one even when it lands in the slot being freed.
  struct SchedulesOnDrop {
    bool* fired = nullptr;
    ~SchedulesOnDrop() {
      // The pointer is copied into the lambda because the call runs a frame later, when this
      // object no longer exists.
      Tween::DelayedCall(0.0f, [f = fired] { *f = true; });
    }
  };
  bool fired = false;
  auto state = std::make_shared<SchedulesOnDrop>();
  state->fired = &fired;
  Tween::DelayedCall(0.0f, [state] {});
  // Leaves the tween's action as the last owner, so the destructor runs at the moment the tween is
  // dropped and not at the end of the test.
  state.reset();
  Run(kFrame);  // fires and is dropped; the destructor schedules the next call
  EXPECT_FALSE(fired);
  Run(kFrame);
  EXPECT_TRUE(fired);
}

TEST_F(TweenTest, HandleFromAnEarlierEngineIsInert) {
  Tween foreign;
  {
    // While this second engine lives, the factory registers its tween there; closing the block
    // destroys it and the handle has to notice.
    Engine other;
    foreign = Tween::DelayedCall(5.0f, [] {});
    EXPECT_TRUE(foreign.IsActive());
  }
  EXPECT_FALSE(foreign.IsActive());
  foreign.Kill();
  EXPECT_FALSE(foreign.Complete());
}

// Had the new delay or the four loops been accepted, the tween would still be active after its one
// second.
TEST_F(TweenTest, TimingSettingsAfterTheStartAreIgnored) {
  Tween t = ValueTween(10.0f, 1.0f);
  Run(0.5);
  t.SetDelay(3.0f).SetLoops(4);
  EXPECT_TRUE(Log::Contains("SetDelay ignored"));
  Run(0.5);
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(value, 10.0f, 1e-5f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnceAndForeverLoopsRefuse) {
  int completes = 0;
  Tween t = ValueTween(10.0f, 5.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Run(kFrame);
  // An odd number of yoyo cycles ends at the far value, so the jump lands on 10 and not on 0. The
  // second call returns false and must not run the completion again.
  EXPECT_TRUE(t.Complete());
  EXPECT_FALSE(t.Complete());
  EXPECT_NEAR(value, 10.0f, 1e-5f);
  EXPECT_EQ(completes, 1);
  // An endless tween has no final value to jump to, so the request is refused and the tween keeps
  // running.
  Tween forever = ValueTween(1.0f, 1.0f).SetLoops(-1);
  EXPECT_FALSE(forever.Complete());
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, ControlsOnATweenWhoseObjectIsGoneDoNothing) {
  GameObject* go = Make("panel");
  // Without SetAutoKill(false) the tween would be dropped on finishing; with it, rewinding and
  // restarting are normal later uses, which must do nothing once the target has been removed.
  Tween t = Tween::LocalMove(go->transform(), {1, 0, 0}, 1.0f).SetAutoKill(false);
  Run(0.25);
  Destroy(go);
  Run(kFrame);  // still advanced in this frame, removed at its end
  t.Rewind();
  t.Restart();
  EXPECT_FALSE(t.Complete());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KilledTweenRunsNoCompletion) {
  bool completed = false;
  Tween t = ValueTween(10.0f, 0.5f).OnComplete([&] { completed = true; });
  Run(0.25);
  t.Kill();
  Run(1.0);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
}

// The update action throws on each advance. The exception has to be caught around the action, so
// that it reaches the log but not the frame loop, and the tween still completes on time.
TEST_F(TweenTest, ThrowingActionIsLoggedAndTheTweenCarriesOn) {
  bool completed = false;
  ValueTween(1.0f, 0.25f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
    completed = true;
  });
  Run(0.5);
  EXPECT_TRUE(Log::Contains("boom"));
  EXPECT_TRUE(completed);
}

// A delay that is not a number fires at the first advance. The negative duration alone would end
// the second tween at once, but its negative time scale counts as 0, so it gets no time and the
// value stays 0.
TEST_F(TweenTest, BadArgumentsAreMadeHarmless) {
  bool fired = false;
  Tween::DelayedCall(std::nanf(""), [&] { fired = true; });
  ValueTween(5.0f, -1.0f).SetDelay(-2.0f).SetTimeScale(-3.0f);
  Run(kFrame);
  EXPECT_TRUE(fired);
  EXPECT_EQ(value, 0.0f) << "a negative time scale stands still";
}

// Uses no fixture, because the fixture would create an engine. The chained calls matter: setters
// on an empty handle must return quietly so that a fluent chain works without an engine.
TEST(TweenWithoutEngine, FactoriesLogAndReturnEmptyHandles) {
  Log::SetEcho(false);
  Log::ClearRecent();
  ASSERT_EQ(Engine::Current(), nullptr);
  Tween t = Tween::DelayedCall(1.0f, [] {}).SetEase(Ease::Linear);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(Log::Contains("no engine"));
  Sequence s = Tween::NewSequence().AppendInterval(1.0f);
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace zv::test
