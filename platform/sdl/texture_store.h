// TextureStore: the SDL textures one renderer draws with, made on first use and kept while
// they are used.
//
// - Shape pictures (procedural_art.h) are painted once per look and size step and cached;
//   a planet's picture is made once per colour and size, not every frame.
// - Engine textures (sprites, loaded pictures, screenshots) are uploaded once per texture
//   object; the store keeps the TextureRef so its address can't be reused by another picture.
// - Entries not used for kIdleFrames frames are dropped by EndFrame, so texts that change every
//   frame or screenshots replaced by newer ones don't pile up.
// Internal to platform/sdl: includes SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/shape_pictures.h"

namespace zv::sdl {

struct SdlTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return texture != nullptr; }
};

class TextureStore {
 public:
  static constexpr long kIdleFrames = 180;

  explicit TextureStore(SDL_Renderer* renderer);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Uploads a picture; the caller owns the result (SDL_DestroyTexture). Null on failure.
  SDL_Texture* Upload(const RgbaImage& image);
  SDL_Texture* Upload(const std::uint8_t* rgba, int width, int height);
  SDL_Texture* Upload(const Texture& texture);

  // The picture of a shape at the size step covering w x h pixels (see procedural_art.h);
  // `color` matters only for shapes that bake it (quantised, so small changes share one).
  SdlTexture Shape(MeshShape shape, int variant, glm::vec3 color, float w, float h);
  // A picture known by name only ("HelpingArrow"); empty when the name is unknown.
  SdlTexture Named(const std::string& name, float pixels);
  // An engine texture with pixels; empty for one without.
  SdlTexture Engine(const TextureRef& texture);
  SdlTexture White();
  SdlTexture SoftDot();
  // The UI's rounded shapes painted once each (shape_pictures.h); they die with this store.
  ShapePictures& Pictures() { return pictures_; }

  // Starts a frame (its number marks what is used in it) and drops idle entries.
  void BeginFrame(long frame);
  size_t size() const { return shapes_.size() + named_.size() + engine_.size(); }

 private:
  struct Entry {
    SdlTexture tex;
    long lastUsed = 0;
  };
  SdlTexture Keep(Entry& e);
  SdlTexture Make(const RgbaImage& image);

  SDL_Renderer* renderer_;
  long frame_ = 0;
  using ShapeKey = std::tuple<int, int, std::uint32_t, int, int>;
  std::map<ShapeKey, Entry> shapes_;
  std::map<std::pair<std::string, int>, Entry> named_;
  std::map<const Texture*, std::pair<TextureRef, Entry>> engine_;
  Entry white_, softDot_;
  ShapePictures pictures_;
};

void DestroyTexture(SdlTexture& t);

}  // namespace zv::sdl
