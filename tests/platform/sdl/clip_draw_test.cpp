// The sponsor clip as drawn: its world in its view, letterboxed on the clip's backdrop, with the
// ship where the clip's camera puts it, somewhere else a second later.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "game/services/ads_manager.h"
#include "game/services/sponsor_clip_world.h"
#include "game/ui/sponsor_clip_ui_manager.h"
#include "platform/sdl/offscreen.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

// Where the clip's ship is on the game's screen (pixels, y up).
glm::vec2 ShipOnScreen(const ClipView& view) {
  const glm::vec3 ship = view.world->ShipPosition();
  SponsorClipWorld::Scope inside(*view.world);
  return view.screenRect.min + glm::vec2(Camera::main()->WorldToScreenPoint(ship));
}

// The brightest pixel within `radius` of `at` (y up), 0..1.
float BrightestNear(const RgbaImage& img, glm::vec2 at, int radius) {
  float best = 0.0f;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = std::clamp(static_cast<int>(at.x) + dx, 0, img.width - 1);
      const int y = std::clamp(img.height - 1 - static_cast<int>(at.y) + dy, 0, img.height - 1);
      const glm::vec4 c = img.Get(x, y);
      best = std::max(best, (c.r + c.g + c.b) / 3.0f);
    }
  }
  return best;
}

TEST(ClipDraw, TheWorldIsDrawnInItsViewAndItsShipMovesOn) {
  test::FlowWorld w;
  RewardedVideoService::Get().SetAtOnce(false);
  OffscreenRenderer renderer(Screen::width(), Screen::height());
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  w.StartLevel(6);
  w.scene.ads->ShowRewardVideo(RewardVideoType::revive);
  w.Seconds(1.0);

  ClipView view = ShowingClipView();
  ASSERT_NE(view.world, nullptr);
  const RgbaImage first = renderer.DrawFrame();
  EXPECT_GT(renderer.drawer().stats().meshes, 0);
  const glm::vec2 shipFirst = ShipOnScreen(view);
  EXPECT_GT(BrightestNear(first, shipFirst, 4), 0.5f)
      << "the ship at " << shipFirst.x << ", " << shipFirst.y;

  w.Seconds(1.0);
  view = ShowingClipView();
  const RgbaImage second = renderer.DrawFrame();
  const glm::vec2 shipSecond = ShipOnScreen(view);
  EXPECT_GT(BrightestNear(second, shipSecond, 4), 0.5f);
  EXPECT_GT(glm::distance(shipFirst, shipSecond), 10.0f);

  // Beside the letterboxed view: the clip's backdrop, not the frozen game.
  const glm::vec4 side =
      second.Get(static_cast<int>(view.screenRect.min.x * 0.5f), second.height / 2);
  EXPECT_NEAR(side.r, view.backdrop.r, 0.02f);
  EXPECT_NEAR(side.g, view.backdrop.g, 0.02f);
  EXPECT_NEAR(side.b, view.backdrop.b, 0.02f);
}

}  // namespace
}  // namespace zv
