// Renderers: components that say what to draw for their object, as data. The drawing backend
// walks them; nothing here draws.
//
// A renderer is visible when it is enabled and its object is active in the hierarchy (a
// template's renderers are never visible). Draw order: lower `sortingOrder` first; ties in
// scene order.
//
// Materials: `sharedMaterial()` is the material the scene set, possibly shared with other
// renderers. `material()` is this renderer's own: the first call copies the shared one (or
// makes a default material when none was set) and the renderer uses that copy from then on,
// so `sharedMaterial()` then returns it too. Setting a shared material drops the copy. A copy
// of the component (instantiation) shares the original's current material and makes its own
// copy on its first `material()` call.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace zv {

class Renderer : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled, on an object active in the hierarchy.
  bool isVisible() const;

  int sortingOrder = 0;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material (copied on first use, see above). Never null.
  Material& material();
  bool hasInstanceMaterial() const { return instanced_; }

 protected:
  Renderer() = default;
  Renderer(const Renderer& other);

 private:
  std::shared_ptr<Material> material_;
  bool instanced_ = false;
  bool enabled_ = true;
};

// The procedural shapes the backend can draw for a mesh renderer. `variant` picks a look
// within a shape (a planet's surface pattern, one of the five ship silhouettes...).
enum class MeshShape {
  Quad,        // a flat square, e.g. a flash
  Disc,        // a flat filled circle
  Ring,        // a circle outline (gravity fields, bouncy rings)
  Planet,      // a shaded disc with a surface pattern and an atmosphere rim
  Ship,        // a ship silhouette
  Meteor,      // a rough rock
  Lightning,   // a lightning meteor's bolt
  Portal,      // a swirling ring
  Diamond,     // a diamond pickup
  Energy,      // an energy pickup
  XpOrb,       // an XP pickup
  InfoItem,    // a collectible info item
  EndingArea,  // the level's ending area
  Glow,        // a soft radial glow
  Cube,        // a box (spectrum bars)
  // The colour-blind-safe outlines (drawn only while that setting is on):
  HazardMark,  // a jagged, broken ring with a warning chevron on top: this harms the ship
  HelperMark,  // a smooth double ring: this helps the ship
};

const char* MeshShapeName(MeshShape shape);

class MeshRenderer : public Renderer {
  ZV_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
  explicit MeshRenderer(MeshShape s, int v = 0) : shape(s), variant(v) {}

  MeshShape shape = MeshShape::Quad;
  int variant = 0;
  // Extent in local units before the transform's scale (a disc's diameter, a quad's sides).
  glm::vec2 size{1.0f};
};

class SpriteRenderer : public Renderer {
  ZV_COMPONENT(SpriteRenderer)
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer&) = default;

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite sprite);
  // Loads the sprite at a resource path through the current engine's SpriteCache; a missing
  // sprite leaves the renderer with an empty sprite (drawn as nothing) and the path recorded.
  void SetSprite(std::string path);
  // The resource path of the last SetSprite, or the sprite's texture name.
  const std::string& spritePath() const { return path_; }

  glm::vec4 color{1.0f};  // multiplies the sprite's pixels
  // Size in local units; zero means the sprite's own size (pixels / pixelsPerUnit).
  glm::vec2 size{0.0f};
  bool flipX = false;
  bool flipY = false;

  // The size the backend draws, in local units.
  glm::vec2 drawSize() const;

 private:
  Sprite sprite_;
  std::string path_;
};

}  // namespace zv
