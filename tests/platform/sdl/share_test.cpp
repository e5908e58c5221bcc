// Pictures on disk: PNG files written and read back exactly, and the desktop share facility
// saving into the pictures folder without overwriting older pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "platform/sdl/rgba_image.h"
#include "platform/sdl/screen_share.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime (unset when `value` is null).
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

RgbaImage Checker(bool withAlpha) {
  RgbaImage img(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      img.Set(x, y, glm::vec4((x % 2) ? 1.0f : 0.2f, y / 4.0f, 0.5f, withAlpha ? (x + y) / 10.0f : 1.0f));
    }
  }
  return img;
}

TEST(Png, WritesAndReadsBackEveryPixel) {
  test::TempFolder dir;
  for (bool alpha : {false, true}) {
    const RgbaImage img = Checker(alpha);
    const fs::path file = dir / (alpha ? "alpha.png" : "opaque.png");
    ASSERT_TRUE(WritePng(img, file));
    const RgbaImage back = ReadPng(file);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, img.pixels) << (alpha ? "with alpha" : "opaque");
  }
}

TEST(Png, FailuresAreReportedNotThrown) {
  test::TempFolder dir;
  std::string error;
  EXPECT_FALSE(WritePng(Checker(false), dir / "missing" / "x.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WritePng(RgbaImage(), dir / "empty.png", &error));
  test::WriteFile(dir / "broken.png", "not a picture");
  EXPECT_TRUE(ReadPng(dir / "broken.png", &error).empty());
}

struct FolderCase {
  const char* name;
  const char* xdg;
  const char* home;
  const char* expected;  // nullptr: no folder
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class Pictures : public ::testing::TestWithParam<FolderCase> {};

TEST_P(Pictures, FolderComesFromXdgOrHome) {
  EnvVar xdg("XDG_PICTURES_DIR", GetParam().xdg), home("HOME", GetParam().home);
  const auto folder = PicturesFolder();
  if (!GetParam().expected) {
    EXPECT_FALSE(folder.has_value());
  } else {
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->string(), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Env, Pictures,
    ::testing::Values(FolderCase{"Xdg", "/data/pics", "/home/a", "/data/pics"},
                      FolderCase{"XdgWithHomeAndQuotes", "\"$HOME/Bilder\"", "/home/a", "/home/a/Bilder"},
                      FolderCase{"HomeOnly", nullptr, "/home/b", "/home/b/Pictures"},
                      FolderCase{"EmptyXdgFallsBackToHome", "", "/home/c", "/home/c/Pictures"},
                      FolderCase{"Nothing", nullptr, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Share, SavesIntoThePicturesFolderWithoutOverwriting) {
  Log::SetEcho(false);
  test::TempFolder dir;
  EnvVar xdg("XDG_PICTURES_DIR", (dir / "Pictures" / "Zorvane").c_str());
  std::string error;
  const auto first = SharePicture(Checker(false), "I reached level 12!", &error);
  const auto second = SharePicture(Checker(false), "I reached level 12!", &error);
  ASSERT_TRUE(first.has_value()) << error;
  ASSERT_TRUE(second.has_value()) << error;
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->parent_path(), dir / "Pictures" / "Zorvane");
  EXPECT_EQ(ReadPng(*second).pixels, Checker(false).pixels);
  Texture empty;
  EXPECT_FALSE(SharePicture(empty, "x", &error).has_value());
  Log::SetEcho(true);
}

}  // namespace
}  // namespace zv
