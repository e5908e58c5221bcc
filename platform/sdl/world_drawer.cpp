// The world through the main camera: mesh renderers (procedural shapes), sprite renderers,
// trails and particle systems, sorted by sorting order with ties in scene order.
//
// A renderer's quad lies in its object's local x-y plane, so it is placed by projecting its four
// corners: position, rotation, scale and the camera's projection all come out right. Round
// shapes (planets, rings, glows) are drawn upright at the projected centre and size instead,
// so a planet's light keeps coming from the same side while its object turns.
#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "platform/sdl/draw_parts.h"
#include "platform/sdl/procedural_art.h"

namespace zv::sdl {
namespace {

// A gravity field holding the ship shines this much brighter.
constexpr float kOrbitBrighten = 2.8f;
// Particles and trail points smaller than this (pixels) are not drawn.
constexpr float kMinPixels = 0.35f;

enum Kind { kMesh = 0, kSprite = 1, kTrail = 2, kParticles = 3 };

const Material& MaterialOf(const Renderer& r) {
  static const Material fallback;
  return r.sharedMaterial() ? *r.sharedMaterial() : fallback;
}

struct Bounds {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// A ring as a mesh of thin bands rather than a picture: only the pixels near the line (and the
// faint band of field inside it) are touched, where a quad would blend its whole square. The
// profile across the line matches RingArt's: an antialiased line at 0.96 of the radius with a
// faint field fading inward over the last tenth of the radius.
void DrawRing(Painter& painter, glm::vec2 centre, glm::vec2 radii, glm::vec4 color,
              SDL_BlendMode blend) {
  const float r = std::max(radii.x, radii.y) * 0.96f;
  if (r < 1.0f) return;
  const float hw = std::max(0.9f, 0.012f * r);
  // Radii of the bands (as fractions of the line's radius) and the alpha at each.
  const float in = 1.0f - (hw + 1.0f) / r, core0 = 1.0f - hw / r, core1 = 1.0f + hw / r,
              out = 1.0f + (hw + 1.0f) / r;
  const float fieldStart = 0.9f;
  const float profile[][2] = {
      {fieldStart, 0.0f}, {in, 0.16f}, {core0, 1.0f}, {core1, 1.0f}, {out, 0.0f}};
  constexpr int kBands = 5;
  const int segments = std::clamp(static_cast<int>(6.2832f * r / 5.0f), 24, 160);
  const glm::vec2 scale = radii / std::max(radii.x, radii.y);
  for (int i = 0; i <= segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec2 dir = glm::vec2(std::cos(a), std::sin(a)) * scale * r;
    for (const auto& band : profile)
      painter.AddVertex(centre + dir * band[0], glm::vec4(glm::vec3(color), color.a * band[1]),
                        {0.0f, 0.0f});
  }
  for (int i = 0; i < segments; ++i) {
    for (int b = 0; b + 1 < kBands; ++b) {
      const int a0 = i * kBands + b, a1 = a0 + 1, b0 = a0 + kBands, b1 = b0 + 1;
      for (int k : {a0, b0, a1, a1, b0, b1}) painter.AddIndex(k);
    }
  }
  painter.Flush(nullptr, blend);
}

}  // namespace

glm::vec4 SurfaceColor(const Material& m) {
  return m.color() * m.GetColor(Material::kTintColor, glm::vec4(1.0f));
}

bool Projection::ToScreen(const glm::vec3& world, glm::vec2& out) const {
  const glm::vec3 s = camera->WorldToScreenPoint(world);
  if (!camera->orthographic && s.z < camera->nearClipPlane) return false;
  out = glm::vec2(s.x, s.y);
  return true;
}

float Projection::PixelsPerUnit(const glm::vec3& world) const {
  const glm::vec3 right = camera->gameObject()->transform().right();
  const glm::vec3 a = camera->WorldToScreenPoint(world),
                  b = camera->WorldToScreenPoint(world + right);
  return glm::length(glm::vec2(b) - glm::vec2(a));
}

WorldStats WorldDrawer::Draw(DrawContext& ctx, const Camera& camera) {
  WorldStats stats;
  Scene* scene = Scene::Current();
  if (!scene) return stats;

  // The ship's ancestors: a gravity field among them is the one the ship orbits.
  shipChain_.clear();
  if (const GameObject* ship = scene->FindWithTag("Player")) {
    for (const Transform* t = ship->transform().parent(); t; t = t->parent())
      shipChain_.push_back(t->gameObject());
  }

  items_.clear();
  int sequence = 0;
  for (const auto& owned : scene->objects()) {
    const GameObject* go = owned.get();
    if (!go->activeInHierarchy() || go->isTemplate() || go->isDestroyMarked()) continue;
    for (const auto& c : go->components()) {
      const Component* comp = c.get();
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(comp)) {
        if (mr->enabled()) items_.push_back({mr->sortingOrder, sequence++, kMesh, mr});
      } else if (const auto* sr = dynamic_cast<const SpriteRenderer*>(comp)) {
        if (sr->enabled() && !sr->sprite().empty())
          items_.push_back({sr->sortingOrder, sequence++, kSprite, sr});
      } else if (const auto* tr = dynamic_cast<const TrailRenderer*>(comp)) {
        if (tr->enabled() && tr->positionCount() > 0)
          items_.push_back({tr->sortingOrder, sequence++, kTrail, tr});
      } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(comp)) {
        if (ps->enabled() && ps->particleCount() > 0) {
          items_.push_back({ps->renderer.sortingOrder, sequence++, kParticles, ps});
        }
      }
    }
  }
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });

  const Projection proj{&camera};
  for (const Item& it : items_) {
    switch (it.kind) {
      case kMesh: {
        const auto* mr = static_cast<const MeshRenderer*>(it.what);
        const bool orbited =
            mr->shape == MeshShape::Ring &&
            std::find(shipChain_.begin(), shipChain_.end(), mr->gameObject()) != shipChain_.end();
        DrawMesh(ctx, proj, *mr, orbited);
        stats.meshes++;
        break;
      }
      case kSprite:
        DrawSprite(ctx, proj, *static_cast<const SpriteRenderer*>(it.what));
        stats.meshes++;
        break;
      case kTrail:
        if (DrawTrail(ctx, proj, *static_cast<const TrailRenderer*>(it.what))) stats.trails++;
        break;
      default:
        stats.particles += DrawParticles(ctx, proj, *static_cast<const ParticleSystem*>(it.what));
        break;
    }
  }
  return stats;
}

void WorldDrawer::DrawMesh(DrawContext& ctx, const Projection& proj, const MeshRenderer& r,
                           bool orbited) {
  const glm::mat4 m = r.gameObject()->transform().localToWorldMatrix();
  const glm::vec2 half = r.size * 0.5f * art::ShapeMargin(r.shape);
  const glm::vec2 local[4] = {
      {-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
  Corners sc;
  for (int i = 0; i < 4; ++i) {
    if (!proj.ToScreen(glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f)), sc[static_cast<size_t>(i)]))
      return;
  }
  const float wpx = glm::length(sc[3] - sc[0]), hpx = glm::length(sc[1] - sc[0]);
  if (wpx < 0.5f && hpx < 0.5f) return;
  if (art::ShapeIsRound(r.shape)) {
    const glm::vec2 c = (sc[0] + sc[2]) * 0.5f, e(wpx * 0.5f, hpx * 0.5f);
    sc = {c - e, glm::vec2(c.x - e.x, c.y + e.y), c + e, glm::vec2(c.x + e.x, c.y - e.y)};
  }
  Bounds b;
  for (const glm::vec2& p : sc) b.Add(p);
  if (!ctx.painter.OnScreen(b.min, b.max)) return;

  const Material& mat = MaterialOf(r);
  glm::vec4 color = SurfaceColor(mat);
  if (orbited) color.a = std::min(1.0f, color.a * kOrbitBrighten);
  const MaterialTexture& main = mat.mainTexture();
  if (r.shape == MeshShape::Ring && main.empty()) {
    DrawRing(ctx.painter, (sc[0] + sc[2]) * 0.5f, glm::vec2(wpx, hpx) * 0.5f, color,
             ToSdl(mat.blendMode()));
    return;
  }
  SdlTexture tex;
  if (main.texture && main.texture->hasPixels()) {
    tex = ctx.textures.Engine(main.texture);
  } else if (!main.name.empty()) {
    tex = ctx.textures.Named(main.name, std::max(wpx, hpx));
  }
  if (!tex) {
    tex = ctx.textures.Shape(r.shape, r.variant, glm::vec3(color), wpx, hpx);
    if (art::ShapeBakesColor(r.shape)) color = glm::vec4(1.0f, 1.0f, 1.0f, color.a);
  }
  ctx.painter.Quad(tex.texture, sc, color, ToSdl(mat.blendMode()));
}

void WorldDrawer::DrawSprite(DrawContext& ctx, const Projection& proj, const SpriteRenderer& r) {
  const Sprite& sp = r.sprite();
  const SdlTexture tex = ctx.textures.Engine(sp.texture);
  if (!tex) return;
  const glm::vec2 size = r.drawSize();
  const glm::vec2 lo = -sp.pivot * size, hi = (glm::vec2(1.0f) - sp.pivot) * size;
  const glm::mat4 m = r.gameObject()->transform().localToWorldMatrix();
  const glm::vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  Corners sc;
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    if (!proj.ToScreen(glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f)), sc[static_cast<size_t>(i)]))
      return;
    b.Add(sc[static_cast<size_t>(i)]);
  }
  if (!ctx.painter.OnScreen(b.min, b.max)) return;
  // The sprite's rectangle counts from the bottom-left pixel; SDL's texture space from the top.
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  glm::vec4 uv(sp.rect.x / tw, 1.0f - (sp.rect.y + sp.rect.w) / th, (sp.rect.x + sp.rect.z) / tw,
               1.0f - sp.rect.y / th);
  if (r.flipX) std::swap(uv.x, uv.z);
  if (r.flipY) std::swap(uv.y, uv.w);
  const glm::vec4 color =
      r.color * (r.sharedMaterial() ? SurfaceColor(*r.sharedMaterial()) : glm::vec4(1.0f));
  ctx.painter.Quad(tex.texture, sc, color, ToSdl(MaterialOf(r).blendMode()), uv);
}

int WorldDrawer::DrawParticles(DrawContext& ctx, const Projection& proj, const ParticleSystem& ps) {
  const ParticleRendererModule& rm = ps.renderer;
  SdlTexture tex = ctx.textures.SoftDot();
  bool textured = false;
  glm::vec4 tint(1.0f);
  if (rm.material) {
    tint = SurfaceColor(*rm.material);
    const MaterialTexture& main = rm.material->mainTexture();
    if (main.texture && main.texture->hasPixels()) {
      tex = ctx.textures.Engine(main.texture);
      textured = true;
    } else if (!main.name.empty()) {
      if (SdlTexture named = ctx.textures.Named(main.name, 32.0f)) {
        tex = named;
        textured = true;
      }
    }
  }
  const Camera& cam = *proj.camera;
  const float flatPpu =
      cam.orthographic ? proj.PixelsPerUnit(ps.gameObject()->transform().position()) : 0.0f;
  int drawn = 0;
  for (const Particle& p : ps.particles()) {
    glm::vec2 c;
    if (!proj.ToScreen(p.position, c)) continue;
    const float ppu = cam.orthographic ? flatPpu : proj.PixelsPerUnit(p.position);
    const float r = 0.5f * p.size * ppu;
    const glm::vec4 col = p.color * tint;
    if (r < kMinPixels || col.a <= 0.0f) continue;
    if (!ctx.painter.OnScreen(c - glm::vec2(r), c + glm::vec2(r))) continue;
    // A round dot looks the same at any angle; only pictures turn.
    glm::vec2 ax(r, 0.0f), ay(0.0f, r);
    if (textured && p.rotation != 0.0f) {
      const float a = glm::radians(-p.rotation);
      ax = glm::vec2(std::cos(a), std::sin(a)) * r;
      ay = glm::vec2(-std::sin(a), std::cos(a)) * r;
    }
    const int first = ctx.painter.AddVertex(c - ax - ay, col, {0.0f, 1.0f});
    ctx.painter.AddVertex(c - ax + ay, col, {0.0f, 0.0f});
    ctx.painter.AddVertex(c + ax + ay, col, {1.0f, 0.0f});
    ctx.painter.AddVertex(c + ax - ay, col, {1.0f, 1.0f});
    ctx.painter.AddQuadIndices(first);
    ++drawn;
  }
  ctx.painter.Flush(tex.texture, ToSdl(rm.blendMode));
  return drawn;
}

bool WorldDrawer::DrawTrail(DrawContext& ctx, const Projection& proj, const TrailRenderer& t) {
  struct Node {
    glm::vec2 p;
    float w;
    glm::vec4 c;
  };
  std::vector<Node> nodes;
  nodes.reserve(static_cast<size_t>(t.positionCount()) + 1);
  const glm::vec4 tint = SurfaceColor(MaterialOf(t));
  const float ppu = proj.PixelsPerUnit(t.headPosition());
  const auto add = [&](const glm::vec3& world, float width, glm::vec4 color) {
    glm::vec2 s;
    if (!proj.ToScreen(world, s)) return;
    if (!nodes.empty() && glm::length(s - nodes.back().p) < 0.5f)
      return;  // no zero-length segments
    nodes.push_back({s, width * ppu, color * tint});
  };
  for (const TrailPoint& p : t.points()) add(p.position, t.WidthAt(p), t.ColorAt(p));
  if (t.emitting) add(t.headPosition(), t.startWidth, t.colorGradient.Evaluate(0.0f));
  if (nodes.size() < 2) return false;

  Painter& painter = ctx.painter;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const glm::vec2 prev = nodes[i == 0 ? 0 : i - 1].p,
                    next = nodes[std::min(i + 1, nodes.size() - 1)].p;
    glm::vec2 dir = next - prev;
    const float len = glm::length(dir);
    dir = len > 1e-4f ? dir / len : glm::vec2(0.0f, 1.0f);
    const glm::vec2 n(-dir.y, dir.x);
    const float hw = std::max(nodes[i].w * 0.5f, kMinPixels);
    // Across the ribbon the soft dot's profile runs from edge (u = 0 or 1) to core (u = 0.5).
    painter.AddVertex(nodes[i].p + n * hw, nodes[i].c, {0.0f, 0.5f});
    painter.AddVertex(nodes[i].p - n * hw, nodes[i].c, {1.0f, 0.5f});
  }
  // Vertex indices of this batch start where the batch does (the painter is empty here).
  for (int i = 0; i + 1 < static_cast<int>(nodes.size()); ++i) {
    const int a = 2 * i;
    for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) painter.AddIndex(k);
  }
  painter.Flush(ctx.textures.SoftDot().texture, ToSdl(MaterialOf(t).blendMode()));
  return true;
}

}  // namespace zv::sdl
