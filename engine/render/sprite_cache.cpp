#include "engine/render/sprite_cache.h"

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace zv {

SpriteCache::SpriteCache() : resources_(&Resources::Shared()) {}

SpriteCache& SpriteCache::Current() {
  if (Engine* engine = Engine::Current()) return engine->Extension<SpriteCache>();
  // Misuse (no engine yet) gets a working cache rather than a crash, and one line saying so.
  static SpriteCache detached;
  static bool reported = false;
  if (!reported) {
    reported = true;
    Log::Error("SpriteCache::Current used without a running engine; using a detached cache");
  }
  return detached;
}

void SpriteCache::SetResources(Resources* resources) {
  resources_ = resources ? resources : &Resources::Shared();
  entries_.clear();
}

TextureRef SpriteCache::LoadTexture(std::string_view path) {
  if (auto it = entries_.find(path); it != entries_.end()) return it->second;
  TextureRef texture;
  if (std::optional<std::vector<std::uint8_t>> bytes = resources_->LoadSpriteBytes(path)) {
    std::string error;
    texture = Texture::Decode(*bytes, std::string(path), &error);
    if (!texture) {
      Log::Warning("sprites: cannot use \"" + std::string(path) + "\": " + error);
    }
  }
  entries_.emplace(std::string(path), texture);
  return texture;
}

Sprite SpriteCache::Load(std::string_view path, glm::vec2 pivot) {
  TextureRef texture = LoadTexture(path);
  if (!texture) return Sprite{};
  return Sprite::Create(std::move(texture), pivot);
}

void SpriteCache::Insert(std::string path, TextureRef texture) {
  entries_[std::move(path)] = std::move(texture);
}

}  // namespace zv
