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
  // The old value is copied before anything changes, because setenv may invalidate the pointer
  // getenv returned. The name is kept as a bare pointer and must outlive the object, as a string
  // literal does.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set before, which the destructor keeps apart from a variable
  // set to an empty string.
  std::optional<std::string> old_;
};

// Red varies by column and green by row on an uneven 7 x 5 grid, so swapped axes would show.
// Alpha, when asked for, runs from 0 at (0, 0) to (6 + 4) / 10 = 1 at (6, 4).
RgbaImage Checker(bool withAlpha) {
  RgbaImage img(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      img.Set(x, y,
              glm::vec4((x % 2) ? 1.0f : 0.2f, y / 4.0f, 0.5f, withAlpha ? (x + y) / 10.0f : 1.0f));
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
  // WritePng does not create the parent folder, so a missing one is a failure with a message.
  EXPECT_FALSE(WritePng(Checker(false), dir / "missing" / "x.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WritePng(RgbaImage(), dir / "empty.png", &error));
  test::WriteFile(dir / "broken.png", "not a picture");
  EXPECT_TRUE(ReadPng(dir / "broken.png", &error).empty());
}

// A stand-in for xdg-user-dir in the test's folder: prints `output` and exits with `status`.
std::string FakeUserDirs(const fs::path& dir, const std::string& output, int status) {
  const fs::path program = dir / "fake-user-dirs";
  // The output sits between single quotes in the script, so it must not contain one. printf '%s'
  // adds no newline, which leaves the ending to each case.
  test::WriteFile(program,
                  "#!/bin/sh\nprintf '%s' '" + output + "'\nexit " + std::to_string(status) + "\n");
  fs::permissions(program, fs::perms::owner_all);
  return program.string();
}

struct FolderCase {
  const char* name;
  const char* printed;  // nullptr: the program is missing
  int status;
  const char* expected;  // nullptr: no configured folder
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class Pictures : public ::testing::TestWithParam<FolderCase> {};

TEST_P(Pictures, FolderComesFromXdgUserDirWhenItNamesOne) {
  const FolderCase& c = GetParam();
  test::TempFolder dir;
  // The answer is judged against the home folder, so HOME is pinned to the path the cases use.
  EnvVar home("HOME", "/home/a");
  const std::string program = c.printed ? FakeUserDirs(dir.path(), c.printed, c.status)
                                        : (dir / "no-such-program").string();
  const auto folder = UserPicturesFolder(program);
  if (!c.expected) {
    EXPECT_FALSE(folder.has_value());
  } else {
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->string(), c.expected);
  }
}

// One trailing newline is cut off. xdg-user-dir prints the home folder when none is configured, so
// /home/a, with or without a slash, counts as no answer. A non-zero exit discards even a usable
// path.
INSTANTIATE_TEST_SUITE_P(
    Program, Pictures,
    ::testing::Values(FolderCase{"Configured", "/home/a/Bilder\n", 0, "/home/a/Bilder"},
                      FolderCase{"WithoutNewline", "/data/pics", 0, "/data/pics"},
                      FolderCase{"HomeMeansNotConfigured", "/home/a\n", 0, nullptr},
                      FolderCase{"HomeWithSlash", "/home/a/\n", 0, nullptr},
                      FolderCase{"Relative", "Pictures\n", 0, nullptr},
                      FolderCase{"Empty", "", 0, nullptr},
                      FolderCase{"Fails", "/data/pics", 1, nullptr},
                      FolderCase{"Missing", nullptr, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Share, SavesIntoTheFolderWithoutOverwriting) {
  Log::SetEcho(false);
  test::TempFolder dir;
  const fs::path folder = dir / "Pictures" / "Zorvane";
  std::string error;
  // Neither level of the folder exists yet, so the first call has to create both. The second call
  // has the same picture, text and folder, yet must return another path.
  const auto first = SharePicture(Checker(false), "I reached level 12!", folder, &error);
  const auto second = SharePicture(Checker(false), "I reached level 12!", folder, &error);
  ASSERT_TRUE(first.has_value()) << error;
  ASSERT_TRUE(second.has_value()) << error;
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->parent_path(), folder);
  EXPECT_EQ(ReadPng(*second).pixels, Checker(false).pixels);
  Texture empty;
  EXPECT_FALSE(SharePicture(empty, "x", folder, &error).has_value());
  EXPECT_FALSE(SharePicture(Checker(false), "x", fs::path(), &error).has_value());
  // A file where the folder should be.
  test::WriteFile(dir / "taken", "x");
  // A regular file stands where a parent folder is needed, so sub cannot be created and the call
  // returns nullopt.
  EXPECT_FALSE(SharePicture(Checker(false), "x", dir / "taken" / "sub", &error).has_value());
  EXPECT_FALSE(error.empty());
  Log::SetEcho(true);
}

}  // namespace
}  // namespace zv
