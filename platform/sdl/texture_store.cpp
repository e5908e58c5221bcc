/*
 * Makes SDL textures for procedural shapes, named pictures and engine textures, and keeps them in
 * maps keyed by what each picture depends on. Shape, Named and Engine look up their key, create
 * the texture on a miss and return it through Keep, which stamps it with the frame BeginFrame
 * recorded. The sweep in BeginFrame destroys entries left unstamped too long, so callers fetch
 * textures anew each frame. Textures from Upload are not tracked here and belong to the caller.
 */
#include "platform/sdl/texture_store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "platform/sdl/procedural_art.h"

namespace zv::sdl {
namespace {

// 5 bits per channel: a planet tinted a shade differently reuses its picture.
std::uint32_t QuantiseColor(glm::vec3 c) {
  // Each channel lands in 0..31: 0.5 gives lround(15.5) = 16, which Dequantise turns back into
  // 16/31, about 0.516.
  const auto q = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 31.0f));
  };
  return q(c.r) << 10 | q(c.g) << 5 | q(c.b);
}

glm::vec3 Dequantise(std::uint32_t q) {
  return glm::vec3(static_cast<float>(q >> 10 & 31u), static_cast<float>(q >> 5 & 31u),
                   static_cast<float>(q & 31u)) /
         31.0f;
}

// entryOf digs the Entry out of the map's value, because engine_ stores a pair where the other
// maps store the Entry itself.
template <class Map, class Fn>
void DropIdle(Map& map, long frame, long idle, Fn&& entryOf) {
  for (auto it = map.begin(); it != map.end();) {
    auto& e = entryOf(it->second);
    if (frame - e.lastUsed > idle) {
      DestroyTexture(e.tex);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// The handle is cleared as well, so a second call on it does nothing.
void DestroyTexture(SdlTexture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = SdlTexture{};
}

TextureStore::TextureStore(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer) {}

TextureStore::~TextureStore() {
  for (auto& [k, e] : shapes_) DestroyTexture(e.tex);
  for (auto& [k, e] : named_) DestroyTexture(e.tex);
  for (auto& [k, e] : engine_) DestroyTexture(e.second.tex);
  DestroyTexture(white_.tex);
  DestroyTexture(softDot_.tex);
}

// Expects tightly packed rows, width * 4 bytes each, with no padding.
SDL_Texture* TextureStore::Upload(const std::uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Warning(std::string("sdl: cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureStore::Upload(const RgbaImage& image) {
  return image.empty() ? nullptr : Upload(image.pixels.data(), image.width, image.height);
}

SDL_Texture* TextureStore::Upload(const Texture& texture) {
  return texture.hasPixels() ? Upload(texture.pixels.data(), texture.width, texture.height)
                             : nullptr;
}

SdlTexture TextureStore::Make(const RgbaImage& image) {
  SdlTexture t;
  t.texture = Upload(image);
  // The size stays unset when the upload failed.
  if (t.texture) {
    t.width = image.width;
    t.height = image.height;
  }
  return t;
}

SdlTexture TextureStore::Keep(Entry& e) {
  e.lastUsed = frame_;
  return e.tex;
}

SdlTexture TextureStore::Shape(MeshShape shape, int variant, glm::vec3 color, float w, float h) {
  // Elongated shapes keep their proportions; the others get a square picture.
  const bool square = shape != MeshShape::Lightning && shape != MeshShape::Quad;
  int bw = art::BucketSize(w), bh = art::BucketSize(h);
  // The longer side wins, so the picture is not too small in either direction.
  if (square) bw = bh = std::max(bw, bh);
  if (shape == MeshShape::Quad) bw = bh = 4;  // a plain quad is one colour at any size
  // Shapes that don't bake their colour use 0 in the key, so all their tints share one picture.
  const std::uint32_t c = art::ShapeBakesColor(shape) ? QuantiseColor(color) : 0u;
  const ShapeKey key{static_cast<int>(shape), variant, c, bw, bh};
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    Entry e;
    // Painted from the key's rounded colour, not the caller's, so the picture doesn't depend on
    // which of several close shades was asked for first.
    e.tex = Make(art::ShapeArt(shape, variant, Dequantise(c), bw, bh));
    it = shapes_.emplace(key, e).first;
  }
  return Keep(it->second);
}

SdlTexture TextureStore::Named(const std::string& name, float pixels) {
  const int size = art::BucketSize(pixels);
  const auto key = std::make_pair(name, size);
  auto it = named_.find(key);
  if (it == named_.end()) {
    Entry e;
    e.tex = Make(art::NamedPicture(name, size));
    it = named_.emplace(key, e).first;
  }
  return Keep(it->second);
}

// Keyed by the object's address: pixels are uploaded on the first request, and later calls get
// that texture for as long as the entry lives.
SdlTexture TextureStore::Engine(const TextureRef& texture) {
  if (!texture || !texture->hasPixels()) return {};
  auto it = engine_.find(texture.get());
  if (it == engine_.end()) {
    Entry e;
    e.tex.texture = Upload(*texture);
    e.tex.width = texture->width;
    e.tex.height = texture->height;
    it = engine_.emplace(texture.get(), std::make_pair(texture, e)).first;
  }
  return Keep(it->second.second);
}

// Made on first use and outside the maps, so the sweep never drops it; SoftDot works the same way.
SdlTexture TextureStore::White() {
  if (!white_.tex) white_.tex = Make(RgbaImage(4, 4, glm::vec4(1.0f)));
  return white_.tex;
}

SdlTexture TextureStore::SoftDot() {
  if (!softDot_.tex) softDot_.tex = Make(art::SoftDotArt(32));
  return softDot_.tex;
}

void TextureStore::BeginFrame(long frame) {
  // Set before the early return, so that Keep stamps the right number in frames without a sweep
  // too.
  frame_ = frame;
  // A sweep every second is enough: idle entries only cost memory.
  if (frame % 60 != 0) return;
  DropIdle(shapes_, frame, kIdleFrames, [](Entry& e) -> Entry& { return e; });
  DropIdle(named_, frame, kIdleFrames, [](Entry& e) -> Entry& { return e; });
  DropIdle(engine_, frame, kIdleFrames,
           [](std::pair<TextureRef, Entry>& p) -> Entry& { return p.second; });
}

}  // namespace zv::sdl
