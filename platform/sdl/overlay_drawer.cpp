#include "platform/sdl/overlay_drawer.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/render/camera.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/text_renderer.h"

namespace zv {
namespace {

constexpr std::array<glm::vec4, kOverlayLayerCount> kLayerColors = {
    glm::vec4(0.3f, 0.9f, 1.0f, 0.9f),    // triggers
    glm::vec4(1.0f, 0.9f, 0.3f, 0.9f),    // orbits
    glm::vec4(1.0f, 0.55f, 0.2f, 0.95f),  // zones
    glm::vec4(0.4f, 1.0f, 0.45f, 1.0f),   // forecast
    glm::vec4(1.0f, 1.0f, 1.0f, 0.8f),    // dead zone
};
constexpr float kLineWidth = 2.0f;
// Sides of the polygon a circle is drawn as.
constexpr int kCircleSides = 48;
constexpr float kLabelPixels = 12.0f;  // at a 960-pixel-high screen
constexpr float kLegendPixels = 14.0f;

glm::vec4 ColorOf(OverlayLayer l) {
  return kLayerColors[static_cast<std::size_t>(l)];
}

}  // namespace

struct OverlayDrawer::Impl {
  explicit Impl(SDL_Renderer* r) : painter(r), text(r) {}
  sdl::Painter painter;
  sdl::TextRenderer text;
  long frame = 0;
  float scale = 1.0f;  // the screen's height over 960

  // A segment as a quad kLineWidth pixels wide (screen space, y up).
  void Segment(glm::vec2 a, glm::vec2 b, glm::vec4 color) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    if (!(len > 0.0f)) return;
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (kLineWidth * 0.5f);
    const int first = painter.AddVertex(a - n, color, {0.0f, 0.0f});
    painter.AddVertex(a + n, color, {0.0f, 0.0f});
    painter.AddVertex(b + n, color, {0.0f, 0.0f});
    painter.AddVertex(b - n, color, {0.0f, 0.0f});
    painter.AddQuadIndices(first);
  }

  void Polyline(const std::vector<glm::vec2>& points, bool closed, glm::vec4 color) {
    for (std::size_t i = 1; i < points.size(); ++i) Segment(points[i - 1], points[i], color);
    if (closed && points.size() > 2) Segment(points.back(), points.front(), color);
  }

  // A text at `at` (its lower-left corner, screen space) on a dark band.
  void Label(const std::string& s, glm::vec2 at, float pixels, glm::vec4 color) {
    if (s.empty() || !text.available()) return;
    const sdl::TextRenderer::Rendered r =
        text.Render(s, pixels * scale, false, 0.0f, TextAlignment::LowerLeft);
    if (!r.texture) return;
    const glm::vec2 size(static_cast<float>(r.width) * r.scale,
                         static_cast<float>(r.height) * r.scale);
    if (!painter.OnScreen(at, at + size)) return;
    painter.FillRect(at - glm::vec2(2.0f), size + glm::vec2(4.0f),
                     glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
    painter.Rect(r.texture, at, size, color, SDL_BLENDMODE_BLEND);
  }
};

OverlayDrawer::OverlayDrawer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}
OverlayDrawer::~OverlayDrawer() = default;

void OverlayDrawer::Draw(const LevelOverlay& overlay, const Camera* camera, int width, int height) {
  if (!camera) return;
  Impl& d = *impl_;
  d.painter.SetScreen(width, height);
  d.scale = static_cast<float>(height) / 960.0f;
  d.text.BeginFrame(++d.frame);
  const auto toScreen = [camera](glm::vec2 p) {
    const glm::vec3 s = camera->WorldToScreenPoint(glm::vec3(p, 0.0f));
    return glm::vec2(s.x, s.y);
  };
  const auto project = [&](const std::vector<glm::vec2>& world) {
    std::vector<glm::vec2> out;
    out.reserve(world.size());
    for (glm::vec2 p : world) out.push_back(toScreen(p));
    return out;
  };
  // Outlines first, in one batch; the labels over all of them.
  for (const OverlayCircle& c : overlay.circles) {
    std::vector<glm::vec2> ring;
    for (int i = 0; i < kCircleSides; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kCircleSides;
      ring.push_back(c.centre + c.radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    d.Polyline(project(ring), true, ColorOf(c.layer));
  }
  for (const OverlayPolyline& l : overlay.lines) {
    d.Polyline(project(l.points), l.closed, ColorOf(l.layer));
  }
  for (const OverlayRect& r : overlay.rects) {
    d.Polyline(project({r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}), true,
               ColorOf(r.layer));
  }
  d.painter.Flush(nullptr, SDL_BLENDMODE_BLEND);

  for (const OverlayCircle& c : overlay.circles) {
    // Fields carry their planet's name beside their top; small volumes are left unlabelled
    // unless they are fields, or the labels would bury the picture.
    if (c.label.rfind("field ", 0) != 0) continue;
    d.Label(c.label, toScreen(c.centre + glm::vec2(0.0f, c.radius)) + glm::vec2(4.0f, 2.0f),
            kLabelPixels, ColorOf(c.layer));
  }
  for (const OverlayPolyline& l : overlay.lines) {
    if (l.points.empty() || l.layer == OverlayLayer::Triggers) continue;
    // Beside where it starts: the ship for the forecast (whose end may lie far off screen),
    // the bottom of the field for an orbit.
    d.Label(l.label, toScreen(l.points.front()) + glm::vec2(12.0f, -16.0f), kLabelPixels,
            ColorOf(l.layer));
  }
  for (const OverlayRect& r : overlay.rects) {
    d.Label(r.label, toScreen({r.min.x, r.max.y}) + glm::vec2(3.0f, 3.0f), kLabelPixels,
            ColorOf(r.layer));
  }
}

void OverlayDrawer::DrawLegend(const std::vector<std::string>& lines, int width, int height) {
  Impl& d = *impl_;
  d.painter.SetScreen(width, height);
  d.scale = static_cast<float>(height) / 960.0f;
  const float lineHeight = (kLegendPixels + 6.0f) * d.scale;
  float y = static_cast<float>(height) - 8.0f * d.scale - lineHeight;
  for (const std::string& line : lines) {
    const bool problem = line.rfind("data:", 0) == 0;
    d.Label(line, {8.0f * d.scale, y}, kLegendPixels,
            problem ? glm::vec4(1.0f, 0.35f, 0.3f, 1.0f) : glm::vec4(0.9f, 0.95f, 1.0f, 1.0f));
    y -= lineHeight;
  }
}

}  // namespace zv
