// RgbaImage: a CPU picture of RGBA8 pixels, top row first (the order of PNG files and of SDL
// surfaces), with the few operations the procedural art and the offscreen renderer need:
// painting with "over" blending, reading a pixel, writing and reading PNG files.
//
// Coordinates are pixels from the top-left corner; colours are straight (not premultiplied)
// RGBA in [0, 1]. Out-of-range pixels are ignored by the painters and read as transparent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

struct Texture;

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  RgbaImage() = default;
  RgbaImage(int w, int h, glm::vec4 fill = glm::vec4(0.0f));

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y) as colour in [0, 1]; transparent black outside the picture.
  glm::vec4 Get(int x, int y) const;
  // Replaces the pixel (clamped to [0, 1]).
  void Set(int x, int y, glm::vec4 c);
  // Paints `c` over the pixel with its alpha.
  void Blend(int x, int y, glm::vec4 c);
  // Adds `c` * alpha to the colour (a glow), keeping the stronger alpha.
  void Add(int x, int y, glm::vec4 c);

  // Paints `src` over this picture with its top-left corner at (x, y).
  void Draw(const RgbaImage& src, int x, int y);
  // A copy scaled to w x h with bilinear filtering.
  RgbaImage Resized(int w, int h) const;

  // The picture as an engine texture named `name` (same row order).
  std::shared_ptr<Texture> ToTexture(std::string name) const;
};

// Writes `image` as a PNG file, atomically (storage::WriteFileAtomically): an existing symbolic
// link, folder or device at `file` is refused, never written through. False (and `*error`
// set) when the file can't be written.
bool WritePng(const RgbaImage& image, const std::filesystem::path& file,
              std::string* error = nullptr);
// Reads a PNG (or any picture stb_image reads) as RGBA; an empty image when it can't be read.
RgbaImage ReadPng(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace zv
