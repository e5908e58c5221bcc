// TextRenderer: UTF-8 text drawn with SDL2_ttf in DejaVu Sans (captions: DejaVu Sans Bold),
// rendered white into textures that are tinted when drawn, and cached while they are used.
//
// Fonts: see font_files.h. Without them nothing is drawn, with one log line; nothing fails.
//
// Sizes are pixels (the em height). Fonts open at whole-pixel sizes up to 64 and in steps of 4
// beyond; the texture is scaled by the remainder when drawn, so a pulsing caption does not open
// a font per frame. Texts of the last kIdleFrames frames stay cached.
// Internal to platform/sdl: includes SDL.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/ui/graphic.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/rgba_image.h"

namespace zv::sdl {

// Renders one text into a CPU picture (white, straight alpha); for tools without a renderer.
// `wrapWidth` > 0 wraps lines at that many pixels. Empty when the font is missing.
RgbaImage RenderTextImage(const std::string& text, int pixelSize, bool bold, int wrapWidth = 0,
                          TextAlignment align = TextAlignment::MiddleCenter);

class TextRenderer {
 public:
  static constexpr long kIdleFrames = 120;

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    float scale = 1.0f;         // draw scale: wanted size / opened font size
  };

  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool available() const { return available_; }

  // The text at `pixelSize`, wrapped at `wrapWidth` screen pixels (0: one line per line break).
  Rendered Render(const std::string& text, float pixelSize, bool bold, float wrapWidth,
                  TextAlignment align);

  // The largest size up to `pixelSize` (down to kSmallestFit of it) at which the text, wrapped
  // at word boundaries within `width` screen pixels, fits `height`: no word is wider than the
  // box and the lines are no taller than it. A text that fits is left at `pixelSize`, so
  // captions only shrink where a language's words are longer than the box allows.
  float FitSize(const std::string& text, float pixelSize, bool bold, float width, float height);
  static constexpr float kSmallestFit = 0.45f;

  void BeginFrame(long frame);
  size_t cachedTexts() const { return texts_.size(); }

 private:
  TTF_Font* Font(bool bold, int size);

  struct Entry {
    Rendered r;
    long lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  bool available_ = false;
  bool ttfStarted_ = false;
  long frame_ = 0;
  std::optional<std::filesystem::path> regular_, bold_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  using Key = std::tuple<std::string, int, bool, int, int>;
  std::map<Key, Entry> texts_;
};

// The opened font size used for a wanted pixel size (see the header comment).
int FontStep(float pixelSize);

}  // namespace zv::sdl
