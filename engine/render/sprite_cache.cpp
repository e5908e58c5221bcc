/*
 * Turns resource paths into shared textures and sprites, reading and decoding only on the first
 * request. The public loaders all end in LoadEntry, which looks in entries_, then asks Resources
 * for bytes, decodes them and stores the outcome, null included. Load wraps the texture in a
 * Sprite, and LoadTextureFor chooses between two entries by drawn size.
 */
#include "engine/render/sprite_cache.h"

#include <algorithm>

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
  // Entries and remembered misses came from the previous source, so neither may answer for the new
  // one.
  entries_.clear();
}

TextureRef SpriteCache::LoadTexture(std::string_view path) {
  return LoadEntry(path, false);
}

TextureRef SpriteCache::LoadTextureFor(std::string_view path, float drawnPixels) {
  TextureRef base = LoadTexture(path);
  // With a 128x64 base, 128 drawn pixels return it and 129 try the "@2x" entry. A missing base
  // also goes on to that try.
  if (base && drawnPixels <= static_cast<float>(std::max(base->width, base->height))) return base;
  TextureRef sharp = LoadEntry(std::string(path) + "@2x", true);
  return sharp ? sharp : base;
}

TextureRef SpriteCache::LoadEntry(std::string_view path, bool optional) {
  // A hit may hold null, which is a remembered miss. The map's transparent comparator lets the
  // string_view be looked up without building a string.
  if (auto it = entries_.find(path); it != entries_.end()) return it->second;
  TextureRef texture;
  std::optional<std::vector<std::uint8_t>> bytes =
      optional ? resources_->LoadOptionalSpriteBytes(path) : resources_->LoadSpriteBytes(path);
  if (bytes) {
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
  // Assignment replaces an existing entry, a remembered miss included, where emplace would keep
  // the old one.
  entries_[std::move(path)] = std::move(texture);
}

}  // namespace zv
