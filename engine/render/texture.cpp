/*
 * Decodes picture files into RGBA byte textures, reads colours back from them and cuts sprites out
 * of them. Decode checks the input's length and the picture's dimensions before it lets stb_image
 * unpack anything, then copies the result into the texture's own storage. Sample maps 0..1
 * coordinates to a pixel and leaves the lookup to GetPixel, which counts rows from the bottom
 * although they are stored from the top. Both Sprite::Create overloads end in the one that clamps
 * the rectangle to the texture.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Declarations only: the Debian package's shared library holds the decoder.
#include <stb/stb_image.h>

namespace zv {

glm::vec4 Texture::GetPixel(int x, int y) const {
  // A texture without pixels reads as opaque white, which leaves a colour multiplied by it
  // unchanged.
  if (!hasPixels()) return glm::vec4(1.0f);
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // In a texture 4 pixels high, y = 0 is the bottom line and maps to stored row 3.
  const int row = height - 1 - y;  // stored top row first
  const size_t i =
      (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  constexpr float k = 1.0f / 255.0f;
  return {pixels[i] * k, pixels[i + 1] * k, pixels[i + 2] * k, pixels[i + 3] * k};
}

glm::vec4 Texture::Sample(glm::vec2 uv) const {
  if (!hasPixels()) return glm::vec4(1.0f);
  // Clamp before converting: a huge or NaN coordinate must not overflow the int conversion.
  const float u = std::clamp(uv.x, 0.0f, 1.0f);
  const float v = std::clamp(uv.y, 0.0f, 1.0f);
  // A coordinate of exactly 1 would land one past the end: at width 4, u = 1 gives 4 and is cut to
  // 3, while u = 0.5 gives 2.
  const int x = std::min(width - 1, static_cast<int>(u * static_cast<float>(width)));
  const int y = std::min(height - 1, static_cast<int>(v * static_cast<float>(height)));
  return GetPixel(x, y);
}

std::shared_ptr<const Texture> Texture::Decode(std::span<const std::uint8_t> bytes,
                                               std::string name, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const Texture> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (bytes.empty()) return fail("empty file");
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("file too large");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the picture's header, so an oversized picture is refused before memory for its
  // pixels is allocated.
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
    const char* reason = stbi_failure_reason();
    return fail(std::string("not a readable picture (") + (reason ? reason : "unknown") + ")");
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    return fail("picture size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
                std::to_string(kMaxSide));
  }
  // The final 4 forces RGBA output. channels still reports what the file held, so the copy below
  // must multiply by 4 and not by channels.
  stbi_uc* decoded = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!decoded) {
    const char* reason = stbi_failure_reason();
    return fail(std::string("decoding failed (") + (reason ? reason : "unknown") + ")");
  }
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  tex->width = w;
  tex->height = h;
  tex->pixels.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The buffer belongs to stb_image and must go back through its own free function once the pixels
  // are copied.
  stbi_image_free(decoded);
  return tex;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, glm::vec4 color) {
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  // Negative sides become 0, which keeps the size_t product below from turning into a huge
  // allocation.
  tex->width = std::max(0, width);
  tex->height = std::max(0, height);
  auto byte = [](float c) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  const std::uint8_t px[4] = {byte(color.x), byte(color.y), byte(color.z), byte(color.w)};
  tex->pixels.resize(static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4);
  for (size_t i = 0; i < tex->pixels.size(); i += 4) std::copy(px, px + 4, tex->pixels.begin() + i);
  return tex;
}

Sprite Sprite::Create(TextureRef texture, glm::vec2 pivot) {
  // The size has to be read before the texture is moved into the call below.
  const glm::vec4 rect = texture ? glm::vec4(0.0f, 0.0f, static_cast<float>(texture->width),
                                             static_cast<float>(texture->height))
                                 : glm::vec4(0.0f);
  return Create(std::move(texture), rect, pivot);
}

Sprite Sprite::Create(TextureRef texture, glm::vec4 rect, glm::vec2 pivot) {
  Sprite s;
  if (texture) {
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    const float x0 = std::clamp(rect.x, 0.0f, w);
    const float y0 = std::clamp(rect.y, 0.0f, h);
    // The lower bound x0 keeps the width from going negative. On a texture 100 wide, x = 80 with
    // width 50 gives 80..100, so 20 remain; x = -10 with width 30 gives 0..20.
    const float x1 = std::clamp(rect.x + rect.z, x0, w);
    const float y1 = std::clamp(rect.y + rect.w, y0, h);
    s.rect = {x0, y0, x1 - x0, y1 - y0};
  }
  s.texture = std::move(texture);
  s.pivot = pivot;
  return s;
}

const std::string& Sprite::name() const {
  // Static, so the returned reference stays valid after the call when there is no texture.
  static const std::string kEmpty;
  return texture ? texture->name : kEmpty;
}

}  // namespace zv
