// The fonts the game ships (assets/Fonts, cut to the characters it prints): the game finds
// them first, they hold every character of every term in every language, and they draw each
// term exactly as the whole fonts of the system do.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/localization_table.h"
#include "engine/storage/resources.h"
#include "platform/sdl/font_files.h"
#include "tests/support/env_guard.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFonts[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

// Every text of every shipped term, in every language.
std::vector<std::string> ShippedTexts() {
  LocalizationTable table;
  for (const auto& file : fs::directory_iterator(fs::path(ZV_SOURCE_DIR) / "assets/Localization")) {
    if (file.path().extension() != ".csv") continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    table.AddFile(file.path().filename().string(), text.str());
  }
  std::vector<std::string> texts;
  for (const std::string& term : table.terms()) {
    for (std::size_t l = 0; l < table.languages().size(); ++l) {
      const auto found = table.Find(term, static_cast<int>(l));
      if (found.text && !found.fellBack) texts.push_back(*found.text);
    }
  }
  return texts;
}

// The code points of UTF-8 text (the shipped tables are valid UTF-8; a broken byte reads as
// U+FFFD, which no font of ours holds, so the test names it).
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

class ShippedFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
  static fs::path Shipped(const char* font) { return Resources::Shared().Root() / "Fonts" / font; }
};

TEST_F(ShippedFonts, TheGameFindsItsOwnCopiesFirst) {
  const EnvGuard noOverride{"ZORVANE_FONT_DIR", nullptr};
  const auto regular = sdl::FindFontFile(false), bold = sdl::FindFontFile(true);
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ(*regular, Shipped("DejaVuSans.ttf"));
  EXPECT_EQ(*bold, Shipped("DejaVuSans-Bold.ttf"));
}

TEST_F(ShippedFonts, HoldEveryCharacterOfEveryTermInEveryLanguage) {
  const std::vector<std::string> texts = ShippedTexts();
  ASSERT_FALSE(texts.empty());
  for (const char* name : kFonts) {
    TTF_Font* font = TTF_OpenFont(Shipped(name).c_str(), 24);
    ASSERT_NE(font, nullptr) << name << ": " << TTF_GetError();
    for (const std::string& text : texts) {
      for (char32_t c : CodePoints(text)) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            << name << " lacks U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text
            << "\"";
      }
    }
    // Digits and the punctuation of numbers, times and prices, printed without a term.
    for (char c : std::string("0123456789+-%:/.,x()")) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<unsigned char>(c))) << name << " " << c;
    }
    TTF_CloseFont(font);
  }
}

TEST_F(ShippedFonts, DrawEveryTermAsTheWholeFontDoes) {
  const std::vector<std::string> texts = ShippedTexts();
  for (const char* name : kFonts) {
    const fs::path whole = fs::path(kSystemFonts) / name;
    if (!fs::exists(whole)) GTEST_SKIP() << whole << " is not installed";
    TTF_Font* cut = TTF_OpenFont(Shipped(name).c_str(), 27);
    TTF_Font* full = TTF_OpenFont(whole.c_str(), 27);
    ASSERT_TRUE(cut && full) << TTF_GetError();
    for (const std::string& text : texts) {
      if (text.empty()) continue;
      SDL_Surface* a = TTF_RenderUTF8_Blended_Wrapped(cut, text.c_str(), {255, 255, 255, 255}, 0);
      SDL_Surface* b = TTF_RenderUTF8_Blended_Wrapped(full, text.c_str(), {255, 255, 255, 255}, 0);
      ASSERT_TRUE(a && b) << text << ": " << TTF_GetError();
      ASSERT_EQ(a->w, b->w) << name << " \"" << text << "\"";
      ASSERT_EQ(a->h, b->h) << name << " \"" << text << "\"";
      bool same = true;
      for (int y = 0; y < a->h && same; ++y) {
        same = std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                           static_cast<const char*>(b->pixels) + y * b->pitch,
                           static_cast<std::size_t>(a->w) * 4) == 0;
      }
      EXPECT_TRUE(same) << name << " draws \"" << text << "\" otherwise than the whole font";
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
    }
    TTF_CloseFont(cut);
    TTF_CloseFont(full);
  }
}

}  // namespace
}  // namespace zv::test
