// Texture and Sprite: picture values handed to renderers, materials and particle shapes.
//
// A Texture is a name (its resource path, or a label such as "screenshot"), a size in pixels
// and optional RGBA8 pixels. A texture without pixels is still meaningful: the backend may
// know it by name (a procedural picture), or the load failed and it draws as nothing.
// Pixels are stored top row first (the order of PNG files and of the drawing backend); the
// lookups below count y and v upward from the bottom row, as texture coordinates do.
//
// Textures are shared immutable values: hold them through TextureRef (shared_ptr to const).
// A Sprite is a rectangle of a texture with a pivot; copying a Sprite shares its texture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes (RGBA), or empty

  bool hasPixels() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
  // The pixel at column x, row y counted from the bottom, as colour in [0, 1]; out-of-range
  // coordinates are clamped to the edge. Opaque white when there are no pixels, so a texture
  // that failed to load leaves a tint unchanged.
  glm::vec4 GetPixel(int x, int y) const;
  // Nearest texel at texture coordinates (u right, v up; [0, 1] covers the picture, outside
  // is clamped to the edge).
  glm::vec4 Sample(glm::vec2 uv) const;

  // Decodes PNG bytes (or any format stb_image reads) into RGBA. On failure returns nullptr and
  // puts the decoder's reason into `*error` when given. Pictures larger than kMaxSide pixels on
  // a side are refused before any pixel memory is taken (a damaged header can claim any size).
  static constexpr int kMaxSide = 8192;
  static std::shared_ptr<const Texture> Decode(std::span<const std::uint8_t> bytes,
                                               std::string name, std::string* error = nullptr);
  // A texture of `width` x `height` opaque pixels of one colour, for tests and generated art.
  static std::shared_ptr<Texture> Solid(std::string name, int width, int height, glm::vec4 color);
};

using TextureRef = std::shared_ptr<const Texture>;

struct Sprite {
  TextureRef texture;           // null for an empty sprite
  glm::vec4 rect{0.0f};         // x, y (from the bottom-left corner), width, height, in pixels
  glm::vec2 pivot{0.5f, 0.5f};  // normalised within rect; (0, 0) is the lower-left corner
  float pixelsPerUnit = 100.0f;

  // The whole texture (rect from the origin to its size) with `pivot`.
  static Sprite Create(TextureRef texture, glm::vec2 pivot = {0.5f, 0.5f});
  // A part of the texture; the rect is clipped to the texture.
  static Sprite Create(TextureRef texture, glm::vec4 rect, glm::vec2 pivot);

  bool empty() const { return !texture || rect.z <= 0.0f || rect.w <= 0.0f; }
  explicit operator bool() const { return !empty(); }
  // The texture's name, or "" for an empty sprite.
  const std::string& name() const;
  // Size in world units at pixelsPerUnit.
  glm::vec2 worldSize() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
};

}  // namespace zv
