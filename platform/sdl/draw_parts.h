// The parts of a frame the FrameDrawer runs in order: the sky, the world (renderers, particles,
// trails) and the UI. Each draws through the shared context; none changes the scene.
// Internal to platform/sdl: includes SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sky_art.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_store.h"

namespace zv {
class Material;
class GameObject;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace zv

namespace zv::sdl {

struct DrawContext {
  Painter& painter;
  TextureStore& textures;
  TextRenderer& text;
  long frame = 0;
  int width = 0, height = 0;  // screen pixels
};

// Projects through a camera into the engine's screen space.
struct Projection {
  const Camera* camera = nullptr;

  // Screen point (pixels, y up) and depth; false when behind the camera.
  bool ToScreen(const glm::vec3& world, glm::vec2& out) const;
  // Screen pixels per world unit at `world` (across the view).
  float PixelsPerUnit(const glm::vec3& world) const;
};

class SkyDrawer {
 public:
  SkyDrawer() = default;
  ~SkyDrawer() { DestroyTexture(background_); }
  SkyDrawer(const SkyDrawer&) = delete;
  SkyDrawer& operator=(const SkyDrawer&) = delete;

  void Draw(DrawContext& ctx, const Camera* camera);

 private:
  SdlTexture background_;
  std::vector<art::Star> stars_;
  const void* material_ = nullptr;
  std::uint64_t version_ = ~0ull, changes_ = ~0ull;
  int width_ = 0, height_ = 0;
  long resizedAt_ = -1;  // frame the screen size last changed, while the sky waits for it to settle
};

struct WorldStats {
  int meshes = 0, particles = 0, trails = 0;
};

class WorldDrawer {
 public:
  WorldStats Draw(DrawContext& ctx, const Camera& camera);

 private:
  struct Item {
    int order;
    int sequence;
    int kind;  // 0 mesh, 1 sprite, 2 trail, 3 particles
    const void* what;
  };
  void DrawMesh(DrawContext& ctx, const Projection& proj, const MeshRenderer& r, bool orbited);
  void DrawSprite(DrawContext& ctx, const Projection& proj, const SpriteRenderer& r);
  int DrawParticles(DrawContext& ctx, const Projection& proj, const ParticleSystem& ps);
  bool DrawTrail(DrawContext& ctx, const Projection& proj, const TrailRenderer& t);

  std::vector<Item> items_;
  std::vector<const GameObject*> shipChain_;
};

class UiDrawer {
 public:
  int Draw(DrawContext& ctx);
  // One line of caption text at the top of the screen, on a dark band.
  void DrawCaption(DrawContext& ctx, const std::string& caption);
};

// The colour a material gives its surface: main colour times "_TintColor" (white when unset).
glm::vec4 SurfaceColor(const Material& m);

}  // namespace zv::sdl
