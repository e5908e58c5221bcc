/*
 * Turns strings into white SDL textures through SDL_ttf, caching both the opened fonts and the
 * rendered texts. Wanted sizes go through FontStep first: Render rasterises at that step and hands
 * back the remainder as a draw scale, and FitSize measures words at the same steps to choose a
 * size before anything is rendered. BeginFrame sets the frame number that Render stamps on its
 * entries, and its sweep frees textures that have gone idle. RenderTextImage bypasses the caches
 * and opens a font of its own for one CPU picture.
 */
#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace zv::sdl {
namespace {

// Only the horizontal part survives. The result is also part of the cache key, so UpperLeft and
// LowerLeft share one texture.
int WrapAlign(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// White text; the colour is applied when the texture is drawn.
SDL_Surface* RenderSurface(TTF_Font* font, const std::string& text, int wrapWidth,
                           TextAlignment align) {
  // Alignment is state of the font object, which cached texts share, so it is set again before
  // every render.
  TTF_SetFontWrappedAlign(font, WrapAlign(align));
  const SDL_Color white{255, 255, 255, 255};
  // Wrapped rendering with a width of 0 still breaks at line breaks.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                        static_cast<Uint32>(std::max(0, wrapWidth)));
}

// SDL_ttf counts its starts, so each success here must be paired with one TTF_Quit. That lets
// RenderTextImage start and stop it while a TextRenderer is alive.
bool StartTtf() {
  if (TTF_Init() == 0) return true;
  Log::Warning(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
  return false;
}

}  // namespace

std::optional<std::filesystem::path> FindFontFile(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("ZORVANE_FONT_DIR"); env && *env) dirs.emplace_back(env);
  // The game's own copies, cut to the characters it prints (scripts/subset-fonts); the whole
  // fonts of the system serve a tree without them.
  dirs.push_back(Resources::Shared().Root() / "Fonts");
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/share/fonts/dejavu");
  dirs.emplace_back("/usr/share/fonts/TTF");
  dirs.emplace_back("/usr/local/share/fonts/dejavu");
  for (const auto& d : dirs) {
    // With an error code, an unreadable directory counts as "not here" instead of throwing, and
    // the search goes on.
    std::error_code ec;
    if (std::filesystem::is_regular_file(d / file, ec)) return d / file;
  }
  return std::nullopt;
}

// Above 64 the size rounds to the nearest multiple of 4: 65 gives 64, 66 gives 68. The clamp keeps
// the step at 4 or more, so callers can divide by it.
int FontStep(float pixelSize) {
  const float s = std::clamp(pixelSize, 4.0f, 512.0f);
  if (s <= 64.0f) return static_cast<int>(std::lround(s));
  return static_cast<int>(std::lround(s / 4.0f)) * 4;
}

RgbaImage RenderTextImage(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                          TextAlignment align) {
  RgbaImage out;
  const auto path = FindFontFile(bold);
  // StartTtf comes last, so an early return never leaves a start without its TTF_Quit.
  if (!path || text.empty() || !StartTtf()) return out;
  if (TTF_Font* font = TTF_OpenFont(path->c_str(), std::max(1, pixelSize))) {
    if (SDL_Surface* s = RenderSurface(font, text, wrapWidth, align)) {
      if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
        out = RgbaImage(rgba->w, rgba->h);
        for (int y = 0; y < rgba->h; ++y) {
          const auto* row =
              static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
          // Copied row by row because a surface's pitch may be wider than its pixels, while the
          // picture is tightly packed.
          std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                    out.pixels.begin() + static_cast<size_t>(y) * rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
      }
      SDL_FreeSurface(s);
    }
    TTF_CloseFont(font);
  }
  TTF_Quit();
  return out;
}

// One of the two files is enough, since Font substitutes it for the other. With neither,
// available_ stays false and Render and FitSize return at once.
TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  regular_ = FindFontFile(false);
  bold_ = FindFontFile(true);
  if (!regular_ && !bold_) {
    Log::Warning(
        "text: DejaVu Sans was not found (install fonts-dejavu-core); texts are not drawn");
    return;
  }
  ttfStarted_ = StartTtf();
  available_ = ttfStarted_;
}

// Fonts have to be closed before TTF_Quit, and the SDL renderer must still exist, because
// destroying it frees its textures too.
TextRenderer::~TextRenderer() {
  for (auto& [k, e] : texts_) {
    if (e.r.texture) SDL_DestroyTexture(e.r.texture);
  }
  for (auto& [k, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  if (ttfStarted_) TTF_Quit();
}

// A failed open is stored as null, so it is logged once per weight and size rather than on every
// call.
TTF_Font* TextRenderer::Font(bool bold, int size) {
  const auto key = std::make_pair(bold, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const auto& path = (bold && bold_) || !regular_ ? bold_ : regular_;
  TTF_Font* f = path ? TTF_OpenFont(path->c_str(), size) : nullptr;
  if (!f) Log::Warning(std::string("text: cannot open the font: ") + TTF_GetError());
  fonts_.emplace(key, f);
  return f;
}

// The cache owns the returned texture, and a later BeginFrame may destroy it, so callers ask again
// each frame. At 66 pixels the step is 68 and the scale about 0.97; a wrap width of 200 screen
// pixels becomes 206 texture pixels.
TextRenderer::Rendered TextRenderer::Render(const std::string& text, float pixelSize, bool bold,
                                            float wrapWidth, TextAlignment align) {
  if (!available_ || text.empty() || pixelSize < 1.0f) return {};
  const int step = FontStep(pixelSize);
  const float scale = pixelSize / static_cast<float>(step);
  const int wrap = wrapWidth > 0.0f ? static_cast<int>(std::floor(wrapWidth / scale)) : 0;
  const Key key{text, step, bold, wrap, WrapAlign(align)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Entry e;
    if (TTF_Font* font = Font(bold, step)) {
      if (SDL_Surface* s = RenderSurface(font, text, wrap, align)) {
        e.r.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.r.width = s->w;
        e.r.height = s->h;
        SDL_FreeSurface(s);
      }
    }
    // A failed render is cached as well, with a null texture, and is not tried again until the
    // entry has gone idle.
    it = texts_.emplace(key, e).first;
  }
  it->second.lastUsed = frame_;
  Rendered r = it->second.r;
  // The scale goes on the copy, not the entry: unwrapped texts at 63.6 and 65 pixels share the
  // texture of step 64 but need different scales.
  r.scale = scale;
  return r;
}

// Tries pixelSize, then 0.92 of the previous size each time, and returns the first that fits. From
// 40 it tries 40, 36.8, 33.9 and so on to about 18.9; if none fits it returns 18 unmeasured, so
// the text may still spill.
float TextRenderer::FitSize(const std::string& text, float pixelSize, bool bold, float width,
                            float height) {
  if (!available_ || text.empty() || width <= 1.0f || height <= 1.0f) return pixelSize;
  // Words and line breaks, as the wrapping renderer breaks the text.
  std::vector<std::vector<std::string>> words;
  {
    std::vector<std::string> current;
    std::string word;
    const auto endWord = [&] {
      if (!word.empty()) current.push_back(word);
      word.clear();
    };
    // Going byte by byte is enough for UTF-8, as a space or line break never occurs inside a
    // longer character.
    for (const char ch : text) {
      if (ch == '\n') {
        endWord();
        words.push_back(current);
        current.clear();
      } else if (ch == ' ') {
        endWord();
      } else {
        word += ch;
      }
    }
    endWord();
    words.push_back(current);
  }
  const auto fits = [&](float size) {
    const int step = FontStep(size);
    const float scale = size / static_cast<float>(step);
    TTF_Font* font = Font(bold, step);
    // Without a font nothing can be measured, so the size is accepted and the search ends.
    if (!font) return true;
    int space = 0, unused = 0;
    TTF_SizeUTF8(font, " ", &space, &unused);
    const float limit = width / scale;
    int lineCount = 0;
    for (const auto& paragraph : words) {
      float line = -1.0f;  // width of the line being filled; -1: none started
      ++lineCount;
      for (size_t i = 0; i < paragraph.size(); ++i) {
        const std::string& w = paragraph[i];
        int ww = 0, wh = 0;
        TTF_SizeUTF8(font, w.c_str(), &ww, &wh);
        if (static_cast<float>(ww) > limit) return false;  // the word would be cut
        const float next = line < 0.0f ? static_cast<float>(ww) : line + space + ww;
        // SDL_ttf measures a line with the space after its last word, unless the paragraph
        // ends there, so a line exactly as wide as the box breaks one word earlier.
        const float trailing = i + 1 < paragraph.size() ? static_cast<float>(space) : 0.0f;
        // With a limit of 100, a space of 6 and words of 40 and 50, the line is 96 wide. It stays
        // whole if the paragraph ends there, but breaks if another word follows, as 102 is over
        // the limit.
        if (next + trailing > limit && line >= 0.0f) {
          ++lineCount;
          line = static_cast<float>(ww);
        } else {
          line = next;
        }
      }
    }
    // The last line needs only the glyphs' height, not a whole line skip below it.
    const float tall =
        static_cast<float>((lineCount - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font)) * scale;
    // Height has 5% of slack; word width has none.
    return tall <= height * 1.05f;
  };
  for (float size = pixelSize; size >= pixelSize * kSmallestFit; size *= 0.92f) {
    if (fits(size)) return size;
  }
  return pixelSize * kSmallestFit;
}

// Call before the frame's Render calls, so that they stamp the current number. With a sweep every
// 30 frames, an unused text goes 121 to 150 frames after its last use. Fonts are not swept and
// stay open until the destructor.
void TextRenderer::BeginFrame(long frame) {
  frame_ = frame;
  if (frame % 30 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame - it->second.lastUsed > kIdleFrames) {
      if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zv::sdl
