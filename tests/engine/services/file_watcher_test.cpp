// The watcher of a data folder: what changed, appeared or went away between polls, read through
// a file-time function (here a table the test edits), and once a second at most.
#include "engine/services/file_watcher.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using Stamps = std::map<std::string, FileStamp>;

class FileWatcherTest : public ::testing::Test {
 protected:
  Stamps stamps{{"level.json", {100, 10}}, {"ship.json", {100, 20}}};
  FileWatcher watcher{"data", [this](const std::filesystem::path&) { return stamps; }};
};

TEST_F(FileWatcherTest, ReportsChangedNewAndRemovedFilesOnce) {
  EXPECT_TRUE(watcher.Poll().empty());
  stamps["level.json"].modified = 200;  // saved again
  stamps["ship.json"].size = 21;        // same time, other bytes
  stamps["hud.json"] = {300, 5};
  FileWatcher::Changes c = watcher.Poll();
  EXPECT_EQ(c.changed, (std::vector<std::string>{"hud.json", "level.json", "ship.json"}));
  EXPECT_TRUE(c.removed.empty());
  EXPECT_TRUE(watcher.Poll().empty()) << "a change is reported once";
  stamps.erase("ship.json");
  c = watcher.Poll();
  EXPECT_TRUE(c.changed.empty());
  EXPECT_EQ(c.removed, std::vector<std::string>{"ship.json"});
}

TEST_F(FileWatcherTest, PollsAtMostOnceAnInterval) {
  EXPECT_TRUE(watcher.PollEvery(10.0, 1.0).empty());  // starts the clock
  stamps["level.json"].modified = 200;
  EXPECT_TRUE(watcher.PollEvery(10.5, 1.0).empty()) << "too soon";
  EXPECT_EQ(watcher.PollEvery(11.0, 1.0).changed, std::vector<std::string>{"level.json"});
  stamps["ship.json"].modified = 200;
  EXPECT_TRUE(watcher.PollEvery(11.9, 1.0).empty());
  EXPECT_EQ(watcher.PollEvery(12.0, 1.0).changed, std::vector<std::string>{"ship.json"});
}

TEST(FolderFileTimes, ListsTheFolderFilesWithTheExtension) {
  test::TempFolder dir;
  test::WriteFile(dir / "level.json", "{}");
  test::WriteFile(dir / "notes.txt", "not data");
  test::WriteFile(dir / "sub/inner.json", "{}");
  const Stamps s = FolderFileTimes(".json")(dir.path());
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s.begin()->first, "level.json");
  EXPECT_EQ(s.begin()->second.size, 2u);
  EXPECT_TRUE(FolderFileTimes(".json")(dir / "missing").empty()) << "a missing folder is empty";
}

}  // namespace
}  // namespace zv
