#include "engine/physics/overlap_search.h"

#include <gtest/gtest.h>

#include "support/overlap_layouts.h"

namespace zv::test {
namespace {

struct LayoutCase {
  const char* name;
  OverlapLayout layout;
  int count;
  int axis;  // the axis the search should sweep
};

// The sweep finds exactly brute force's pairs, in the same order, whichever axis it chose.
TEST(OverlapSearchTest, SamePairsAsBruteForceOnRandomLayouts) {
  const LayoutCase cases[] = {
      {"column", OverlapLayout::Column, 2000, 1},
      {"square", OverlapLayout::Square, 2000, -1},
      {"small column", OverlapLayout::Column, 40, 1},
  };
  OverlapSearch search;
  for (const LayoutCase& c : cases) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      const auto volumes = MakeOverlapVolumes(c.count, c.layout, seed);
      const auto expected = OverlapSearch::BruteForce(volumes);
      const auto found = search.Find(volumes);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(std::vector(found.begin(), found.end()), expected);
      if (c.axis >= 0) {
        EXPECT_EQ(search.sweptAxis(), c.axis);
      }
    }
  }
}

// Bodies decide what may pair: none on either side, or one body on both, never pairs.
TEST(OverlapSearchTest, BodiesFilterPairsAndTouchingCounts) {
  auto sphere = [](float x, float y, std::uintptr_t body) {
    OverlapSearch::Volume v;
    v.shape.center = {x, y, 0.0f};
    v.shape.radius = 0.5f;
    v.shape.aabbMin = v.shape.center - glm::vec3(0.5f);
    v.shape.aabbMax = v.shape.center + glm::vec3(0.5f);
    v.body = body;
    return v;
  };
  // Stacked along y, each touching the next: (0,1) no bodies, (1,2) one body, (2,3) different.
  const std::vector<OverlapSearch::Volume> v = {sphere(0, 0, 0), sphere(0, 1, 0), sphere(0, 2, 7),
                                                sphere(0, 3, 7), sphere(0, 4, 8)};
  OverlapSearch search;
  const auto found = search.Find(v);
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {{1, 2}, {3, 4}};
  EXPECT_EQ(std::vector(found.begin(), found.end()), expected);
  EXPECT_EQ(search.sweptAxis(), 1);
  EXPECT_TRUE(search.Find({}).empty());
}

}  // namespace
}  // namespace zv::test
