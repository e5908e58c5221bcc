// ShapePictures: the UI's upright rounded shapes (panels, pills, discs, with their border,
// gradient, gloss and soft shadow) painted once on the CPU into a picture and drawn afterwards
// as one textured rectangle, instead of hundreds of anti-aliased triangles every frame through
// the software renderer's geometry path.
//
// A picture is painted for one size, corner radius, look and colour, and for the shape's
// position within a pixel (both quantised to an eighth of a pixel, far below what shows). A shape
// drawn in one colour only (no border, gradient, gloss or shadow) is painted white and tinted
// as it is drawn, so a fading or pulsing fill keeps one picture.
//
// Pictures are kept least recently used first out under a byte cap; they belong to the
// renderer they were made on and die with this object (make a new one with a new renderer).
// Turned or sheared shapes, and pictures larger than the cap allows, are left to the caller.
// Internal to platform/sdl: includes SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/ui/ui_look.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/rgba_image.h"

namespace zv::sdl {

// The picture of one shape: `origin` is where its lower-left pixel goes, in whole pixels from
// the pixel holding the shape's lower-left corner (engine space, y up).
struct ShapePicture {
  RgbaImage image;
  glm::ivec2 origin{0};
};

// Paints the shape of size w x h (pixels) with its lower-left corner `frac` (each in [0, 1))
// into its pixel, as DrawShape would draw it: shadow, fill, gloss, border, in that order, each
// over the last. Straight alpha, so the picture blended over a frame gives what the layers
// blended one by one give.
ShapePicture PaintShape(float w, float h, glm::vec2 frac, const ImageLook& look, glm::vec4 color);

class ShapePictures {
 public:
  static constexpr std::size_t kDefaultCapBytes = 8u << 20;

  explicit ShapePictures(SDL_Renderer* renderer, std::size_t capBytes = kDefaultCapBytes)
      : renderer_(renderer), cap_(capBytes) {}
  ~ShapePictures();
  ShapePictures(const ShapePictures&) = delete;
  ShapePictures& operator=(const ShapePictures&) = delete;

  // Draws the shape at `corners` from its picture (painting it on first use). False, drawing
  // nothing, when the shape is turned or sheared, or its picture would not fit under the cap or
  // could not be made: draw it with DrawShape then.
  bool Draw(Painter& painter, const Corners& corners, const ImageLook& look, glm::vec4 color);

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }

 private:
  using Key = std::array<std::int32_t, 15>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    SDL_Texture* texture = nullptr;
    glm::ivec2 origin{0}, size{0};
  };
  void Evict(std::size_t incoming);

  SDL_Renderer* renderer_;
  std::size_t cap_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace zv::sdl
