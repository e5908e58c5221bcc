/*
 * Stores pictures as straight-alpha bytes and does its colour arithmetic in floats, going through
 * Get and Set for each pixel. Blend and Add read the old pixel, combine and write it back, and
 * Draw is a Blend for every source pixel. Because those accessors check bounds, painters may run
 * past the borders. PNG encoding and decoding go through stb in memory, with file access kept
 * apart from it.
 */
#include "platform/sdl/rgba_image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "engine/render/texture.h"
#include "engine/storage/file_util.h"

namespace zv {
namespace {

std::uint8_t ToByte(float v) {
  // Clamped before the cast, since a value outside 0 to 255 would not fit the byte. Rounding to
  // nearest makes 0.5 (127.5) become 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RgbaImage::RgbaImage(int w, int h, glm::vec4 fill) : width(std::max(0, w)), height(std::max(0, h)) {
  // The sizes are widened before multiplying, so a large picture does not overflow int. Negative
  // sizes have already become 0 and give no pixels.
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const std::uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels.size(); i += 4) std::copy(c, c + 4, pixels.begin() + i);
}

glm::vec4 RgbaImage::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
  const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void RgbaImage::Set(int x, int y, glm::vec4 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void RgbaImage::Blend(int x, int y, glm::vec4 c) {
  if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0.0f) return;
  const glm::vec4 d = Get(x, y);
  const float a = c.a + d.a * (1.0f - c.a);
  if (a <= 0.0f) return;
  // Each colour is weighted by the share it contributes, then divided by the joint alpha to be
  // straight again. Half-transparent red over half-transparent blue gives alpha 0.75 and colour
  // (0.67, 0, 0.33).
  const glm::vec3 rgb = (glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.0f - c.a)) / a;
  Set(x, y, glm::vec4(rgb, a));
}

void RgbaImage::Add(int x, int y, glm::vec4 c) {
  if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0.0f) return;
  const glm::vec4 d = Get(x, y);
  // On a transparent pixel the glow's own colour shows with its alpha; over colour it adds.
  if (d.a <= 0.0f) {
    Set(x, y, c);
    return;
  }
  // Light only brightens and saturates at white: 0.8 plus 0.5 at alpha 0.6 is 1.1, stored as 1.
  const glm::vec3 rgb = glm::min(glm::vec3(d) + glm::vec3(c) * c.a, glm::vec3(1.0f));
  Set(x, y, glm::vec4(rgb, std::max(d.a, c.a)));
}

void RgbaImage::Draw(const RgbaImage& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    // Parts of src beyond this picture are clipped by Blend, so x and y may be negative. src must
    // be another picture, or later reads would see pixels already painted.
    for (int sx = 0; sx < src.width; ++sx) Blend(x + sx, y + sy, src.Get(sx, sy));
  }
}

RgbaImage RgbaImage::Resized(int w, int h) const {
  RgbaImage out(w, h);
  // An empty source gives a transparent picture of the requested size, and the sampling below
  // never indexes into nothing.
  if (empty() || out.empty()) return out;
  for (int y = 0; y < h; ++y) {
    // Maps pixel centre to pixel centre. Shrinking 4 rows to 2 puts row 0 at 0.5, an even mix of
    // source rows 0 and 1. Enlarging 2 to 4 gives -0.25, which is held at 0 so that ty stays a
    // valid weight.
    const float fy = std::max(0.0f, (y + 0.5f) * height / h - 0.5f);
    const int y0 = std::min(static_cast<int>(fy), height - 1), y1 = std::min(y0 + 1, height - 1);
    const float ty = fy - y0;
    for (int x = 0; x < w; ++x) {
      const float fx = std::max(0.0f, (x + 0.5f) * width / w - 0.5f);
      const int x0 = std::min(static_cast<int>(fx), width - 1), x1 = std::min(x0 + 1, width - 1);
      const float tx = fx - x0;
      // Premultiplied while filtering, so transparent neighbours don't darken the edges.
      auto pm = [&](int px, int py) {
        const glm::vec4 c = Get(px, py);
        return glm::vec4(glm::vec3(c) * c.a, c.a);
      };
      const glm::vec4 c =
          glm::mix(glm::mix(pm(x0, y0), pm(x1, y0), tx), glm::mix(pm(x0, y1), pm(x1, y1), tx), ty);
      // Back to straight alpha. A fully transparent result has no colour to recover, and dividing
      // would give NaN.
      out.Set(x, y, c.a > 0.0f ? glm::vec4(glm::vec3(c) / c.a, c.a) : glm::vec4(0.0f));
    }
  }
  return out;
}

std::shared_ptr<Texture> RgbaImage::ToTexture(std::string name) const {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width;
  t->height = height;
  // A full copy, so later painting on this picture does not change the texture.
  t->pixels = pixels;
  return t;
}

bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string* error) {
  if (image.empty()) {
    if (error) *error = "the picture is empty";
    return false;
  }
  // Encoded in memory, then written by the storage layer's atomic writer: a reader never sees
  // half a picture, and a link or device at `file` is refused rather than written through.
  std::string png;
  // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
  // through ctx. Appending keeps the output whole however many pieces arrive.
  auto sink = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data),
                                           static_cast<std::size_t>(size));
  };
  // Opaque pictures are stored without their alpha channel: a quarter smaller.
  bool opaque = true;
  // Looks at the alpha bytes alone and stops at the first one below 255.
  for (size_t i = 3; i < image.pixels.size() && opaque; i += 4) opaque = image.pixels[i] == 255;
  std::vector<std::uint8_t> rgb;
  if (opaque) {
    rgb.reserve(image.pixels.size() / 4 * 3);
    for (size_t i = 0; i < image.pixels.size(); i += 4)
      rgb.insert(rgb.end(), image.pixels.begin() + i, image.pixels.begin() + i + 3);
  }
  const int channels = opaque ? 3 : 4;
  // The last argument is the length of a row in bytes, so it must follow the channel count chosen
  // above.
  if (!stbi_write_png_to_func(sink, &png, image.width, image.height, channels,
                              opaque ? rgb.data() : image.pixels.data(), image.width * channels)) {
    if (error) *error = "cannot encode the picture for " + file.string();
    return false;
  }
  return storage::WriteFileAtomically(file, png, error);
}

RgbaImage ReadPng(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return {};
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand any source to RGBA, which the size computed below depends on. n
  // only receives the file's own channel count.
  stbi_uc* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    if (error)
      *error = std::string("cannot decode ") + file.string() + ": " + stbi_failure_reason();
    return {};
  }
  RgbaImage img;
  img.width = w;
  img.height = h;
  // stb owns data, so the pixels are copied out before it is freed.
  img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace zv
