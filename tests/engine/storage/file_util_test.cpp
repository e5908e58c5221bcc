// The storage layer's file writer and reader against a hostile folder: links planted where the
// writer's temporary file or its target would be, outputs that are not plain files, and
// inputs without an end.
#include "engine/storage/file_util.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

TEST(WriteFileAtomically, NeverWritesThroughALinkPlantedAtAGuessableName) {
  TempFolder dir;
  WriteFile(dir / "victim", "precious");
  // The names a writer of `out` might pick: the process id, or a plain ".tmp".
  for (const std::string& name :
       {"out.tmp-" + std::to_string(::getpid()), std::string("out.tmp")}) {
    fs::create_symlink(dir / "victim", dir / name);
  }
  ASSERT_TRUE(storage::WriteFileAtomically(dir / "out", "export"));
  EXPECT_EQ(ReadFile(dir / "out"), "export");
  EXPECT_EQ(ReadFile(dir / "victim"), "precious");

  // The temporary file is gone, the new file has the usual mode, and a replaced file keeps its own.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"out", "out.tmp", "out.tmp-" + std::to_string(::getpid()),
                                          "victim"}));
  EXPECT_EQ(fs::status(dir / "out").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(storage::WriteFileAtomically(dir / "out", "again"));
  EXPECT_EQ(fs::status(dir / "out").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

struct NotAFile {
  const char* name;
  void (*make)(const fs::path& at, const fs::path& victim);
  const char* message;
};

class WriteFileAtomicallyRefuses : public ::testing::TestWithParam<NotAFile> {};

TEST_P(WriteFileAtomicallyRefuses, AnOutputThatIsNotARegularFile) {
  TempFolder dir;
  WriteFile(dir / "victim", "precious");
  GetParam().make(dir / "out", dir / "victim");
  const fs::file_status before = fs::symlink_status(dir / "out");
  std::string error;
  EXPECT_FALSE(storage::WriteFileAtomically(dir / "out", "export", &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(fs::symlink_status(dir / "out").type(), before.type()) << "left as it was";
  EXPECT_EQ(ReadFile(dir / "victim"), "precious");
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WriteFileAtomicallyRefuses,
    ::testing::Values(
        NotAFile{"Link",
                 [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); },
                 "symbolic link"},
        NotAFile{"Folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
                 "is a folder"},
        NotAFile{
            "Pipe",
            [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
            "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFileAtMost, ReadsUpToTheLimitAndNoFurther) {
  TempFolder dir;
  WriteFile(dir / "small", "0123456789");
  std::string text, error;
  ASSERT_TRUE(storage::ReadFileAtMost(dir / "small", 10, &text, &error)) << error;
  EXPECT_EQ(text, "0123456789");
  EXPECT_FALSE(storage::ReadFileAtMost(dir / "small", 9, &text, &error));
  EXPECT_EQ(error, (dir / "small").string() + " is larger than 9 bytes");

  // An input without an end is refused once past the limit, not read for ever.
  EXPECT_FALSE(storage::ReadFileAtMost("/dev/zero", 16 * 1024 * 1024, &text, &error));
  EXPECT_EQ(error, "/dev/zero is larger than 16 MiB");

  // A read error is reported as one, with its reason.
  EXPECT_FALSE(storage::ReadFileAtMost(dir / "missing", 10, &text, &error));
  EXPECT_EQ(error, "cannot read " + (dir / "missing").string() + ": No such file or directory");
  EXPECT_FALSE(storage::ReadFileAtMost(dir.path(), 10, &text, &error));
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace zv
