/*
 * Checks the list of items the UI hands over for drawing: their order, colour and clipping. Each
 * test builds a small tree, runs a frame and collects the list anew, so a list taken earlier says
 * nothing about later changes.
 */
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_access.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

class DrawList : public UIFixture {
 protected:
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const UIDrawItem& i : CollectUIDrawList()) out.push_back(i.element->name());
    return out;
  }
};

// Parents come before their children and siblings in order of creation, so BackChild precedes
// Front. Hidden is inactive and Clear has zero alpha, so neither gives an item.
TEST_F(DrawList, FollowsTreeOrderAndLeavesOutWhatIsNotShown) {
  UIRect* back = Panel("Back", {270.0f, 480.0f}, {540.0f, 960.0f});
  Panel("BackChild", {270.0f, 480.0f}, {50.0f, 50.0f}, &back->transform());
  UIRect* front = Panel("Front", {270.0f, 480.0f}, {100.0f, 100.0f});
  Panel("Hidden", {270.0f, 480.0f}, {100.0f, 100.0f})->gameObject()->SetActive(false);
  Panel("Clear", {270.0f, 480.0f}, {100.0f, 100.0f})->gameObject()->GetComponent<Image>()->color.w =
      0.0f;
  auto* label = CreateUIElement("Label", &front->transform())->gameObject()->AddComponent<Text>();
  label->text = "Play";
  Frames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Back", "BackChild", "Front", "Label"}));
}

TEST_F(DrawList, MultipliesGroupAlphaAndTintsControlStates) {
  UIRect* panel = Panel("Panel", {270.0f, 480.0f}, {400.0f, 400.0f});
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Button* buy = AddButton("Buy", {270.0f, 480.0f}, {100.0f, 50.0f}, &panel->transform());
  buy->interactable = false;
  Frames(1);
  const auto items = CollectUIDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
  // The group's alpha reaches the child as well, and the tint is multiplied in per channel.
  EXPECT_EQ(items[1].color, kDisabledTint * glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));

  buy->interactable = true;
  UI::Press(*buy->gameObject());
  // The press is only queued until a frame runs, so the pressed tint cannot show before this.
  Frames(1);
  EXPECT_EQ(CollectUIDrawList()[1].color, kPressedTint * glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(DrawList, MaskClipsAndCullsChildren) {
  UIRect* view = Panel("View", {270.0f, 480.0f}, {200.0f, 200.0f});
  view->gameObject()->AddComponent<RectMask>();
  Panel("Inside", {300.0f, 480.0f}, {100.0f, 100.0f}, &view->transform());
  Panel("Outside", {270.0f, 900.0f}, {100.0f, 100.0f}, &view->transform());
  Frames(1);
  const auto items = CollectUIDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0].clipped);
  EXPECT_EQ(items[1].element->name(), "Inside");
  EXPECT_TRUE(items[1].clipped);
  // The clip rectangle is the mask's own area, 270 ± 100 by 480 ± 100, even though Inside lies
  // wholly within it. Outside starts at y 850, beyond 580, and is dropped; the masking view itself
  // is not clipped.
  EXPECT_EQ(items[1].clipRect, (Rect{{170.0f, 380.0f}, {370.0f, 580.0f}}));
}

}  // namespace
}  // namespace zv::test
