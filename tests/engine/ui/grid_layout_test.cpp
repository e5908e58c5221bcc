#include <set>

#include "engine/core/scene.h"
#include "engine/ui/grid_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

// A 400 x 600 grid centred on the screen (its upper-left corner at screen (70, 780)), with
// 100 x 100 cells, spacing (10, 20) and padding left 5, top 7.
struct GridCase {
  const char* name;
  int columns;
  int children;
  std::set<int> inactive;  // indices of children switched off
  // Upper-left corners, in screen pixels, of the active children in sibling order.
  std::vector<glm::vec2> corners;
  friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

class GridLayout : public UIFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, FillsRowsFirstFromTheUpperLeftSkippingInactiveChildren) {
  const GridCase& c = GetParam();
  UIRect* grid = CreateUIElement("Grid", &canvas->transform(), {400.0f, 600.0f});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = {100.0f, 100.0f};
  layout->spacing = {10.0f, 20.0f};
  layout->padding.left = 5.0f;
  layout->padding.top = 7.0f;
  layout->constraintCount = c.columns;
  std::vector<UIRect*> active;
  for (int i = 0; i < c.children; ++i) {
    UIRect* cell = CreateUIElement("Cell" + std::to_string(i), &grid->transform(), {33.0f, 44.0f});
    // Pivots differ on purpose: the corner must not depend on them.
    cell->pivot = i % 2 ? glm::vec2(0.0f, 0.0f) : glm::vec2(0.5f, 0.5f);
    if (c.inactive.count(i)) {
      cell->gameObject()->SetActive(false);
    } else {
      active.push_back(cell);
    }
  }
  Frames(1);
  ASSERT_EQ(active.size(), c.corners.size());
  for (size_t i = 0; i < active.size(); ++i) {
    const Rect r = active[i]->screenRect();
    EXPECT_EQ(r.size(), glm::vec2(100.0f, 100.0f)) << "child " << i;
    EXPECT_NEAR(r.min.x, c.corners[i].x, 1e-3f) << "child " << i;
    EXPECT_NEAR(r.max.y, c.corners[i].y, 1e-3f) << "child " << i;
  }
}

// Column x: 75, 185, 295; row y (upper edge): 773, 653, 533.
const GridCase kGrids[] = {
    {"ThreeColumnsTwoRows", 3, 5, {}, {{75, 773}, {185, 773}, {295, 773}, {75, 653}, {185, 653}}},
    {"InactiveChildrenLeaveNoGap", 3, 6, {1, 3}, {{75, 773}, {185, 773}, {295, 773}, {75, 653}}},
    {"OneColumnStacks", 1, 3, {}, {{75, 773}, {75, 653}, {75, 533}}},
    {"ZeroColumnsCountAsOne", 0, 2, {}, {{75, 773}, {75, 653}}},
    {"AllInactive", 2, 2, {0, 1}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

class GridRebuild : public UIFixture {};

// Clearing a grid and filling it again in one frame, as a tab switch does: the destroyed cells
// are still present until the frame ends but must not take cells from the new ones.
TEST_F(GridRebuild, CellsDestroyedThisFrameDoNotTakeASlot) {
  UIRect* grid = CreateUIElement("Grid", &canvas->transform(), {330.0f, 400.0f});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->constraintCount = 3;
  layout->cellSize = {110.0f, 100.0f};
  for (int i = 0; i < 4; ++i) CreateUIElement("Old", &grid->transform());
  Frames(1);
  for (Transform* child : std::vector<Transform*>(grid->transform().children())) {
    Destroy(child->gameObject());
  }
  UIRect* first = CreateUIElement("New", &grid->transform());
  layout->ApplyLayout();
  EXPECT_EQ(first->screenRect().min, glm::vec2(105.0f, 580.0f));
  EXPECT_FLOAT_EQ(layout->RequiredHeight(), 100.0f);
}

}  // namespace
}  // namespace zv::test
