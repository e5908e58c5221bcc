/*
 * Pins down the order in which the engine calls behaviours, and the time, input, object and
 * copying rules that go with it. Most lifecycle rules are rows of a table: a scenario builds
 * objects with recorders, runs frames, and the journal the recorders share must equal the expected
 * list entry for entry. Scenarios push markers such as "--" into the same journal, which shows
 * whether a callback ran inside a call or waited for the next frame. The separate tests further
 * down read engine state directly.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/headless/headless_backend.h"
#include "support/recorder.h"

namespace zv::test {
namespace {

// One scenario: builds a scene, runs frames, and the journal must equal `expected`.
struct LifecycleCase {
  // Also becomes the test name suffix, so it must be unique in the table and hold just letters,
  // digits or underscores, as GoogleTest requires.
  const char* name;
  std::function<void(Engine&, Journal&)> run;
  Journal expected;
  // GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
  friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

// A recorder whose steps only change looks: it rests while frames are not drawn.
class LooksRecorder : public Recorder {
  ZV_COMPONENT(LooksRecorder)
 public:
  LooksRecorder() = default;
  LooksRecorder(const LooksRecorder&) = default;
  bool LooksOnly() const override { return true; }
};

template <class R = Recorder>
R* AddRecorder(GameObject* go, Journal& j, bool frames = false) {
  // The journal is attached after AddComponent returns, yet Awake still shows up in it: for
  // objects made directly in a scene, creation callbacks wait for the next Frame. With frames left
  // false, the expected lists hold no per-frame entries for the recorder.
  auto* r = go->AddComponent<R>();
  r->journal = &j;
  r->recordFrames = frames;
  return r;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, MatchesExpectedSequence) {
  // Echo is a process-wide setting.
  Log::SetEcho(false);
  Journal journal;  // outlives the engine, whose shutdown still records
  Engine engine;
  GetParam().run(engine, journal);
  EXPECT_EQ(journal, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"CreationBeforeAnyStart",
     [](Engine& e, Journal& j) {
       AddRecorder(e.scene().CreateObject("A"), j);
       AddRecorder(e.scene().CreateObject("B"), j);
       e.Frame(0.016f);
     },
     {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start", "B:Start"}},
    {"DisabledBehaviourOnlyAwakesUntilEnabled",
     [](Engine& e, Journal& j) {
       auto* r = AddRecorder(e.scene().CreateObject("A"), j);
       // Awake has not run yet at this point. It still comes in the first frame, but OnEnable and
       // Start are held back until the behaviour is enabled.
       r->SetEnabled(false);
       e.Frame(0.016f);
       j.push_back("--");
       r->SetEnabled(true);
       e.Frame(0.016f);
     },
     {"A:Awake", "--", "A:OnEnable", "A:Start"}},
    {"InactiveObjectGetsNothingUntilActivated",
     [](Engine& e, Journal& j) {
       GameObject* a = e.scene().CreateObject("A");
       AddRecorder(a, j);
       a->SetActive(false);
       e.Frame(0.016f);
       j.push_back("--");
       // Awake and OnEnable run inside this call, ahead of the "after SetActive" marker, while
       // Start waits for the next frame.
       a->SetActive(true);
       j.push_back("after SetActive");
       e.Frame(0.016f);
       a->SetActive(false);
     },
     {"--", "A:Awake", "A:OnEnable", "after SetActive", "A:Start", "A:OnDisable"}},
    {"InstantiateRunsCreationInsideTheCall",
     [](Engine& e, Journal& j) {
       // A template gets no callbacks itself, so the frame before "before" records nothing. The
       // copy takes over the journal pointer and the recordFrames flag, which is how it can write
       // entries of its own.
       GameObject* tmpl = e.scene().CreateTemplate("T");
       AddRecorder(tmpl, j, true);
       e.Frame(0.016f);
       j.push_back("before");
       Instantiate(tmpl);
       j.push_back("after");
       // The fixed step is 0.02 s. The first 0.016 s frame is too short for one; the second brings
       // the total to 0.032 s, which gives the single FixedUpdate and carries 0.012 s.
       e.Frame(0.016f);
     },
     {"before", "T:Awake", "T:OnEnable", "after", "T:Start", "T:FixedUpdate", "T:Update",
      "T:LateUpdate"}},
    {"CopyMadeDuringUpdateStartsBeforeLateUpdateAndUpdatesNextFrame",
     [](Engine& e, Journal& j) {
       GameObject* tmpl = e.scene().CreateTemplate("Copy");
       AddRecorder(tmpl, j, true);
       auto* spawner = AddRecorder(e.scene().CreateObject("S"), j);
       // The flag lives inside the mutable lambda and limits it to one copy; without it the second
       // frame would spawn another and add its entries.
       spawner->onUpdate = [tmpl, spawned = false](Recorder&) mutable {
         if (!spawned) Instantiate(tmpl);
         spawned = true;
       };
       // The copy awakes inside Instantiate and starts in time for this frame's LateUpdate, but
       // the Update pass already under way does not take it in.
       e.Frame(0.016f);
       j.push_back("--");
       e.Frame(0.016f);
     },
     {"S:Awake", "S:OnEnable", "S:Start", "Copy:Awake", "Copy:OnEnable", "Copy:Start",
      "Copy:LateUpdate", "--", "Copy:FixedUpdate", "Copy:Update", "Copy:LateUpdate"}},
    {"DestroyIsDeferredAndTakesTheChildren",
     [](Engine& e, Journal& j) {
       GameObject* p = e.scene().CreateObject("P");
       GameObject* c = e.scene().CreateObject("C", &p->transform());
       AddRecorder(p, j);
       AddRecorder(c, j);
       e.Frame(0.016f);
       // The Ref can be asked whether the child still exists after removal, when using the raw
       // pointer would be invalid. Removal happens in the next Frame: OnDisable goes to parent and
       // child first, then OnDestroy to both in the same order.
       Ref<GameObject> rc(c);
       Destroy(p);
       j.push_back(rc ? "child alive after Destroy" : "child gone at once");
       e.Frame(0.016f);
       j.push_back(rc ? "child alive after frame" : "child gone after frame");
     },
     {"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable", "P:Start", "C:Start",
      "child alive after Destroy", "P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy",
      "child gone after frame"}},
    {"DeactivatingAParentDisablesTheChild",
     [](Engine& e, Journal& j) {
       GameObject* p = e.scene().CreateObject("P");
       GameObject* c = e.scene().CreateObject("C", &p->transform());
       AddRecorder(c, j);
       e.Frame(0.016f);
       // The child's own flag stays on and just its state in the hierarchy changes. Its callbacks
       // run inside SetActive, with no Frame needed, and Start does not repeat on reactivation.
       p->SetActive(false);
       j.push_back(c->activeSelf() && !c->activeInHierarchy() ? "self on, hierarchy off" : "?");
       p->SetActive(true);
     },
     {"C:Awake", "C:OnEnable", "C:Start", "C:OnDisable", "self on, hierarchy off", "C:OnEnable"}},
    {"FocusReachesActiveBehaviours",
     [](Engine& e, Journal& j) {
       AddRecorder(e.scene().CreateObject("A"), j);
       e.Frame(0.016f);
       InputEvent f;
       f.type = InputEvent::Type::Focus;
       f.focused = false;
       // The event waits in the queue until the next Frame hands it out; focused = false is
       // recorded as Focus(0).
       Input::Queue(f);
       e.Frame(0.016f);
     },
     {"A:Awake", "A:OnEnable", "A:Start", "A:Focus(0)"}},
    // The per-frame walk skips behaviours that cannot run; one that an earlier step of the same
    // pass enables or disables still counts as it is when the walk reaches it.
    {"AStepThatEnablesOrDisablesALaterBehaviourCountsInTheSamePass",
     [](Engine& e, Journal& j) {
       auto* a = AddRecorder(e.scene().CreateObject("A"), j);
       auto* b = AddRecorder(e.scene().CreateObject("B"), j);
       auto* c = AddRecorder(e.scene().CreateObject("C"), j);
       auto* d = AddRecorder(e.scene().CreateObject("D"), j);
       for (Recorder* r : {b, c, d}) {
         r->onUpdate = [&j](Recorder& self) { j.push_back(self.gameObject()->name() + ":U"); };
       }
       e.Frame(0.016f);
       c->SetEnabled(false);
       d->gameObject()->SetActive(false);
       j.push_back("--");
       // A was created first, so its step runs before the others. B, enabled when the pass began,
       // must then be skipped, while C and D, off at that moment, must still get their Update in
       // this same pass.
       a->onUpdate = [b, c, d](Recorder&) {
         b->SetEnabled(false);
         c->SetEnabled(true);
         d->gameObject()->SetActive(true);
       };
       e.Frame(0.016f);
     },
     {"A:Awake",     "A:OnEnable", "B:Awake",    "B:OnEnable",  "C:Awake",     "C:OnEnable",
      "D:Awake",     "D:OnEnable", "A:Start",    "B:Start",     "C:Start",     "D:Start",
      "B:U",         "C:U",        "D:U",        "C:OnDisable", "D:OnDisable", "--",
      "B:OnDisable", "C:OnEnable", "D:OnEnable", "C:U",         "D:U"}},
    {"LooksOnlyBehavioursGetNoFrameStepsWhileFramesAreNotDrawn",
     [](Engine& e, Journal& j) {
       // Undrawn frames withhold just the per-frame step from L: it still gets Awake, OnEnable and
       // Start, and "L:U" first appears once drawing is back on.
       e.SetFramesDrawn(false);
       auto* look = AddRecorder<LooksRecorder>(e.scene().CreateObject("L"), j);
       auto* game = AddRecorder(e.scene().CreateObject("G"), j);
       // The cast gives both entries one type, which a braced list in a range-for needs.
       for (Recorder* r : {static_cast<Recorder*>(look), game}) {
         r->onUpdate = [&j](Recorder& self) { j.push_back(self.gameObject()->name() + ":U"); };
       }
       e.Frame(0.016f);
       j.push_back("--");
       e.SetFramesDrawn(true);
       e.Frame(0.016f);
     },
     {"L:Awake", "L:OnEnable", "G:Awake", "G:OnEnable", "L:Start", "G:Start", "G:U", "--", "L:U",
      "G:U"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Thrower : public Behaviour {
  ZV_COMPONENT(Thrower)
 public:
  Thrower() = default;
  Thrower(const Thrower&) = default;
  void Update() override { throw std::runtime_error("cell (9, 9) is outside the grid"); }
};

TEST(EngineDispatch, AThrowingStepIsLoggedAndTheNextBehaviourStillRuns) {
  Log::SetEcho(false);
  // The recent lines are shared by the whole process, so an older message could otherwise satisfy
  // the check below.
  Log::ClearRecent();
  Journal j;
  Engine engine;
  // Bad is created first, so its exception comes before Good's turn; Good:Update in the journal
  // proves that the pass went on.
  engine.scene().CreateObject("Bad")->AddComponent<Thrower>();
  AddRecorder(engine.scene().CreateObject("Good"), j, true);
  engine.Frame(0.016f);
  EXPECT_TRUE(Log::Contains("outside the grid"));
  EXPECT_NE(std::find(j.begin(), j.end(), "Good:Update"), j.end());
}

TEST(EngineTime, FixedStepsFollowScaledTimeAndRealTimeRunsOn) {
  Journal j;
  Engine engine;
  AddRecorder(engine.scene().CreateObject("A"), j, true);
  engine.Frame(0.05f);  // 2 fixed steps, 0.01 s carried
  auto fixedCount = [&] { return std::count(j.begin(), j.end(), "A:FixedUpdate"); };
  EXPECT_EQ(fixedCount(), 2);
  engine.Frame(0.01f);  // the carry makes a third
  EXPECT_EQ(fixedCount(), 3);
  // The scale is static state. At 0 no scaled time passes and no fixed steps come due, while ten
  // frames of 0.1 s still add 1.0 s of real time.
  Time::SetTimeScale(0.0f);
  const double scaledBefore = Time::time();
  const double realBefore = Time::unscaledTime();
  for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
  EXPECT_EQ(fixedCount(), 3);
  EXPECT_EQ(Time::time(), scaledBefore);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime() - realBefore, 1.0, 1e-6);
  Time::SetTimeScale(1.0f);
  // The earlier frames used up their carry exactly (0.05 + 0.01 = 3 x 0.02), so 0.333 / 0.02 =
  // 16.65 gives 16 steps. Without the cap there would be about 50.
  engine.Frame(1.0f);  // capped at 0.333 s: 16 steps
  EXPECT_EQ(fixedCount(), 3 + 16);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaxFrameTime);
}

TEST(EngineInput, PressAndReleaseWithinOneFrameReadAsDownAndUp) {
  Engine engine;
  HeadlessBackend backend(engine);
  // Press and release both arrive before the frame runs, so a state that kept just the last event
  // would miss the click.
  backend.Tap({10, 20});
  backend.RunFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
  backend.RunFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // No release is sent here: one PressKey reads as held in the first frame and as up in the
  // second.
  backend.PressKey(KeyCode::Escape);
  backend.RunFrame();
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  backend.RunFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST(EngineObjects, RefTestsEmptyOnlyAfterRemovalAndSurvivesSlotReuse) {
  Engine engine;
  GameObject* a = engine.scene().CreateObject("A");
  Ref<GameObject> ra(a);
  Destroy(a);
  EXPECT_TRUE(ra);
  engine.Frame(0.016f);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(ra == nullptr);
  // If B lands in A's old slot, ra must stay empty and not start pointing at B.
  GameObject* b = engine.scene().CreateObject("B");  // may reuse A's slot
  EXPECT_FALSE(ra);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST(EngineObjects, InstantiateCopiesTreeValuesAndKeepsOrder) {
  Engine engine;
  GameObject* t = engine.scene().CreateTemplate("Planet");
  t->SetTag("Planet");
  t->transform().SetLocalScale({2, 2, 2});
  GameObject* field = engine.scene().CreateObject("Field", &t->transform());
  auto* sc = field->AddComponent<SphereCollider>();
  sc->radius = 3.5f;
  engine.scene().CreateObject("Flash", &t->transform())->SetActive(false);
  EXPECT_EQ(engine.scene().Find("Planet"), nullptr) << "templates are not found";

  // glm's quaternion constructor takes w first, so this is the identity rotation.
  GameObject* copy = Instantiate(t, {1, 2, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(copy->tag(), "Planet");
  EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 0));
  ASSERT_EQ(copy->transform().childCount(), 2);
  EXPECT_EQ(copy->transform().GetChild(0)->gameObject()->name(), "Field");
  EXPECT_FALSE(copy->transform().GetChild(1)->gameObject()->activeSelf());
  auto* copied = copy->transform().GetChild(0)->gameObject()->GetComponent<SphereCollider>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, sc);
  EXPECT_EQ(copied->radius, 3.5f);
  EXPECT_EQ(engine.scene().Find("Planet"), copy);
  // The template's collider is older but must not be found, just as Find passes over the template
  // itself.
  EXPECT_EQ(engine.scene().FindObjectOfType<SphereCollider>(), copied);
}

}  // namespace
}  // namespace zv::test
