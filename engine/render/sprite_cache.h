// SpriteCache: sprites and textures loaded by resource path ("Sprites/Galaxy3", "UI/play"),
// decoded once and shared.
//
// An engine extension, so each Engine (each test) starts with an empty cache:
// `SpriteCache::Current().Load("Sprites/Galaxy3")`. Files come through a Resources object
// (Resources::Shared() unless SetResources says otherwise), which resolves the path under the
// assets folder and refuses paths that would leave it.
//
// Contracts:
// - A missing sprite returns an empty Sprite (LoadTexture: nullptr); never throws. Resources
//   logs the missing path once; a file that is there but does not decode is logged once here.
//   Both outcomes are remembered, so asking again costs a map lookup, not a file search.
// - Loaded textures are immutable and shared: every Load of one path returns the same texture.
// - Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

namespace zv {

class Resources;

class SpriteCache : public EngineExtension {
 public:
  SpriteCache();

  // The cache of the current engine (without one: a process-wide cache, and an error logged).
  static SpriteCache& Current();

  // Where files come from; the Resources object must outlive this cache. nullptr restores
  // Resources::Shared(). Changing it empties the cache.
  void SetResources(Resources* resources);

  // The texture at `path`, or nullptr when it is missing or unreadable.
  TextureRef LoadTexture(std::string_view path);
  // The picture to draw `path` with at `drawnPixels` (the larger side on screen): the "@2x" file
  // (path + "@2x", twice the size) when the 1x picture would be enlarged and that file exists,
  // else the 1x picture. A missing "@2x" file is not logged; the choice is remembered.
  TextureRef LoadTextureFor(std::string_view path, float drawnPixels);
  // A sprite of the whole texture at `path`, pivot in the centre; empty when missing.
  Sprite Load(std::string_view path, glm::vec2 pivot = {0.5f, 0.5f});

  // Puts a texture under `path` as if it had been loaded (generated pictures, tests).
  void Insert(std::string path, TextureRef texture);
  // Forgets everything, including remembered misses.
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  Resources* resources_;
  TextureRef LoadEntry(std::string_view path, bool optional);

  // A null entry remembers a miss.
  std::map<std::string, TextureRef, std::less<>> entries_;
};

}  // namespace zv
