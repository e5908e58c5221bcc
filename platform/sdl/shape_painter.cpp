// Rounded shapes as rings of triangles. Every outline is the rounded rectangle pushed out (or
// pulled in) by a signed distance, with the same number of points, so two outlines make a band
// of quads whose alpha runs from one to the other: one pixel wide for an anti-aliased edge,
// the blur's width for a soft shadow.
#include "platform/sdl/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv::sdl {
namespace {

constexpr float kHalfPi = 1.57079633f;
// Shadow bands: enough steps that the smooth fall-off shows no rings.
constexpr int kShadowSteps = 8;

// The shape's rectangle along its own axes: local (0, 0) is the lower-left corner.
struct Frame {
  glm::vec2 origin{0.0f}, eu{1.0f, 0.0f}, ev{0.0f, 1.0f};
  float w = 0.0f, h = 0.0f;

  explicit Frame(const Corners& c)
      : origin(c[0]), w(glm::length(c[3] - c[0])), h(glm::length(c[1] - c[0])) {
    if (w > 0.0f) eu = (c[3] - c[0]) / w;
    if (h > 0.0f) ev = (c[1] - c[0]) / h;
  }
  glm::vec2 Map(glm::vec2 local) const { return origin + eu * local.x + ev * local.y; }
};

struct Outline {
  std::vector<glm::vec2> points;  // local coordinates, counter-clockwise
};

// The outline at signed distance d from the edge (d < 0 inside) of the rectangle with corner
// radius r. Pulled in past the radius, corners turn square, as an inset of a rounded shape does.
Outline OutlineAt(const Frame& f, float r, float d, int segments) {
  const float half = 0.5f * std::min(f.w, f.h);
  const float inset = std::min(std::max(r, -d), half);
  const float radius = std::max(0.0f, r + d);
  const glm::vec2 centres[4] = {
      {f.w - inset, f.h - inset}, {inset, f.h - inset}, {inset, inset}, {f.w - inset, inset}};
  Outline out;
  out.points.reserve(4 * (segments + 1));
  for (int q = 0; q < 4; ++q) {
    for (int i = 0; i <= segments; ++i) {
      const float a =
          kHalfPi * (static_cast<float>(q) + static_cast<float>(i) / static_cast<float>(segments));
      out.points.push_back(centres[q] + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  return out;
}

// Builds the triangles of one shape in the painter's batch.
class ShapeBatch {
 public:
  ShapeBatch(Painter& p, const Frame& f, float radius, int segments)
      : painter_(p), frame_(f), radius_(radius), segments_(segments) {}

  // Colour by height: top at the upper edge, bottom at the lower one.
  void SetColors(glm::vec4 top, glm::vec4 bottom) {
    top_ = top;
    bottom_ = bottom;
  }
  void SetOffset(glm::vec2 local) { offset_ = local; }
  // The bottom colour holds up to this fraction of the height, the blend to the top runs above.
  void SetFadeFrom(float t) { fadeFrom_ = t; }

  // The area inside the outline at distance d, at full alpha.
  void Fan(float d) {
    const Outline o = OutlineAt(frame_, radius_, d, segments_);
    const int centre = Vertex(glm::vec2(frame_.w, frame_.h) * 0.5f, 1.0f);
    const int first = Vertex(o.points[0], 1.0f);
    const int n = static_cast<int>(o.points.size());
    for (int i = 1; i < n; ++i) Vertex(o.points[i], 1.0f);
    for (int i = 0; i < n; ++i) {
      painter_.AddIndex(centre);
      painter_.AddIndex(first + i);
      painter_.AddIndex(first + (i + 1) % n);
    }
  }

  // The band between the outlines at distances d0 and d1, alpha running from a0 to a1.
  void Band(float d0, float a0, float d1, float a1) {
    if (a0 <= 0.0f && a1 <= 0.0f) return;
    const Outline o0 = OutlineAt(frame_, radius_, d0, segments_);
    const Outline o1 = OutlineAt(frame_, radius_, d1, segments_);
    const int n = static_cast<int>(o0.points.size());
    const int first = Vertex(o0.points[0], a0);
    for (int i = 1; i < n; ++i) Vertex(o0.points[i], a0);
    for (int i = 0; i < n; ++i) Vertex(o1.points[i], a1);
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      for (int k : {first + i, first + j, first + n + j, first + i, first + n + j, first + n + i})
        painter_.AddIndex(k);
    }
  }

 private:
  int Vertex(glm::vec2 local, float alpha) {
    const float y = frame_.h > 0.0f ? std::clamp(local.y / frame_.h, 0.0f, 1.0f) : 1.0f;
    const float t = std::clamp((y - fadeFrom_) / (1.0f - fadeFrom_), 0.0f, 1.0f);
    glm::vec4 c = glm::mix(bottom_, top_, t);
    c.a *= alpha;
    return painter_.AddVertex(frame_.Map(local + offset_), c, {0.5f, 0.5f});
  }

  Painter& painter_;
  const Frame& frame_;
  float radius_;
  int segments_;
  glm::vec4 top_{1.0f}, bottom_{1.0f};
  glm::vec2 offset_{0.0f};
  float fadeFrom_ = 0.0f;
};

// Points per quarter circle: chords stay within about a tenth of a pixel of the arc.
int SegmentsFor(float radius) {
  return std::clamp(static_cast<int>(std::ceil(2.0f * std::sqrt(radius))), 2, 24);
}

// A band `width` pixels wide just inside the edge, anti-aliased on both sides: a border. Widths
// under a pixel draw a one-pixel band at that share of alpha.
void EdgeBands(ShapeBatch& b, float width) {
  const float w = std::max(width, 1.0f);
  const float cover = std::min(width, 1.0f);
  b.Band(0.5f, 0.0f, -0.5f, cover);
  if (w > 1.0f) b.Band(-0.5f, cover, -(w - 0.5f), cover);
  b.Band(-(w - 0.5f), cover, -(w + 0.5f), 0.0f);
}

}  // namespace

void DrawShape(Painter& painter, SDL_Texture* white, const Corners& corners, const ImageLook& look,
               glm::vec4 color) {
  const Frame f(corners);
  if (f.w <= 0.0f || f.h <= 0.0f) return;
  const float radius = std::clamp(look.cornerRadius, 0.0f, 0.5f * std::min(f.w, f.h));

  if (look.shadow.visible()) {
    const float blur = std::max(look.shadow.blur, 1.0f);
    ShapeBatch b(painter, f, radius, SegmentsFor(radius + blur * 0.5f));
    b.SetColors(look.shadow.color, look.shadow.color);
    // The offset is in screen pixels; along the shape's own axes it is the same for upright ones.
    b.SetOffset({glm::dot(look.shadow.offset, f.eu), glm::dot(look.shadow.offset, f.ev)});
    b.Fan(-blur * 0.5f);
    for (int i = 0; i < kShadowSteps; ++i) {
      const float t0 = static_cast<float>(i) / kShadowSteps,
                  t1 = static_cast<float>(i + 1) / kShadowSteps;
      // A smooth step from full to none: close to how a blurred edge falls off.
      const auto fall = [](float t) { return 1.0f - t * t * (3.0f - 2.0f * t); };
      b.Band(blur * (t0 - 0.5f), fall(t0), blur * (t1 - 0.5f), fall(t1));
    }
  }

  ShapeBatch fill(painter, f, radius, SegmentsFor(radius + 0.5f));
  fill.SetColors(color, look.gradient ? look.gradientBottom : color);
  fill.Fan(-0.5f);
  fill.Band(-0.5f, 1.0f, 0.5f, 0.0f);

  if (look.highlight.a > 0.0f) {
    // The gloss: the shape pulled in past the border by a pixel, bright at the top and gone by
    // the middle, so it follows the corners wherever it shows.
    const float inset = std::max(look.borderWidth, 0.0f) + 1.0f;
    if (f.w > 2.0f * inset && f.h > 2.0f * inset) {
      ShapeBatch gloss(painter, f, radius, SegmentsFor(radius + 0.5f));
      gloss.SetColors(look.highlight, glm::vec4(glm::vec3(look.highlight), 0.0f));
      gloss.SetFadeFrom(0.5f);
      gloss.Fan(-inset - 0.5f);
      gloss.Band(-inset - 0.5f, 1.0f, -inset + 0.5f, 0.0f);
    }
  }

  if (look.borderWidth > 0.0f && look.borderColor.a > 0.0f) {
    ShapeBatch border(painter, f, radius, SegmentsFor(radius + 0.5f));
    border.SetColors(look.borderColor, look.borderColor);
    EdgeBands(border, std::min(look.borderWidth, 0.5f * std::min(f.w, f.h)));
  }
  painter.Flush(white, SDL_BLENDMODE_BLEND);
}

void DrawOutline(Painter& painter, SDL_Texture* white, const Corners& corners, float radius,
                 float width, glm::vec4 color) {
  const Frame f(corners);
  if (f.w <= 0.0f || f.h <= 0.0f || width <= 0.0f || color.a <= 0.0f) return;
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(f.w, f.h));
  ShapeBatch band(painter, f, r, SegmentsFor(r + 0.5f));
  band.SetColors(color, color);
  EdgeBands(band, std::min(width, 0.5f * std::min(f.w, f.h)));
  painter.Flush(white, SDL_BLENDMODE_BLEND);
}

}  // namespace zv::sdl
