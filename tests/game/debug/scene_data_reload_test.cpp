// Live editing of the scene data: a good edit replaces the scene's copy, a broken one keeps the
// last good values and says why, a deleted file keeps its values, other files are left alone.
#include "game/debug/scene_data_reload.h"

#include <gtest/gtest.h>

#include "engine/data/scene_data.h"
#include "game/level/level_scene_data.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using test::ReadFile;
using test::WriteFile;

// Plays a designer editing level.json in a source folder while SceneDataReload carries accepted
// versions into a copy folder. Every test starts with a valid file, radius 2, already taken by
// TakeAll. Edits then go through Apply, which gets a list of changed and a list of removed file
// names and returns whether new values were taken. The tests read the radius back from the copy
// and look at the messages, which hold the problems still open.
class SceneDataReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(source() / "level.json", Level(2.0f));
    ASSERT_TRUE(reload.TakeAll());
  }
  std::filesystem::path source() const { return dir / "source"; }
  std::filesystem::path copy() const { return dir / "copy"; }
  // The shipped level data with planet 0's field at `radius`.
  static std::string Level(float radius) {
    // Starting from the shipped data gives a complete file in which only this one radius differs.
    LevelSceneData d = ShippedSceneData<LevelSceneData>(kLevelSceneResource);
    d.planets[0].fieldRadius = radius;
    return WriteSceneData(d);
  }
  float CopiedRadius() const {
    LevelSceneData d;
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function has to
    // return a float.
    EXPECT_TRUE(ReadSceneData(ReadFile(copy() / "level.json"), "copy", d).empty());
    return d.planets[0].fieldRadius;
  }
  // Writes first and reports the change afterwards, since Apply is told only the name and reads
  // the text from the folder.
  bool Edit(const std::string& text) {
    WriteFile(source() / "level.json", text);
    return reload.Apply({{"level.json"}, {}});
  }

  test::TempFolder dir;
  // Must stay below dir: members are built in the order they are declared, and source() and copy()
  // read dir.
  SceneDataReload reload{source(), copy()};
};

TEST_F(SceneDataReloadTest, AGoodEditTakes) {
  EXPECT_FLOAT_EQ(CopiedRadius(), 2.0f);
  EXPECT_TRUE(Edit(Level(2.5f)));
  EXPECT_FLOAT_EQ(CopiedRadius(), 2.5f);
  EXPECT_TRUE(reload.messages().empty());
  // The first take in SetUp counts too, so one edit makes two.
  EXPECT_EQ(reload.taken(), 2);
}

TEST_F(SceneDataReloadTest, ABrokenEditKeepsTheLastGoodValuesAndSaysWhyUntilFixed) {
  struct Broken {
    const char* name;
    std::string text;
    const char* says;
  };
  // Covers text that breaks off, well-formed data with a value out of range, and an empty file.
  // The cases share one reload, so the first message must name the latest problem and not one left
  // from the case before.
  for (const Broken& b :
       {Broken{"syntax", "{ \"generator\": ", "data/level.json"},
        Broken{"range", Level(1e9f), "fieldRadius"}, Broken{"empty", "", "data/level.json"}}) {
    SCOPED_TRACE(b.name);
    EXPECT_FALSE(Edit(b.text));
    // Still the radius from SetUp, which shows that a failed edit changes nothing in the copy.
    EXPECT_FLOAT_EQ(CopiedRadius(), 2.0f);
    ASSERT_FALSE(reload.messages().empty());
    EXPECT_NE(reload.messages().front().find(b.says), std::string::npos)
        << reload.messages().front();
  }
  EXPECT_TRUE(Edit(Level(3.0f)));
  EXPECT_TRUE(reload.messages().empty()) << "a fixed file clears its problems";
  EXPECT_FLOAT_EQ(CopiedRadius(), 3.0f);
}

TEST_F(SceneDataReloadTest, ADeletedFileKeepsItsValues) {
  std::filesystem::remove(source() / "level.json");
  // The second list holds removed files. The result is false because there are no new values to
  // take, though a note is kept.
  EXPECT_FALSE(reload.Apply({{}, {"level.json"}}));
  EXPECT_FLOAT_EQ(CopiedRadius(), 2.0f);
  ASSERT_EQ(reload.messages().size(), 1u);
  EXPECT_NE(reload.messages()[0].find("level.json was removed"), std::string::npos);
  EXPECT_TRUE(Edit(Level(2.5f)));
  EXPECT_TRUE(reload.messages().empty()) << "back again: the note goes";
}

// Neither a change nor a removal of such a file may leave a message, even though its text would
// not parse.
TEST_F(SceneDataReloadTest, FilesTheGameDoesNotReadAreLeftAlone) {
  WriteFile(source() / "notes.json", "{ not even JSON");
  EXPECT_FALSE(reload.Apply({{"notes.json"}, {}}));
  EXPECT_FALSE(reload.Apply({{}, {"notes.json"}}));
  EXPECT_TRUE(reload.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(copy() / "notes.json"));
}

}  // namespace
}  // namespace zv
