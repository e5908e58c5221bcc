// Shapes drawn from their cached pictures against the same shapes drawn as triangles: the two
// frames must look the same (tiny mean difference, no visibly different block), and the cache
// must keep under its cap and share pictures where it can.
#include "platform/sdl/shape_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/sdl/shape_painter.h"

namespace zv::sdl {
namespace {

constexpr int kW = 320, kH = 240;

// A software renderer drawing into an opaque grey RGBA surface.
struct Canvas {
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 90, 100, 110, 255);
      SDL_RenderClear(renderer);
      white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
      const Uint32 px = 0xffffffffu;
      SDL_UpdateTexture(white, nullptr, &px, 4);
      painter = std::make_unique<Painter>(renderer);
      painter->SetScreen(kW, kH);
    }
  }
  ~Canvas() {
    painter.reset();
    if (white) SDL_DestroyTexture(white);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  glm::vec4 At(int x, int y) const {
    Uint8 r, g, b, a;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
    return glm::vec4(r, g, b, a) / 255.0f;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* white = nullptr;
  std::unique_ptr<Painter> painter;
};

Corners Upright(glm::vec2 min, glm::vec2 size) {
  return {min, glm::vec2(min.x, min.y + size.y), min + size, glm::vec2(min.x + size.x, min.y)};
}

struct Case {
  std::string name;
  glm::vec2 min, size;
  ImageLook look;
  glm::vec4 color;
};

ImageLook Look(float radius, float border, bool gradient, float blur, float gloss) {
  ImageLook l;
  l.cornerRadius = radius;
  l.borderWidth = border;
  l.borderColor = glm::vec4(1.0f, 0.8f, 0.2f, 0.9f);
  l.gradient = gradient;
  l.gradientBottom = glm::vec4(0.1f, 0.2f, 0.6f, 1.0f);
  if (blur > 0.0f) {
    l.shadow.blur = blur;
    l.shadow.offset = glm::vec2(3.0f, -6.0f);
    l.shadow.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
  }
  l.highlight = glm::vec4(1.0f, 1.0f, 1.0f, gloss);
  return l;
}

const Case kCases[] = {
    {"PlainPill",
     {20.3f, 30.6f},
     {120.0f, 40.0f},
     Look(20.0f, 0, false, 0, 0),
     {0.9f, 0.3f, 0.3f, 1.0f}},
    {"TranslucentDisc",
     {100.5f, 60.25f},
     {61.0f, 61.0f},
     Look(40.0f, 0, false, 0, 0),
     {0.2f, 0.9f, 0.4f, 0.5f}},
    {"BorderedSquareCorners",
     {40.0f, 40.0f},
     {90.0f, 70.0f},
     Look(0.0f, 2.0f, false, 0, 0),
     {0.3f, 0.3f, 0.8f, 1.0f}},
    {"HairlineBorder",
     {30.7f, 50.1f},
     {150.0f, 30.0f},
     Look(6.0f, 0.5f, false, 0, 0),
     {0.4f, 0.4f, 0.4f, 0.8f}},
    {"FullPanel",
     {25.2f, 20.8f},
     {260.0f, 190.0f},
     Look(28.0f, 2.0f, true, 24.0f, 0.3f),
     {0.5f, 0.6f, 0.9f, 1.0f}},
    {"ShadowedSlab",
     {12.0f, 40.5f},
     {290.0f, 150.0f},
     Look(14.0f, 3.0f, false, 26.0f, 0),
     {0.1f, 0.1f, 0.2f, 0.95f}},
};

class ShapePicturesMatch : public ::testing::TestWithParam<Case> {};

TEST_P(ShapePicturesMatch, LooksLikeTheTriangles) {
  const Case& c = GetParam();
  Canvas triangles, pictures;
  ASSERT_TRUE(triangles.painter && pictures.painter) << SDL_GetError();
  const Corners corners = Upright(c.min, c.size);
  DrawShape(*triangles.painter, triangles.white, corners, c.look, c.color);
  ShapePictures cache(pictures.renderer);
  ASSERT_TRUE(cache.Draw(*pictures.painter, corners, c.look, c.color));

  // Mean difference per channel over the frame, and the worst 4 x 4 block's mean.
  double total = 0.0, worstBlock = 0.0;
  for (int by = 0; by < kH; by += 4) {
    for (int bx = 0; bx < kW; bx += 4) {
      double block = 0.0;
      for (int y = by; y < by + 4; ++y) {
        for (int x = bx; x < bx + 4; ++x) {
          const glm::vec4 d = glm::abs(triangles.At(x, y) - pictures.At(x, y));
          block += (d.r + d.g + d.b) / 3.0;
        }
      }
      total += block;
      worstBlock = std::max(worstBlock, block / 16.0);
    }
  }
  EXPECT_LT(total / (kW * kH), 2.0 / 255.0);
  // SDL's triangles sample long straight edges up to half a pixel off from their corners, so
  // an edge may soften or sharpen by that much; a shape moved or recoloured shows far more.
  EXPECT_LT(worstBlock, 0.125);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapePicturesMatch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(ShapePictures, OneColourShapesShareAWhitePictureAndOthersDoNot) {
  Canvas canvas;
  ASSERT_TRUE(canvas.painter) << SDL_GetError();
  ShapePictures cache(canvas.renderer);
  const Corners at = Upright({10.0f, 10.0f}, {80.0f, 30.0f});
  const ImageLook plain = Look(15.0f, 0, false, 0, 0);
  ASSERT_TRUE(cache.Draw(*canvas.painter, at, plain, {1.0f, 0.0f, 0.0f, 1.0f}));
  ASSERT_TRUE(cache.Draw(*canvas.painter, at, plain, {0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(cache.size(), 1u);
  // The last draw is tinted green: not the red of the first.
  const glm::vec4 mid = canvas.At(50, kH - 25);
  EXPECT_GT(mid.g, mid.r);

  const ImageLook bordered = Look(15.0f, 2.0f, false, 0, 0);
  ASSERT_TRUE(cache.Draw(*canvas.painter, at, bordered, {1.0f, 0.0f, 0.0f, 1.0f}));
  ASSERT_TRUE(cache.Draw(*canvas.painter, at, bordered, {0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(cache.size(), 3u);
}

TEST(ShapePictures, StaysUnderItsCapAndLeavesWhatCannotFitToTheCaller) {
  Canvas canvas;
  ASSERT_TRUE(canvas.painter) << SDL_GetError();
  // Room for about two 40 x 40 pictures (with their pixel of fade around them).
  const std::size_t cap = 2 * 44 * 44 * 4 + 100;
  ShapePictures cache(canvas.renderer, cap);
  const ImageLook disc = Look(20.0f, 0, true, 0, 0);  // a gradient: one picture per colour
  for (int i = 0; i < 5; ++i) {
    const float v = 0.2f * static_cast<float>(i);
    ASSERT_TRUE(cache.Draw(*canvas.painter, Upright({10.0f, 10.0f}, {40.0f, 40.0f}), disc,
                           {v, 0.5f, 0.5f, 1.0f}));
    EXPECT_LE(cache.bytes(), cap);
  }
  EXPECT_EQ(cache.size(), 2u);
  // Too tall for the cap (a gradient keeps every row): nothing drawn, the caller draws it.
  EXPECT_FALSE(cache.Draw(*canvas.painter, Upright({0.0f, 0.0f}, {40.0f, 200.0f}), disc,
                          {1.0f, 1.0f, 1.0f, 1.0f}));
  // Turned shapes are the caller's too.
  const Corners turned{glm::vec2(50, 10), glm::vec2(30, 30), glm::vec2(50, 50), glm::vec2(70, 30)};
  EXPECT_FALSE(cache.Draw(*canvas.painter, turned, disc, {1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_LE(cache.bytes(), cap);
}

}  // namespace
}  // namespace zv::sdl
