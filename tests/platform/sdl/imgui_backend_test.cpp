// The debug overlay drawn with Dear ImGui through our SDL-renderer backend onto a software
// surface: the channel tool's widgets land where they should, in their colours, the pointer
// presses its buttons and drags its slider, and nothing is drawn while the overlay is hidden.
#include "platform/sdl/imgui_backend.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/debug/debug_overlay.h"
#include "game/debug/channel_debug.h"
#include "platform/headless/headless_backend.h"

namespace zv {
namespace {

struct Rgb {
  int r, g, b;
};

class ImGuiOverlayTest : public ::testing::Test {
 protected:
  ImGuiOverlayTest() : backend(engine, 1.0f / 60.0f) {
    Log::SetEcho(false);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    tool = engine.scene().CreateObject("Tool")->AddComponent<ChannelDebug>();
    backend.RunFrame();
  }
  ~ImGuiOverlayTest() override {
    overlay.Shutdown();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // One overlay frame with the pointer at (x, y), its button held or not.
  void DrawWithPointer(float x, float y, bool down) {
    overlay.SetPointer(x, y, down);
    Draw();
  }
  void Draw() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 200, 255);
    SDL_RenderClear(renderer);
    overlay.RenderFrame(engine);
    SDL_RenderFlush(renderer);
  }
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  Engine engine;
  HeadlessBackend backend;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  ImGuiOverlay overlay;
  ChannelDebug* tool = nullptr;
};

TEST_F(ImGuiOverlayTest, DrawsTheChannelToolWhereItBelongs) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  ASSERT_TRUE(overlay.Init(nullptr, renderer));
  DebugOverlay::Current()->SetVisible(true);
  Draw();
  Draw();  // the first frame lays windows out; the second draws them settled

  // Channel 4 is chosen: its button (4 * 13 + 12, 860, 13 x 25) is red, the next one white.
  const Rgb chosen = At(66, 863);
  EXPECT_GT(chosen.r, 150);
  EXPECT_LT(chosen.g, 80);
  EXPECT_LT(chosen.b, 80);
  const Rgb other = At(79, 863);
  EXPECT_GT(other.r, 200);
  EXPECT_GT(other.g, 200);
  EXPECT_GT(other.b, 200);
  // The status box at the bottom is opaque black; the title box darkens what lies under it.
  const Rgb status = At(14, 933);
  EXPECT_LT(status.b, 10);
  const Rgb title = At(14, 13);
  EXPECT_LT(title.b, 120);
  EXPECT_GT(title.b, 30);
  // Away from the widgets the game's picture shows through.
  const Rgb clear = At(270, 480);
  EXPECT_EQ(clear.b, 200);
}

TEST_F(ImGuiOverlayTest, ThePointerPressesAButtonAndDragsTheSlider) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  ASSERT_TRUE(overlay.Init(nullptr, renderer));
  DebugOverlay::Current()->SetVisible(true);

  // Button i sits at (i * (540 / 40) + 12, 960 - 100), 13 x 25 pixels.
  const float bx = 7 * 13 + 12 + 6, by = 960 - 100 + 12;
  DrawWithPointer(bx, by, false);
  DrawWithPointer(bx, by, true);
  EXPECT_EQ(tool->currentChannel, 4) << "a button acts on release";
  DrawWithPointer(bx, by, false);
  EXPECT_EQ(tool->currentChannel, 7);
  EXPECT_EQ(tool->audioChannel, 7);
  Draw();
  EXPECT_GT(At(7 * 13 + 12 + 2, 863).r, 150) << "the new choice is drawn red";
  EXPECT_LT(At(7 * 13 + 12 + 2, 863).g, 80);

  // Dragging the slider (15, 960 - 60, 510 x 40) past its right end sets the sensitivity to 1.
  DrawWithPointer(100, 920, false);
  DrawWithPointer(100, 920, true);
  DrawWithPointer(600, 920, true);
  DrawWithPointer(600, 920, false);
  EXPECT_FLOAT_EQ(tool->audioSensibility, 1.0f);

  // Pressing where no widget is changes nothing.
  DrawWithPointer(270, 480, false);
  DrawWithPointer(270, 480, true);
  DrawWithPointer(270, 480, false);
  EXPECT_EQ(tool->currentChannel, 7);
  EXPECT_FLOAT_EQ(tool->audioSensibility, 1.0f);
}

TEST_F(ImGuiOverlayTest, DrawsNothingWhileHidden) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  ASSERT_TRUE(overlay.Init(nullptr, renderer));
  Draw();
  EXPECT_EQ(At(66, 863).b, 200);
  EXPECT_EQ(At(14, 933).b, 200);
}

}  // namespace
}  // namespace zv
