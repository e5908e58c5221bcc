/*
 * Tests loading sprites from PNG files through the sprite cache, along with the decoding limit and
 * rect clipping beneath it. The fixture writes a 2 x 2 picture and a broken file into a temporary
 * assets folder, points the engine's cache at it and empties the log, so tests can check both what
 * a lookup returns and what it logged. The last two tests call Texture and Sprite directly and
 * need neither the folder nor an engine.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_cache.h"
#include "engine/storage/resources.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

int CountLogLines(std::string_view needle) {
  int n = 0;
  for (const std::string& line : Log::Recent()) n += line.find(needle) != std::string::npos;
  return n;
}

// An assets folder of its own with a few sprites, and an engine whose sprite cache reads it.
struct SpriteFixture : ::testing::Test {
  // Members are built in this order, which matters: resources is built from root, and cache is a
  // reference obtained from engine.
  fs::path root;
  Resources resources;
  Engine engine;
  SpriteCache& cache = engine.Extension<SpriteCache>();

  SpriteFixture() : root(MakeRoot()), resources(root) {}
  ~SpriteFixture() override {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static fs::path MakeRoot() {
    static std::atomic<int> n{0};
    // The process id separates test processes running side by side, and the counter separates
    // fixtures within one process.
    fs::path p = fs::temp_directory_path() /
                 ("zv_sprites_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(p / "Sprites");
    return p;
  }
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    cache.SetResources(&resources);
    // 2 x 2, rows top first: red, green / blue, white.
    const unsigned char px[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(stbi_write_png((root / "Sprites/Galaxy3.png").c_str(), 2, 2, 4, px, 8));
    std::ofstream(root / "Sprites/Broken.png") << "this is not a picture";
  }
};

TEST_F(SpriteFixture, LoadsAPngOnceAndCountsRowsFromTheBottom) {
  const Sprite s = cache.Load("Sprites/Galaxy3");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.name(), "Sprites/Galaxy3");
  EXPECT_EQ(s.rect, glm::vec4(0, 0, 2, 2));
  EXPECT_EQ(s.pivot, glm::vec2(0.5f));
  const Texture& t = *s.texture;
  EXPECT_EQ(t.GetPixel(0, 1), glm::vec4(1, 0, 0, 1));  // top left
  EXPECT_EQ(t.GetPixel(1, 1), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(0, 0, 1, 1));  // bottom left
  // The point (0.9, 0.1) falls in the bottom right pixel, the one written with alpha 128.
  EXPECT_NEAR(t.Sample({0.9f, 0.1f}).w, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(t.Sample({-3.0f, 7.0f}), glm::vec4(1, 0, 0, 1)) << "outside clamps to the edge";
  EXPECT_EQ(cache.LoadTexture("Sprites/Galaxy3"), s.texture) << "loaded once, shared";
}

struct BadSprite {
  const char* name;
  const char* path;
  const char* logNeedle;
  // GoogleTest prints this name in failure reports instead of the struct's raw bytes.
  friend void PrintTo(const BadSprite& c, std::ostream* os) { *os << c.name; }
};

class SpriteCacheBadInput : public SpriteFixture,
                            public ::testing::WithParamInterface<BadSprite> {};

TEST_P(SpriteCacheBadInput, GivesAnEmptySpriteAndLogsOnce) {
  const BadSprite& c = GetParam();
  // Three lookups of one bad path must leave a single log line, so the failure has to be
  // remembered across Load and LoadTexture.
  EXPECT_TRUE(cache.Load(c.path).empty());
  EXPECT_FALSE(cache.LoadTexture(c.path));
  EXPECT_TRUE(cache.Load(c.path).empty());
  EXPECT_EQ(CountLogLines(c.logNeedle), 1) << "log lines: " << Log::Recent().size();
}

const BadSprite kBadSprites[] = {
    {"Missing", "Sprites/Galaxy99", "Sprites/Galaxy99"},
    {"NotAPicture", "Sprites/Broken", "cannot use \"Sprites/Broken\""},
    {"PathLeavingTheAssets", "../Sprites/Galaxy3", "refused resource path"},
};

INSTANTIATE_TEST_SUITE_P(Render, SpriteCacheBadInput, ::testing::ValuesIn(kBadSprites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteFixture, PicksTheDoubleSizeFileOnlyWhenTheOneTimesFileWouldBeEnlarged) {
  // Sprites/Galaxy3 is 2 x 2; its @2x file (4 x 4) is on disk. Sprites/Lone has no @2x file.
  const unsigned char px[64] = {};
  ASSERT_TRUE(stbi_write_png((root / "Sprites/Galaxy3@2x.png").c_str(), 4, 4, 4, px, 16));
  ASSERT_TRUE(stbi_write_png((root / "Sprites/Lone.png").c_str(), 2, 2, 4, px, 8));
  // The second argument is the wanted size in pixels: 2 is covered by the 2-pixel file, while 3
  // would stretch it, so the 4-pixel file is taken.
  EXPECT_EQ(cache.LoadTextureFor("Sprites/Galaxy3", 2.0f)->width, 2) << "drawn at its size";
  EXPECT_EQ(cache.LoadTextureFor("Sprites/Galaxy3", 3.0f)->width, 4) << "drawn larger";
  EXPECT_EQ(cache.LoadTextureFor("Sprites/Lone", 40.0f), cache.LoadTexture("Sprites/Lone"));
  EXPECT_EQ(CountLogLines("Lone@2x"), 0) << "a missing @2x file is not a fault";
  EXPECT_FALSE(cache.LoadTextureFor("Sprites/Nope", 40.0f));
}

TEST_F(SpriteFixture, SpriteRendererLoadsThroughTheCache) {
  auto* r = engine.scene().CreateObject("Thumb")->AddComponent<SpriteRenderer>();
  r->SetSprite("Sprites/Galaxy3");
  EXPECT_EQ(r->sprite().texture, cache.LoadTexture("Sprites/Galaxy3"));
  // Two pixels give 0.02 units, so 100 pixels make one unit; setting size below replaces this
  // derived value.
  EXPECT_EQ(r->drawSize(), glm::vec2(0.02f));
  r->size = {3.0f, 1.0f};
  EXPECT_EQ(r->drawSize(), glm::vec2(3.0f, 1.0f));
  // A failed load empties the sprite but keeps the requested path.
  r->SetSprite("Sprites/Nope");
  EXPECT_TRUE(r->sprite().empty());
  EXPECT_EQ(r->spritePath(), "Sprites/Nope");
}

TEST(Texture, DecodeRefusesAHeaderClaimingAHugePicture) {
  // A PNG signature and an IHDR chunk claiming 9000 x 9000 RGBA pixels (324 MB), which the
  // decoder itself would accept.
  const std::uint8_t png[] = {0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0,    0,
                              13,   'I',  'H', 'D', 'R',  0x00, 0x00, 0x23, 0x28, 0x00, 0x00,
                              0x23, 0x28, 8,   6,   0,    0,    0,    0,    0,    0,    0};
  std::string error;
  EXPECT_FALSE(Texture::Decode(png, "Huge", &error));
  // No pixel data follows the header, so the message text is what tells a refusal by size from an
  // ordinary decoding failure.
  EXPECT_NE(error.find("outside"), std::string::npos) << error;
  EXPECT_FALSE(Texture::Decode({}, "Empty", &error));
}

TEST(Sprite, CreateClipsTheRectToTheTexture) {
  auto tex = Texture::Solid("Sheet", 64, 32, glm::vec4(1.0f));
  // Starting at x 48, a width of 32 would end at 80, past the texture's 64, so 16 remain. Starting
  // at y 16, a height of 32 would end at 48, past 32, so 16 remain.
  const Sprite part = Sprite::Create(tex, {48, 16, 32, 32}, {0, 0});
  EXPECT_EQ(part.rect, glm::vec4(48, 16, 16, 16));
  EXPECT_EQ(part.worldSize(), glm::vec2(0.16f));
  EXPECT_TRUE(Sprite::Create(nullptr).empty());
  // x 70 lies beyond the texture's width, so clipping leaves nothing.
  EXPECT_TRUE(Sprite::Create(tex, {70, 0, 5, 5}, {0, 0}).empty());
}

}  // namespace
}  // namespace zv
