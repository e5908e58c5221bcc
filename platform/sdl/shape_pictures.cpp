// Shapes painted per pixel from the rounded rectangle's signed distance (d < 0 inside). Each
// layer's coverage is the one DrawShape's triangle bands give at that distance: edges fade over
// one pixel centred on the edge, the shadow falls off smoothly across its blur, and inside the
// corner radius the inner outlines turn square, as the exact distance's level lines do.
#include "platform/sdl/shape_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace zv::sdl {
namespace {

constexpr float kSteps = 8.0f;  // quantisation of sizes and positions: an eighth of a pixel

std::int32_t Quantise(float v) {
  return static_cast<std::int32_t>(std::lround(v * kSteps));
}
float Dequantise(std::int32_t q) {
  return static_cast<float>(q) / kSteps;
}

std::int32_t Packed(glm::vec4 c) {
  const SDL_Color k = ToSdlColor(c);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(k.r) << 24 |
                                   static_cast<std::uint32_t>(k.g) << 16 |
                                   static_cast<std::uint32_t>(k.b) << 8 | k.a);
}
glm::vec4 Unpacked(std::int32_t p) {
  const auto u = static_cast<std::uint32_t>(p);
  return glm::vec4(static_cast<float>(u >> 24 & 255u), static_cast<float>(u >> 16 & 255u),
                   static_cast<float>(u >> 8 & 255u), static_cast<float>(u & 255u)) /
         255.0f;
}

bool Near(float a, float b) {
  return std::abs(a - b) < 0.01f;
}

float Saturate(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

bool HasBorder(const ImageLook& look) {
  return look.borderWidth > 0.0f && look.borderColor.a > 0.0f;
}

// One colour everywhere: the picture can be white and tinted when drawn.
bool Plain(const ImageLook& look) {
  return !look.shadow.visible() && !look.gradient && look.highlight.a <= 0.0f && !HasBorder(look);
}

// Signed distance from the edge of the w x h rectangle with corner radius r (lower-left corner
// at the local origin).
float Distance(glm::vec2 p, glm::vec2 half, float r) {
  const glm::vec2 q = glm::abs(p - half) - (half - glm::vec2(r));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Straight-alpha "over".
glm::vec4 Over(glm::vec4 dst, glm::vec3 rgb, float a) {
  if (a <= 0.0f) return dst;
  const float out = a + dst.a * (1.0f - a);
  const glm::vec3 c = (rgb * a + glm::vec3(dst) * dst.a * (1.0f - a)) / out;
  return glm::vec4(c, out);
}

// The pixels the shape touches, in whole pixels from the one holding its lower-left corner.
struct Bounds {
  glm::ivec2 min{0}, max{0};
  glm::ivec2 size() const { return max - min; }
};

Bounds BoundsOf(float w, float h, glm::vec2 frac, const ImageLook& look) {
  glm::vec2 lo(-2.0f), hi(w + 2.0f, h + 2.0f);
  if (look.shadow.visible()) {
    const float reach = std::max(look.shadow.blur, 1.0f) * 0.5f + 1.0f;
    lo = glm::min(lo, look.shadow.offset - glm::vec2(reach));
    hi = glm::max(hi, glm::vec2(w, h) + look.shadow.offset + glm::vec2(reach));
  }
  Bounds b;
  b.min = glm::ivec2(glm::floor(frac + lo));
  b.max = glm::ivec2(glm::ceil(frac + hi));
  return b;
}

// Whole pixels of a w x h shape's middle that can be left out of its picture: all but a few
// beyond where the corners, border and shadow reach. None along y when a gradient or the gloss
// changes the colour with height.
glm::ivec2 Cut(float w, float h, float radius, const ImageLook& look) {
  float reach = radius + std::max(look.borderWidth, 1.0f) + 2.0f;
  if (look.shadow.visible()) {
    reach += std::max(look.shadow.blur, 1.0f) * 0.5f +
             std::max(std::abs(look.shadow.offset.x), std::abs(look.shadow.offset.y)) + 1.0f;
  }
  constexpr float kKeep = 4.0f;  // pixels of middle kept, so its centre stays clear of the edges
  const auto along = [&](float size) {
    return std::max(0, static_cast<int>(std::floor(size - 2.0f * reach - kKeep)));
  };
  const bool flatY = !look.gradient && look.highlight.a <= 0.0f;
  return {along(w), flatY ? along(h) : 0};
}

}  // namespace

ShapePicture PaintShape(float w, float h, glm::vec2 frac, const ImageLook& look, glm::vec4 color) {
  ShapePicture pic;
  if (!(w > 0.0f) || !(h > 0.0f)) return pic;
  const Bounds b = BoundsOf(w, h, frac, look);
  const glm::ivec2 size = b.size();
  pic.origin = b.min;
  pic.image = RgbaImage(size.x, size.y);

  const glm::vec2 half(0.5f * w, 0.5f * h);
  const float shorter = std::min(w, h);
  const float radius = std::clamp(look.cornerRadius, 0.0f, 0.5f * shorter);
  const bool shadow = look.shadow.visible();
  const float blur = std::max(look.shadow.blur, 1.0f);
  const float glossInset = std::max(look.borderWidth, 0.0f) + 1.0f;
  const bool gloss = look.highlight.a > 0.0f && w > 2.0f * glossInset && h > 2.0f * glossInset;
  const bool border = HasBorder(look);
  const float borderWidth = std::min(look.borderWidth, 0.5f * shorter);
  const float band = std::max(borderWidth, 1.0f), cover = std::min(borderWidth, 1.0f);
  const glm::vec4 bottom = look.gradient ? look.gradientBottom : color;

  for (int row = 0; row < size.y; ++row) {
    // Rows run top first; engine y runs up.
    // Sampled where SDL's geometry samples a pixel (its lower right corner, in engine
    // space), so a picture lands exactly where the triangles did.
    const float y = static_cast<float>(b.max.y - 1 - row) - frac.y;
    const float height = Saturate(y / h);
    const glm::vec4 fillColor = glm::mix(bottom, color, height);
    const float glossT = Saturate((height - 0.5f) / 0.5f);
    for (int col = 0; col < size.x; ++col) {
      const glm::vec2 p(static_cast<float>(b.min.x + col) + 1.0f - frac.x, y);
      const float d = Distance(p, half, radius);
      glm::vec4 px(0.0f);
      if (shadow) {
        const float t =
            Saturate((Distance(p - look.shadow.offset, half, radius) + 0.5f * blur) / blur);
        px = Over(px, glm::vec3(look.shadow.color),
                  look.shadow.color.a * (1.0f - t * t * (3.0f - 2.0f * t)));
      }
      px = Over(px, glm::vec3(fillColor), fillColor.a * Saturate(0.5f - d));
      if (gloss) {
        px = Over(px, glm::vec3(look.highlight),
                  look.highlight.a * glossT * Saturate(0.5f - (d + glossInset)));
      }
      if (border) {
        const float a = cover * std::min(Saturate(0.5f - d), Saturate(d + band + 0.5f));
        px = Over(px, glm::vec3(look.borderColor), look.borderColor.a * a);
      }
      pic.image.Set(col, row, px.a > 0.0f ? px : glm::vec4(0.0f));
    }
  }
  return pic;
}

std::size_t ShapePictures::KeyHash::operator()(const Key& k) const {
  // FNV-1a in 64 bits, folded to size_t (32 bits in the browser build).
  std::uint64_t h = 1469598103934665603ull;
  for (std::int32_t v : k) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

ShapePictures::~ShapePictures() {
  for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
}

void ShapePictures::Evict(std::size_t incoming) {
  while (!entries_.empty() && bytes_ + incoming > cap_) {
    Entry& last = entries_.back();
    bytes_ -= static_cast<std::size_t>(last.size.x) * static_cast<std::size_t>(last.size.y) * 4u;
    SDL_DestroyTexture(last.texture);
    index_.erase(last.key);
    entries_.pop_back();
  }
}

bool ShapePictures::Draw(Painter& painter, const Corners& c, const ImageLook& look,
                         glm::vec4 color) {
  const bool upright = Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[1].y, c[2].y) &&
                       Near(c[0].y, c[3].y) && c[3].x > c[0].x && c[1].y > c[0].y;
  if (!upright || !renderer_) return false;

  // The corner's pixel and its place within it, to an eighth of a pixel.
  glm::ivec2 cell(glm::floor(c[0]));
  glm::ivec2 frac8(Quantise(c[0].x - static_cast<float>(cell.x)),
                   Quantise(c[0].y - static_cast<float>(cell.y)));
  for (int i = 0; i < 2; ++i) {
    if (frac8[i] >= static_cast<int>(kSteps)) {
      frac8[i] = 0;
      ++cell[i];
    }
  }
  const std::int32_t fullW8 = Quantise(c[3].x - c[0].x), fullH8 = Quantise(c[1].y - c[0].y);
  if (fullW8 <= 0 || fullH8 <= 0) return false;
  const float radius =
      std::clamp(look.cornerRadius, 0.0f, 0.5f * std::min(Dequantise(fullW8), Dequantise(fullH8)));
  // Large shapes are painted with their middle left out, whole pixels of it, and drawn in nine
  // parts with the middle row and column stretched: along x nothing changes in the middle;
  // along y only without a gradient or gloss.
  const glm::ivec2 cut = Cut(Dequantise(fullW8), Dequantise(fullH8), radius, look);
  const std::int32_t w8 = fullW8 - cut.x * static_cast<int>(kSteps);
  const std::int32_t h8 = fullH8 - cut.y * static_cast<int>(kSteps);
  const bool plain = Plain(look);
  const glm::vec4 shade = plain ? glm::vec4(1.0f) : color;
  const bool shadow = look.shadow.visible();
  const Key key{w8,
                h8,
                frac8.x,
                frac8.y,
                Quantise(radius),
                HasBorder(look) ? Quantise(look.borderWidth) : 0,
                shadow ? Quantise(look.shadow.blur) : 0,
                shadow ? Quantise(look.shadow.offset.x) : 0,
                shadow ? Quantise(look.shadow.offset.y) : 0,
                Packed(shade),
                look.gradient ? Packed(look.gradientBottom) : Packed(shade),
                HasBorder(look) ? Packed(look.borderColor) : 0,
                shadow ? Packed(look.shadow.color) : 0,
                look.highlight.a > 0.0f ? Packed(look.highlight) : 0,
                0};

  auto found = index_.find(key);
  if (found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
  } else {
    // Paint from the quantised values, so a picture does not depend on which shape made it.
    ImageLook q = look;
    q.cornerRadius = Dequantise(key[4]);
    q.borderWidth = Dequantise(key[5]);
    q.shadow.blur = Dequantise(key[6]);
    q.shadow.offset = glm::vec2(Dequantise(key[7]), Dequantise(key[8]));
    q.gradientBottom = Unpacked(key[10]);
    q.borderColor = Unpacked(key[11]);
    q.shadow.color = Unpacked(key[12]);
    q.highlight = Unpacked(key[13]);
    const float w = Dequantise(w8), h = Dequantise(h8);
    const glm::vec2 frac(Dequantise(frac8.x), Dequantise(frac8.y));
    const glm::ivec2 size = BoundsOf(w, h, frac, q).size();
    const std::size_t bytes =
        static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u;
    if (bytes > cap_) return false;
    const ShapePicture pic = PaintShape(w, h, frac, q, Unpacked(key[9]));
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pic.image.width, pic.image.height);
    if (!t) {
      Log::Warning(std::string("sdl: cannot create a shape picture: ") + SDL_GetError());
      return false;
    }
    SDL_UpdateTexture(t, nullptr, pic.image.pixels.data(), pic.image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Evict(bytes);
    entries_.push_front(Entry{key, t, pic.origin, size});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
  }
  const Entry& e = *entries_.begin();
  const SDL_Color k = ToSdlColor(plain ? color : glm::vec4(1.0f));
  SDL_SetTextureColorMod(e.texture, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(e.texture, k.a);
  const int left = cell.x + e.origin.x;
  const int top = painter.height() - (cell.y + e.origin.y + e.size.y + cut.y);
  // Columns (and rows) before the middle one, the middle one stretched over the cut, the rest.
  const auto spans = [](int size, int middle, int extra) {
    return std::array<std::array<int, 4>, 3>{
        {{0, middle, 0, middle},
         {middle, 1, middle, 1 + extra},
         {middle + 1, size - middle - 1, middle + 1 + extra, size - middle - 1}}};
  };
  const auto xs = spans(e.size.x, e.size.x / 2, cut.x);
  const auto ys = spans(e.size.y, e.size.y / 2, cut.y);
  for (const auto& y : ys) {
    for (const auto& x : xs) {
      if (x[1] <= 0 || y[1] <= 0) continue;
      const SDL_Rect src{x[0], y[0], x[1], y[1]};
      const SDL_Rect dst{left + x[2], top + y[2], x[3], y[3]};
      SDL_RenderCopy(renderer_, e.texture, &src, &dst);
    }
  }
  return true;
}

}  // namespace zv::sdl
