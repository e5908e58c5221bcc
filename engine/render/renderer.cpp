/*
 * Answers what a backend asks of a renderer: whether it shows, with which material and, for
 * sprites, which picture at what size. A material is cloned only when material() is first called,
 * and instanced_ records that the pointer is now private to this renderer. Sprites set by path go
 * through the current engine's SpriteCache, and drawSize() falls back on the sprite's own size.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_cache.h"

namespace zv {

bool Renderer::isVisible() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy() && !go->isTemplate();
}

// The copy shares the current material but not the right to change it in place: tinting the
// copy must not tint the original.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      material_(other.material_),
      instanced_(false),
      enabled_(other.enabled_) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Without this reset, the next material() call would hand out the new shared material for
  // in-place edits.
  instanced_ = false;
}

Material& Renderer::material() {
  if (!instanced_) {
    // The clone replaces the shared pointer, so later calls skip this block and return the same
    // object until SetSharedMaterial swaps it out.
    material_ = material_ ? material_->Clone()
                          : std::make_shared<Material>(std::string(TypeName()) + " material");
    instanced_ = true;
  }
  return *material_;
}

const char* MeshShapeName(MeshShape shape) {
  switch (shape) {
    case MeshShape::Quad:
      return "Quad";
    case MeshShape::Disc:
      return "Disc";
    case MeshShape::Ring:
      return "Ring";
    case MeshShape::Planet:
      return "Planet";
    case MeshShape::Ship:
      return "Ship";
    case MeshShape::Meteor:
      return "Meteor";
    case MeshShape::Lightning:
      return "Lightning";
    case MeshShape::Portal:
      return "Portal";
    case MeshShape::Diamond:
      return "Diamond";
    case MeshShape::Energy:
      return "Energy";
    case MeshShape::XpOrb:
      return "XpOrb";
    case MeshShape::InfoItem:
      return "InfoItem";
    case MeshShape::EndingArea:
      return "EndingArea";
    case MeshShape::Glow:
      return "Glow";
    case MeshShape::Cube:
      return "Cube";
    case MeshShape::HazardMark:
      return "HazardMark";
    case MeshShape::HelperMark:
      return "HelperMark";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new shape lacks a name.
  return "?";
}

void SpriteRenderer::SetSprite(Sprite sprite) {
  sprite_ = std::move(sprite);
  // Read from sprite_, because the parameter has already been moved from.
  path_ = sprite_.name();
}

void SpriteRenderer::SetSprite(std::string path) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("SpriteRenderer::SetSprite(\"" + path + "\") without a running engine");
    sprite_ = Sprite{};
  } else {
    sprite_ = engine->Extension<SpriteCache>().Load(path);
  }
  // Moved last, since the load and the error message still need the text.
  path_ = std::move(path);
}

glm::vec2 SpriteRenderer::drawSize() const {
  if (size.x > 0.0f || size.y > 0.0f) return size;
  return sprite_.empty() ? glm::vec2(0.0f) : sprite_.worldSize();
}

}  // namespace zv
