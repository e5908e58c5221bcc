/*
 * Checks that a save store can be written out as one JSON document and read back. The fixture
 * fills a store with an object, a number and a list under an awkward key. The tests then examine
 * the export, import it into a second store, or feed the first store documents it must refuse.
 * Values are mostly compared as parsed JSON, so spacing and key order do not matter, and damaged
 * values travel under a key ending in ".damaged".
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "tests/engine/storage/raw_save_db.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using nlohmann::json;
using test::TempFolder;

class SaveStoreExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    ASSERT_TRUE(store_.Save("SavePlayerDataKey", R"({"playerLevel":4,"diamond":120})"));
    ASSERT_TRUE(store_.SaveInt("CurrentLevel", 12));
    // The key is full of SQL punctuation. It must be stored as plain text and come through export
    // and import unchanged like the others.
    ASSERT_TRUE(store_.Save("'); DROP TABLE kv; --", R"(["still", "a key"])"));
  }
  void TearDown() override { Log::SetEcho(true); }

  TempFolder dir_;
  // Declared after `dir_` because it is built from that folder's path, and destroyed before it.
  SaveStore store_{dir_.path()};
};

TEST_F(SaveStoreExportTest, ExportHoldsEveryKeyUnderTheFormatTag) {
  std::optional<std::string> text = store_.ExportJson();
  ASSERT_TRUE(text);
  json doc = json::parse(*text);
  EXPECT_EQ(doc["format"], "zorvane-save");
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["keys"], json::parse(R"({
      "SavePlayerDataKey": {"playerLevel": 4, "diamond": 120},
      "CurrentLevel": 12,
      "'); DROP TABLE kv; --": ["still", "a key"]})"));
}

TEST_F(SaveStoreExportTest, ImportIntoAnotherStoreReplacesItsContent) {
  std::optional<std::string> text = store_.ExportJson();
  ASSERT_TRUE(text);
  TempFolder other;
  SaveStore target(other.path());
  // Gives the target one key that the export lacks and one with another value. The first must
  // vanish and the second must change from 1 to 12, so the import replaces the content instead of
  // merging into it.
  ASSERT_TRUE(target.Save("OnlyInTarget", "true"));
  ASSERT_TRUE(target.SaveInt("CurrentLevel", 1));

  std::string error;
  ASSERT_TRUE(target.ImportJson(*text, &error)) << error;
  EXPECT_EQ(target.Keys(), store_.Keys());
  for (const std::string& key : store_.Keys()) {
    EXPECT_EQ(json::parse(*target.Load(key)), json::parse(*store_.Load(key))) << key;
  }
  EXPECT_EQ(target.LoadInt("CurrentLevel"), 12);
  // Opened on the same folder while `target` is still alive, which shows that the import reached
  // the disk.
  SaveStore reopened(other.path());
  EXPECT_EQ(reopened.Keys(), store_.Keys());
}

TEST_F(SaveStoreExportTest, ADamagedValueIsExportedAsItsBackupText) {
  // Written past the store, which is already open, with JSON that breaks off in the middle.
  ASSERT_TRUE(test::PlantRawValue(dir_.path(), "SaveGalaxyDatakey", "[{\"id\":0,"));
  // Text cut at a NUL byte would read as JSON; all of it is kept as damaged text.
  const std::string withNul("7\0{", 3);
  // The length 3 keeps the NUL and the brace behind it. Read only up to the NUL, the value would
  // be the valid number 7 and the damage would go unseen.
  ASSERT_TRUE(test::PlantRawValue(dir_.path(), "CurrentLevel", withNul));
  json doc = json::parse(*store_.ExportJson());
  EXPECT_FALSE(doc["keys"].contains("SaveGalaxyDatakey"));
  EXPECT_EQ(doc["keys"]["SaveGalaxyDatakey.damaged"], "[{\"id\":0,");
  EXPECT_FALSE(doc["keys"].contains("CurrentLevel"));
  EXPECT_EQ(doc["keys"]["CurrentLevel.damaged"], withNul);

  // Importing that export restores the old text where the store keeps damaged text.
  TempFolder other;
  SaveStore target(other.path());
  ASSERT_TRUE(target.ImportJson(doc.dump()));
  // The ".damaged" suffix is part of the exported key only by convention: after import the text is
  // found again under the plain name, while KeyExists for that name stays false.
  EXPECT_EQ(target.LoadDamagedText("SaveGalaxyDatakey"), "[{\"id\":0,");
  EXPECT_FALSE(target.KeyExists("SaveGalaxyDatakey"));
}

struct MalformedCase {
  const char* name;
  std::string text;
  const char* message;  // part of the error that names the fault
};

class SaveStoreMalformedImport : public SaveStoreExportTest,
                                 public ::testing::WithParamInterface<MalformedCase> {};

// The store is exported before and after the refused import, and both texts must be identical. The
// message must reach the caller's string and the log alike.
TEST_P(SaveStoreMalformedImport, IsRefusedWithAMessageAndChangesNothing) {
  const std::string before = *store_.ExportJson();
  std::string error;
  EXPECT_FALSE(store_.ImportJson(GetParam().text, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_TRUE(Log::Contains(GetParam().message));
  EXPECT_EQ(*store_.ExportJson(), before);
}

// A document that would be accepted as it stands. Its CurrentLevel of 3 differs from the fixture's
// 12, so a variant that was wrongly taken in would show in the second export.
const std::string kGood = R"({"format":"zorvane-save","version":1,"keys":{"CurrentLevel":3}})";

// Each case breaks one thing. "Truncated" keeps 31 of the 63 characters and ends inside the word
// "version". The version must be the number 1, so both 2 and the text "1" are refused. Where
// "keys" is an empty object, a wrong acceptance would wipe the store, which the comparison would
// catch.
INSTANTIATE_TEST_SUITE_P(
    Documents, SaveStoreMalformedImport,
    ::testing::Values(
        MalformedCase{"Empty", "", "not well-formed JSON"},
        MalformedCase{"Truncated", kGood.substr(0, kGood.size() / 2), "not well-formed JSON"},
        MalformedCase{"TrailingGarbage", kGood + "}", "not well-formed JSON"},
        MalformedCase{"GarbageAfterANul", kGood + std::string("\0}", 2), "holds a NUL byte"},
        MalformedCase{"NotAnObject", "[1,2,3]", "not a JSON object"},
        MalformedCase{"NoFormat", R"({"version":1,"keys":{}})", "no \"format\""},
        MalformedCase{"OtherFormat", R"({"format":"zorvane-prefs","version":1,"keys":{}})",
                      "\"format\" is \"zorvane-prefs\""},
        MalformedCase{"NoVersion", R"({"format":"zorvane-save","keys":{}})", "no \"version\""},
        MalformedCase{"NewerVersion", R"({"format":"zorvane-save","version":2,"keys":{}})",
                      "\"version\" is 2"},
        MalformedCase{"VersionAsText", R"({"format":"zorvane-save","version":"1","keys":{}})",
                      "\"version\" is \"1\""},
        MalformedCase{"NoKeys", R"({"format":"zorvane-save","version":1})", "no \"keys\""},
        MalformedCase{"KeysNotAnObject", R"({"format":"zorvane-save","version":1,"keys":[1]})",
                      "\"keys\" is not an object"},
        MalformedCase{"EmptyKey", R"({"format":"zorvane-save","version":1,"keys":{"":1}})",
                      "empty key"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
