/*
 * Exercises the component that plays a configured tween on a UI element: panels sliding in and
 * out, pulses, flashes and fades. The fixture parks a panel off screen with a half-second move to
 * the origin, and tests drive it with the play, rewind and restart calls while stepping frames.
 * Position then decides whether the panel counts as open, so several tests check IsOpen instead of
 * coordinates. The last suite checks that position rule by itself, without any animation.
 */
#include "engine/tween/element_animation.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "tween_fixture.h"

namespace zv::test {
namespace {

// The base class starts the engine and scene before this constructor runs, so the panel can be
// created here. The move is given only its start and its length of 0.5 s; the end is the origin.
class ElementAnimationTest : public TweenFixture {
 protected:
  ElementAnimationTest() {
    panel = Make("panel");
    panel->transform().SetLocalPosition(kOffScreen);
    anim = ElementAnimation::AddMove(*panel, kOffScreen, 0.5f);
    anim->onComplete = [this] { ++completes; };
  }
  glm::vec3 Where() const { return panel->transform().localPosition(); }

  static constexpr glm::vec3 kOffScreen{0.0f, -1200.0f, 0.0f};
  GameObject* panel = nullptr;
  ElementAnimation* anim = nullptr;
  int completes = 0;
};

TEST_F(ElementAnimationTest, PlayedForwardEndsAtTheOriginAndCountsAsOpen) {
  anim->PlayForward();
  Run(0.25);
  EXPECT_FALSE(IsOpen(panel->transform()));
  Run(0.25);
  EXPECT_TRUE(IsOpen(panel->transform()));
  EXPECT_EQ(completes, 1);
  Run(1.0);
  anim->PlayForward();  // already at the end: nothing happens, no second completion
  Run(0.5);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(IsOpen(panel->transform()));
}

// Completion belongs to the forward direction: the count stays at 1 through the whole way back and
// rises to 2 only when the panel opens again.
TEST_F(ElementAnimationTest, PlayedBackwardsLeavesTheOriginWithoutCompletion) {
  anim->PlayForward();
  Run(1.0);
  ASSERT_EQ(completes, 1);
  anim->PlayBackwards();
  EXPECT_TRUE(IsOpen(panel->transform())) << "closing only starts the animation";
  Run(kFrame);
  EXPECT_FALSE(IsOpen(panel->transform())) << "it moves from the next advance on";
  Run(1.0);
  EXPECT_TRUE(Near(Where(), kOffScreen));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(anim->IsPlaying());
  // Never dropped: it opens again.
  anim->PlayForward();
  Run(1.0);
  EXPECT_TRUE(IsOpen(panel->transform()));
  EXPECT_EQ(completes, 2);
}

// After 0.25 s of 0.5 s the panel is at y -600. Going back takes only the time already played:
// 0.125 s later it is at -900, which is three quarters of -1200, and another 0.125 s brings it to
// the start.
TEST_F(ElementAnimationTest, BackwardsRunsFromWhereItStands) {
  anim->ease = Ease::Linear;
  anim->PlayForward();
  Run(0.25);  // halfway in
  anim->PlayBackwards();
  Run(0.125);
  EXPECT_TRUE(Near(Where(), kOffScreen * 0.75f, 1e-2f));
  Run(0.125);
  EXPECT_TRUE(Near(Where(), kOffScreen));
}

TEST_F(ElementAnimationTest, RewindGoesToTheStartAndPauses) {
  anim->PlayForward();
  Run(1.0);
  anim->Rewind();
  EXPECT_TRUE(Near(Where(), kOffScreen)) << "at once, not at the next frame";
  Run(1.0);
  EXPECT_TRUE(Near(Where(), kOffScreen));
  EXPECT_FALSE(anim->IsPlaying());
}

// The start comes from the configuration, not from the element. Although the panel stands at the
// origin, halfway through it is at y -600; a tween that read its start from the transform would
// stay at 0.
TEST_F(ElementAnimationTest, StartsFromItsConfiguredStartWhereverTheElementStands) {
  panel->transform().SetLocalPosition(glm::vec3(0.0f));  // placed open in the scene
  anim->ease = Ease::Linear;
  anim->PlayForward();
  Run(0.25);
  EXPECT_TRUE(Near(Where(), kOffScreen * 0.5f, 1e-2f));
  anim->Rewind();
  EXPECT_TRUE(Near(Where(), kOffScreen));
}

// Delay and move together last 0.75 s. The restart needs the same again, so 0.25 s only uses up
// the delay and the next 0.5 s finishes the move, giving the second completion.
TEST_F(ElementAnimationTest, RestartRewindsAndPlaysWithItsDelay) {
  anim->delay = 0.25f;
  anim->PlayForward();
  Run(1.0);
  anim->Restart();
  Run(0.25);
  EXPECT_TRUE(Near(Where(), kOffScreen)) << "waits out its delay again";
  Run(0.5);
  EXPECT_TRUE(IsOpen(panel->transform()));
  EXPECT_EQ(completes, 2);
}

// A menu has to open while the game is paused with a time scale of 0, so these animations must not
// follow scaled time.
TEST_F(ElementAnimationTest, RunsOnRealTimeWhileTheGameIsFrozen) {
  Time::SetTimeScale(0.0f);
  anim->PlayForward();
  Run(0.5);
  EXPECT_TRUE(IsOpen(panel->transform()));
}

// The second object is copied from the first copy, not from the template, so the settings must
// survive a copy of a copy. Each copy is restarted through its own component and has to scale its
// own transform. The pulse goes from 1 to 1.5 and back within its 0.5 s, hence the peak at 0.25 s.
TEST_F(ElementAnimationTest, TemplateCopiesCarryTheConfigurationButNotTheTween) {
  GameObject* tmpl = engine.scene().CreateTemplate("row");
  ElementAnimation* a = ElementAnimation::AddPulse(*tmpl, {1, 1, 1}, {1.5f, 1.5f, 1.5f}, 0.5f);
  a->ease = Ease::Linear;
  GameObject* first = Instantiate(tmpl);
  GameObject* second = Instantiate(first);
  ElementAnimation* c1 = first->GetComponent<ElementAnimation>();
  ElementAnimation* c2 = second->GetComponent<ElementAnimation>();
  ASSERT_TRUE(c1 && c2);
  EXPECT_EQ(c2->kind, ElementAnimationKind::Pulse);
  EXPECT_EQ(c2->to, glm::vec3(1.5f));
  c1->Restart();
  c2->Restart();
  Run(0.25);
  EXPECT_TRUE(Near(first->transform().localScale(), glm::vec3(1.5f))) << "peak halfway";
  EXPECT_TRUE(Near(second->transform().localScale(), glm::vec3(1.5f)));
  Run(0.25);
  EXPECT_TRUE(Near(first->transform().localScale(), glm::vec3(1.0f))) << "back at rest";
}

// The flash needs an alpha to change, so a CanvasGroup has to exist by the time it plays. Alpha
// runs from 1 to 0 in the first 0.25 s and returns to 1 in the second.
TEST_F(ElementAnimationTest, FlashFadesOutAndBackAndAddsACanvasGroup) {
  GameObject* cover = Make("winCover");
  ASSERT_EQ(cover->GetComponent<CanvasGroup>(), nullptr);
  ElementAnimation* flash = ElementAnimation::AddFlash(*cover, 0.5f);
  flash->ease = Ease::Linear;
  flash->Restart();
  CanvasGroup* group = cover->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  Run(0.25);
  EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
  Run(0.25);
  EXPECT_NEAR(group->alpha, 1.0f, 1e-5f);
}

// A second CanvasGroup on the object would leave this pointer's alpha unchanged, so both the
// number of groups and the alpha are checked.
TEST_F(ElementAnimationTest, FadeUsesTheExistingCanvasGroup) {
  GameObject* hint = Make("hint");
  auto* group = hint->AddComponent<CanvasGroup>();
  ElementAnimation* fade = ElementAnimation::AddFade(*hint, 1.0f, 0.0f, 0.5f);
  fade->PlayForward();
  Run(0.5);
  EXPECT_EQ(hint->GetComponents<CanvasGroup>().size(), 1u);
  EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
}

// The position is recorded one frame after Destroy, because removal may take effect only at the
// end of the frame and that frame can still move the panel.
TEST_F(ElementAnimationTest, StopsWithItsComponent) {
  anim->PlayForward();
  Run(0.25);
  Destroy(anim);
  Run(kFrame);
  const glm::vec3 at = Where();
  Run(1.0);
  EXPECT_TRUE(Near(Where(), at));
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

struct OpenCase {
  glm::vec3 position;
  bool open;
};

class PanelIsOpen : public ::testing::TestWithParam<OpenCase> {};

// The check allows a tiny tolerance: an offset of 1e-6 still counts as open, while 2e-5 does not.
// Depth matters too, as z = 1 alone makes the panel closed.
TEST_P(PanelIsOpen, ExactlyAtTheOrigin) {
  Log::SetEcho(false);
  Engine engine;
  GameObject* p = engine.scene().CreateObject("panel");
  p->transform().SetLocalPosition(GetParam().position);
  EXPECT_EQ(IsOpen(p->transform()), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelIsOpen,
                         ::testing::Values(OpenCase{{0, 0, 0}, true}, OpenCase{{1e-6f, 0, 0}, true},
                                           OpenCase{{0, 2e-5f, 0}, false},
                                           OpenCase{{0, 0, 1}, false},
                                           OpenCase{{0, -1200, 0}, false}));

}  // namespace
}  // namespace zv::test
