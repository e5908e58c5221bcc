/*
 * Tests the timeline that plays tweens, callbacks and pauses as one unit. A sequence is built
 * first and frozen by its first advance; after that the sequence alone moves its items, and its
 * loops, pause and completion cover all of them. The tests place items with known start times,
 * step whole frames, and compare either the recorded start times or the journal of events. Item is
 * the shared probe: it changes nothing visible and only notes when it starts and ends.
 */
#include <algorithm>
#include <map>

#include "engine/core/scene.h"
#include "tween_fixture.h"

namespace zv::test {
namespace {

class SequenceTest : public TweenFixture {
 public:
  // A linear value tween that notes the sequence's elapsed time when it starts.
  Tween Item(const std::string& name, float duration, Sequence* owner) {
    // The getter and setter are dummies because only the timing matters. The start action keeps
    // the owner pointer and reads it later, so the Sequence handle passed in must still exist at
    // its address when the item starts.
    return Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name, owner] { starts[name] = owner->Elapsed(); })
        .OnComplete([this, name] { journal.push_back(name + " done"); });
  }
  std::map<std::string, double> starts;
};

// ---- timeline placement ---------------------------------------------------------------------

struct PlacementCase {
  const char* name;
  // Receives the test so that the case can call Item, whose actions write into that test's own
  // records.
  std::function<void(SequenceTest&, Sequence&)> build;
  std::map<std::string, double> expectedStarts;
  double length;
};

// Combines the fixture with a parameter, so each placement case gets a fresh engine and an empty
// map of start times.
class SequencePlacement : public SequenceTest,
                          public ::testing::WithParamInterface<PlacementCase> {};

// One frame runs before the duration is read, and the full length follows, so the timeline is
// overrun by one frame and must be complete by then.
TEST_P(SequencePlacement, ItemsStartWhereTheyWerePlaced) {
  Sequence s = Tween::NewSequence();
  GetParam().build(*this, s);
  bool done = false;
  s.OnComplete([&] { done = true; });
  Run(kFrame);
  EXPECT_NEAR(s.Duration(), GetParam().length, 1e-6);
  Run(GetParam().length);
  EXPECT_TRUE(done);
  for (const auto& [name, at] : GetParam().expectedStarts) {
    ASSERT_TRUE(starts.count(name)) << name << " never started";
    // Noted at the first advance that reaches the item's start: at most one frame late.
    EXPECT_GE(starts[name], at - 1e-9) << name;
    EXPECT_LE(starts[name], at + kFrame) << name;
  }
}

const PlacementCase kPlacements[] = {
    {"AppendPlacesAtTheEnd",
     [](SequenceTest& t, Sequence& s) {
       // Each item begins where the one before ends: 0, then 1.0, then 1.0 + 0.5 = 1.5, and the
       // last 0.25 s gives 1.75.
       s.Append(t.Item("a", 1.0f, &s)).Append(t.Item("b", 0.5f, &s)).Append(t.Item("c", 0.25f, &s));
     },
     {{"a", 0.0}, {"b", 1.0}, {"c", 1.5}},
     1.75},
    {"JoinStartsWithTheLastItem",
     [](SequenceTest& t, Sequence& s) {
       // Here b and c both start at 1.0, but b ends at 1.5 and c at 2.0. The next Append goes
       // after the later of the two, so d starts at 2.0.
       s.Append(t.Item("a", 1.0f, &s)).Append(t.Item("b", 0.5f, &s)).Join(t.Item("c", 1.0f, &s));
       s.Append(t.Item("d", 0.25f, &s));
     },
     {{"a", 0.0}, {"b", 1.0}, {"c", 1.0}, {"d", 2.0}},
     2.25},
    {"InsertUsesAbsoluteTimeAndCanExtendTheEnd",
     [](SequenceTest& t, Sequence& s) {
       // Inserting b at 0.25 overlaps a and leaves the end at 1.0. Inserting c at 1.5 leaves a gap
       // and moves the end to 2.0, and Join then takes its start from c, the item added last.
       s.Append(t.Item("a", 1.0f, &s)).Insert(0.25f, t.Item("b", 0.5f, &s));
       s.Insert(1.5f, t.Item("c", 0.5f, &s)).Join(t.Item("d", 0.25f, &s));
     },
     {{"a", 0.0}, {"b", 0.25}, {"c", 1.5}, {"d", 1.5}},
     2.0},
    {"IntervalsAndItemDelaysTakeTime",
     [](SequenceTest& t, Sequence& s) {
       // Before the last call a runs from 0 to 0.5, the gap lasts to 0.75, b waits out its own
       // delay until 1.0 and plays two loops until 2.0. PrependInterval shifts everything already
       // placed by 0.5, hence starts at 0.5 and 1.5 and a length of 2.5.
       s.Append(t.Item("a", 0.5f, &s)).AppendInterval(0.25f);
       s.Append(t.Item("b", 0.5f, &s).SetDelay(0.25f).SetLoops(2));
       s.PrependInterval(0.5f);
     },
     {{"a", 0.5}, {"b", 1.5}},
     2.5},
};

INSTANTIATE_TEST_SUITE_P(Cases, SequencePlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// The inserted callback is added last but lies at 0.25, so it must run by time and not by the
// order of the calls. The first run stops one frame short of it.
TEST_F(SequenceTest, CallbacksRunWhenTheirTimeIsReached) {
  Sequence s = Tween::NewSequence();
  s.AppendCallback([this] { journal.push_back("first"); })
      .AppendInterval(0.5f)
      .AppendCallback([this] { journal.push_back("second"); })
      .InsertCallback(0.25f, [this] { journal.push_back("inserted"); });
  Run(0.25 - kFrame);
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  Run(0.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "inserted", "second"}));
}

// ---- playing -------------------------------------------------------------------------------

TEST_F(SequenceTest, NestedItemsKeepTheirOwnEase) {
  GameObject* go = Make("ship");
  Sequence s = Tween::NewSequence();
  // Halfway through, in-quad gives 0.5 * 0.5 = 0.25, and a quarter of 4 is 1. A linear item would
  // stand at 2.
  s.Append(Tween::Move(go->transform(), {4, 0, 0}, 1.0f).SetEase(Ease::InQuad));
  Run(0.5);
  EXPECT_TRUE(Near(go->transform().position(), {1, 0, 0})) << "the item's in-quad, not linear";
}

// The loop count applies to the whole 0.5 s timeline, so both items finish again in the second
// cycle. The step action closes each cycle and completion follows the last one.
TEST_F(SequenceTest, CompletesAfterItsLastItemAndItsOwnLoops) {
  Sequence s = Tween::NewSequence();
  s.Append(Item("a", 0.25f, &s)).Append(Item("b", 0.25f, &s));
  s.SetLoops(2).OnStepComplete([this] { journal.push_back("cycle"); }).OnComplete([this] {
    journal.push_back("sequence done");
  });
  Run(2.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a done", "b done", "cycle", "a done", "b done",
                                               "cycle", "sequence done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, HopsCrossedInOneAdvanceAllRunInOrder) {
  // The boost: hops from planet to planet; a long frame must still visit every hop.
  GameObject* ship = Make("ship");
  const glm::vec3 planets[] = {{0, 5, 0}, {2, 10, 0}, {-1, 15, 0}};
  Sequence s = Tween::NewSequence();
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    s.Append(Tween::Move(ship->transform(), planets[i], 0.05f)
                 .SetEase(Ease::Linear)
                 .OnStart([this, n, ship] {
                   const glm::vec3 p = ship->transform().position();
                   journal.push_back("start " + n + " at y" + std::to_string(int(p.y)));
                 })
                 .OnComplete([this, n] { journal.push_back("end " + n); }));
  }
  s.OnComplete([this] { journal.push_back("launch"); });
  // The three hops take 0.15 s together, so this one advance covers them all. The expected heights
  // show that a hop's end position is applied before the next hop reads its start: hop 1 begins at
  // y 5, not 0.
  engine.Frame(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start 0 at y0", "end 0", "start 1 at y5", "end 1",
                                               "start 2 at y10", "end 2", "launch"}));
  EXPECT_TRUE(Near(ship->transform().position(), planets[2]));
}

// The destroyed object's item falls silent without its completion, yet it must not stall the
// others. The timeline is still 1.5 s long, and the 1.75 s run here cover it.
TEST_F(SequenceTest, KeepsPlayingWhenOneItemsTargetIsDestroyed) {
  GameObject* doomed = Make("doomed");
  GameObject* kept = Make("kept");
  Sequence s = Tween::NewSequence();
  s.Append(Tween::Move(doomed->transform(), {5, 0, 0}, 1.0f).OnComplete([this] {
    journal.push_back("doomed done");
  }));
  s.Join(Tween::Move(kept->transform(), {0, 5, 0}, 1.0f).OnComplete([this] {
    journal.push_back("kept done");
  }));
  s.Append(Tween::Move(kept->transform(), {0, 0, 0}, 0.5f));
  s.OnComplete([this] { journal.push_back("sequence done"); });
  Run(0.25);
  Destroy(doomed);
  Run(1.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"kept done", "sequence done"}));
  EXPECT_TRUE(Near(kept->transform().position(), {0, 0, 0}));
}

// One pass lasts 1 s, and the second pass reads the timeline backwards. At 1.25 s the timeline
// stands at 0.75, halfway through the second item; at 1.75 s it stands at 0.25, halfway through
// the first; at 2 s it is back at the start.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndEndAtTheStart) {
  GameObject* go = Make("planet", {1, 0, 0});
  Sequence s = Tween::NewSequence();
  s.Append(Tween::Move(go->transform(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear));
  s.Append(Tween::Move(go->transform(), {2, 2, 0}, 0.5f).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::Yoyo);
  Run(1.25);
  EXPECT_TRUE(Near(go->transform().position(), {2, 1, 0}));
  Run(0.5);
  EXPECT_TRUE(Near(go->transform().position(), {1.5f, 0, 0}));
  Run(0.25);
  EXPECT_TRUE(Near(go->transform().position(), {1, 0, 0}));
  EXPECT_FALSE(s.IsActive());
}

// At 1.25 s the second cycle is 0.25 s old, so the first object is halfway again. The second
// object's item has not begun in this cycle, but the rewind must already have put it back.
TEST_F(SequenceTest, RestartLoopsRewindEveryItemAndRunTheCallbacksAgain) {
  GameObject* first = Make("first");
  GameObject* second = Make("second");
  Sequence s = Tween::NewSequence();
  s.AppendCallback([this] { journal.push_back("begin"); });
  s.Append(Tween::LocalMove(first->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear));
  s.Append(Tween::LocalMove(second->transform(), {0, 1, 0}, 0.5f).SetEase(Ease::Linear));
  s.AppendCallback([this] { journal.push_back("end"); });
  s.SetLoops(-1);
  Run(1.25);
  EXPECT_TRUE(Near(first->transform().localPosition(), {0.5f, 0, 0}));
  EXPECT_TRUE(Near(second->transform().localPosition(), {0, 0, 0})) << "back at its start";
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "end", "begin"}));
}

// Each refusal is logged and leaves the sequence as it was. The final duration of 0.5 shows that
// the late Append added nothing, and the item itself rejects a new delay once its sequence has
// started.
TEST_F(SequenceTest, ItemsCannotBeAddedTwiceOrAfterTheStart) {
  Sequence s = Tween::NewSequence();
  Tween a = Tween::DelayedCall(0.5f, [] {}).SetUpdate(false);
  s.Append(a);
  Sequence other = Tween::NewSequence();
  other.Append(a);
  EXPECT_TRUE(Log::Contains("belongs to another sequence"));
  other.Append(other);
  EXPECT_TRUE(Log::Contains("cannot contain itself"));
  Run(kFrame);
  s.Append(Tween::DelayedCall(0.5f, [] {}));
  EXPECT_TRUE(Log::Contains("already playing"));
  EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
  a.SetDelay(1.0f);
  EXPECT_TRUE(Log::Contains("SetDelay ignored"));
}

TEST_F(SequenceTest, ItemsAreNotAdvancedOnTheirOwn) {
  // Inside a sequence an item follows the sequence's time, including its delay and pause.
  GameObject* go = Make("ship");
  Sequence s = Tween::NewSequence();
  s.AppendInterval(0.5f).Append(Tween::Move(go->transform(), {1, 0, 0}, 0.5f));
  // Pausing the sequence must hold its item as well. After Play, the 0.5 s interval and the 0.5 s
  // move fill the next second exactly.
  s.Pause();
  Run(1.0);
  EXPECT_TRUE(Near(go->transform().position(), {0, 0, 0}));
  s.Play();
  Run(1.0);
  EXPECT_TRUE(Near(go->transform().position(), {1, 0, 0}));
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, DroppedSequenceReleasesItsItemsActions) {
  auto state = std::make_shared<int>(0);
  GameObject* go = Make("ship");
  Sequence s = Tween::NewSequence();
  s.Append(Tween::Move(go->transform(), {1, 0, 0}, 0.25f).OnComplete([state] {}));
  s.AppendCallback([state] {}).OnComplete([state] {});
  // Four owners: the local pointer and the three captured copies in the item's completion, the
  // callback and the sequence's completion. A count of 1 after the end proves that the finished
  // sequence let go of all three.
  EXPECT_EQ(state.use_count(), 4);
  Run(0.5);
  EXPECT_EQ(state.use_count(), 1);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneItem) {
  GameObject* go = Make("icon");
  Sequence inner = Tween::NewSequence();
  inner.Append(Tween::Move(go->transform(), {0, 1, 0}, 0.25f).SetEase(Ease::Linear))
      .Append(Tween::Move(go->transform(), {1, 1, 0}, 0.25f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnComplete([this] { journal.push_back("inner done"); });
  Sequence outer = Tween::NewSequence();
  outer.AppendInterval(0.25f).Append(inner).Append(Item("after", 0.25f, &outer));
  outer.OnComplete([this] { journal.push_back("outer done"); });
  Run(kFrame);
  EXPECT_NEAR(outer.Duration(), 1.5f, 1e-6f);
  Run(1.0 - kFrame);  // 0.75 s into the inner sequence: its second cycle, first item's end
  EXPECT_TRUE(Near(go->transform().position(), {0, 1, 0}));
  Run(0.25);
  EXPECT_TRUE(Near(go->transform().position(), {1, 1, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"inner done"}));
  Run(0.25);
  EXPECT_EQ(journal, (std::vector<std::string>{"inner done", "after done", "outer done"}));
  EXPECT_NEAR(starts["after"], 1.25, kFrame);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtItsFirstAdvance) {
  bool done = false;
  // The handle is a temporary that is gone at the end of this statement; the sequence still plays,
  // so handles do not keep it alive.
  Tween::NewSequence().OnComplete([&] { done = true; });
  Run(kFrame);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace zv::test
