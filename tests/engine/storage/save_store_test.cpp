/*
 * Runs SaveStore on real files in temporary folders and checks what a caller gets back, what stays
 * on disk and what is logged. The tests usually write through one store, then open another on the
 * same folder, so that values come from save.db and not from the first object's memory. Damage is
 * made from outside, by planting raw text in the database or replacing the file's bytes, while
 * SQLite errors come from the store's own fault injection. The process-wide Log is shared state:
 * the fixture clears it before a test, and tests clear it again just before the step whose
 * messages they count.
 */
#include "engine/storage/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <random>
#include <regex>

#include "engine/core/log.h"
#include "tests/engine/storage/raw_save_db.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// GoogleTest builds a new fixture object for each test, so every test and every parameter starts
// with its own dir_.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Echo is a global setting, so TearDown must turn it back on for whatever runs next in this
    // process. Clearing the recent lines keeps messages of earlier tests out of Log::Contains and
    // CountLogLines.
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetEcho(true); }

  // Counts lines, not occurrences: a line that holds the needle twice still adds one, because the
  // comparison yields 0 or 1.
  int CountLogLines(std::string_view needle) {
    int n = 0;
    for (const auto& line : Log::Recent()) n += line.find(needle) != std::string::npos;
    return n;
  }

  // Puts text under a key without going through SaveStore::Save, which would refuse invalid JSON.
  // A failed ASSERT here leaves only this helper, and the calling test goes on with its failure
  // recorded.
  void PlantRawValue(std::string_view key, std::string_view text) {
    ASSERT_TRUE(test::PlantRawValue(dir_.path(), key, text));
  }

  TempFolder dir_;
};

// Gives the same text for the same seed, so results can be compared as strings. Seed 2 fills
// field0 to field39 with 200 to 239 and seed 1 with 100 to 139, so a record that was not replaced
// is noticed. The name adds non-ASCII text, quotes and a backslash that must survive escaping.
std::string PlayerRecord(int seed) {
  nlohmann::json j;
  for (int i = 0; i < 40; ++i) j["field" + std::to_string(i)] = seed * 100 + i;
  j["name"] = "Pilot ☄ \"quoted\" \\ back";
  return j.dump();
}

// ---------------------------------------------------------------------------------------------
// Round trips

struct RoundTripCase {
  // Becomes part of the test's name, so it has to be unique in its list and hold only letters and
  // digits.
  const char* name;
  std::string text;
};

class SaveStoreRoundTrip : public SaveStoreTest,
                           public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SaveStoreRoundTrip, LoadReturnsTheSavedTextAlsoAfterReopening) {
  const std::string& text = GetParam().text;
  {
    // The block ends this store's life before the next one opens, so the second Load can only be
    // answered from disk.
    SaveStore store(dir_.path());
    ASSERT_TRUE(store.IsOpen());
    ASSERT_TRUE(store.Save("key", text));
    // Compares the exact text rather than parsed values: the store may not reformat the JSON,
    // which the WhitespaceKept case depends on.
    EXPECT_EQ(store.Load("key"), text);
    EXPECT_TRUE(store.KeyExists("key"));
  }
  SaveStore reopened(dir_.path());
  EXPECT_EQ(reopened.Load("key"), text);
  EXPECT_TRUE(reopened.DamagedCopy().empty());
}

// The cases cover each kind of JSON value at top level, including null, which must load as the
// text "null" and not as a missing key. Large is 200002 bytes with its two quotes.
INSTANTIATE_TEST_SUITE_P(
    Values, SaveStoreRoundTrip,
    ::testing::Values(RoundTripCase{"Record", PlayerRecord(7)},
                      RoundTripCase{"ListOfRecords",
                                    R"([{"index":0,"isLock":false,"unlockCost":0},)"
                                    R"( {"index":1,"isLock":true,"unlockCost":250}])"},
                      RoundTripCase{"Integer", "-2147483648"}, RoundTripCase{"Float", "12.5"},
                      RoundTripCase{"EmptyString", "\"\""}, RoundTripCase{"Null", "null"},
                      RoundTripCase{"WhitespaceKept", "  {\n  \"a\" : [ 1 , 2 ]\n}  "},
                      RoundTripCase{"Large", "\"" + std::string(200000, 'x') + "\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, SaveReplacesTheWholeValueAndKeysAreListedSorted) {
  SaveStore store(dir_.path());
  ASSERT_TRUE(store.Save("SavePlayerDataKey", PlayerRecord(1)));
  ASSERT_TRUE(store.Save("CurrentLevel", "4"));
  ASSERT_TRUE(store.Save("SavePlayerDataKey", R"({"level":2})"));
  EXPECT_EQ(store.Load("SavePlayerDataKey"), R"({"level":2})");
  // The keys were saved in the opposite order, so this list shows sorting and not insertion order.
  // It also shows that the second save of the record added no second entry.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CurrentLevel", "SavePlayerDataKey"}));
}

TEST_F(SaveStoreTest, MissingAndDeletedKeys) {
  SaveStore store(dir_.path());
  EXPECT_EQ(store.Load("nothing"), std::nullopt);
  EXPECT_FALSE(store.KeyExists("nothing"));
  // Deleting a key that is not there counts as success: the wanted state already holds.
  EXPECT_TRUE(store.DeleteKey("nothing"));

  ASSERT_TRUE(store.Save("a", "1"));
  ASSERT_TRUE(store.Save("b", "2"));
  ASSERT_TRUE(store.DeleteKey("a"));
  EXPECT_FALSE(store.KeyExists("a"));
  SaveStore reopened(dir_.path());
  EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"b"});
}

TEST_F(SaveStoreTest, RefusedSavesLeaveTheOldValue) {
  SaveStore store(dir_.path());
  ASSERT_TRUE(store.Save("k", "[1]"));
  // nlohmann alone would take the text before a NUL byte for the whole value.
  for (std::string_view bad :
       {std::string_view(""), std::string_view("{"), std::string_view("[1,]"),
        std::string_view("NaN"), std::string_view("{'single':1}"), std::string_view("1 2"),
        std::string_view("1\0junk", 6), std::string_view("[1]\0", 4)}) {
    // The two texts with a NUL are given explicit lengths, since a string_view built from a bare
    // literal would stop at the NUL: 1 + 1 + 4 characters make 6. Without the lengths they would
    // be "1" and "[1]", both valid.
    EXPECT_FALSE(store.Save("k", bad)) << bad;
  }
  // Keys are checked too: an empty key and one that is not valid UTF-8 are refused even though the
  // value is good.
  EXPECT_FALSE(store.Save("", "1"));
  EXPECT_FALSE(store.Save(std::string_view("\xff\xfe", 2), "1"));
  EXPECT_EQ(store.Load("k"), "[1]");
  EXPECT_TRUE(Log::Contains("not valid JSON"));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
}

// A save point of several records is kept whole or not at all.
TEST_F(SaveStoreTest, SaveManyStoresEveryEntryOrNone) {
  // The option has to be given at construction, or the later InjectFault call would be ignored.
  SaveStore store(dir_.path(), {.faultInjection = true});
  ASSERT_TRUE(store.SaveMany(
      std::vector<SaveStore::Entry>{{"CurrentLevel", "3"}, {"SavePlayerDataKey", "[1]"}}));
  // An empty list has nothing to write and succeeds.
  EXPECT_TRUE(store.SaveMany({}));

  // One refused entry, wherever it stands, writes none of the others.
  for (const std::vector<SaveStore::Entry>& refused :
       {std::vector<SaveStore::Entry>{{"CurrentLevel", "4"}, {"SavePlayerDataKey", "[2,]"}},
        std::vector<SaveStore::Entry>{{"", "4"}, {"SavePlayerDataKey", "[2]"}}}) {
    // The bad entry is last in one list and first in the other. The good entries carry values that
    // differ from the stored ones, 4 against 3 and [2] against [1], so a partial write would show
    // in the checks below.
    EXPECT_FALSE(store.SaveMany(refused));
    EXPECT_EQ(store.LoadInt("CurrentLevel"), 3);
    EXPECT_EQ(store.Load("SavePlayerDataKey"), "[1]");
  }
  // So does a failing disk, half-way through the transaction or not.
  store.InjectFault(SaveStoreFault::WriteFails);
  // Holds an existing key and a new one: a half-kept transaction would show either as level 5 or
  // as an extra key in the reopened store.
  EXPECT_FALSE(store.SaveMany(std::vector<SaveStore::Entry>{{"CurrentLevel", "5"}, {"new", "1"}}));
  store.InjectFault(SaveStoreFault::None);
  SaveStore reopened(dir_.path());
  EXPECT_EQ(reopened.LoadInt("CurrentLevel"), 3);
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"CurrentLevel", "SavePlayerDataKey"}));

  // As with Save, a repeated key keeps its last value and a good value ends the backup.
  PlantRawValue("SavePlayerDataKey", "{broken");
  EXPECT_FALSE(reopened.KeyExists("SavePlayerDataKey"));
  // The same key comes twice in one call, and [8] must win over [7] because it stands later in the
  // list.
  ASSERT_TRUE(reopened.SaveMany(std::vector<SaveStore::Entry>{
      {"SavePlayerDataKey", "[7]"}, {"CurrentLevel", "6"}, {"SavePlayerDataKey", "[8]"}}));
  EXPECT_EQ(reopened.Load("SavePlayerDataKey"), "[8]");
  EXPECT_EQ(reopened.LoadInt("CurrentLevel"), 6);
  EXPECT_FALSE(reopened.LoadDamagedText("SavePlayerDataKey").has_value());
}

// Keys never reach SQL text: every one of these is just a key.
class SaveStoreHostileKey : public SaveStoreTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(SaveStoreHostileKey, IsAnOrdinaryKey) {
  // Takes one key through save, load, listing and deletion next to a bystander key. The bystander
  // shows whether any step reached further than the key it was given.
  const std::string key = GetParam();
  SaveStore store(dir_.path());
  ASSERT_TRUE(store.Save("other", "\"untouched\""));
  ASSERT_TRUE(store.Save(key, "42"));
  EXPECT_EQ(store.Load(key), "42");
  EXPECT_EQ(store.LoadInt(key, -1), 42);
  EXPECT_EQ(store.Load("other"), "\"untouched\"");
  // Two entries mean the key was stored as one whole key, neither split nor merged with the other.
  EXPECT_EQ(store.Keys().size(), 2u);
  // A key such as %_* would also match "other" if deletion treated it as a pattern, so the list
  // must still hold that key afterwards.
  ASSERT_TRUE(store.DeleteKey(key));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"other"});
  SaveStore reopened(dir_.path());
  EXPECT_EQ(reopened.Load("other"), "\"untouched\"");
}

// The key with a NUL needs its length spelled out: 3 + 1 + 6 characters make 10. Otherwise it
// would end at "nul".
INSTANTIATE_TEST_SUITE_P(Keys, SaveStoreHostileKey,
                         ::testing::Values("'); DROP TABLE kv; --", "\" OR 1=1 --",
                                           "key' OR '1'='1", "%_*", "line\nbreak",
                                           std::string("nul\0inside", 10), "ключ ☄",
                                           std::string(5000, 'k')));

TEST_F(SaveStoreTest, IntegersAndTheirFallbacks) {
  SaveStore store(dir_.path());
  ASSERT_TRUE(store.SaveInt("min", INT32_MIN));
  ASSERT_TRUE(store.SaveInt("max", INT32_MAX));
  ASSERT_TRUE(store.SaveInt("CurrentLevel", 17));
  // The fallback 5 differs from the stored limits, so a load that failed and fell back cannot pass
  // for a good one.
  EXPECT_EQ(store.LoadInt("min", 5), INT32_MIN);
  EXPECT_EQ(store.LoadInt("max", 5), INT32_MAX);
  EXPECT_EQ(store.LoadInt("CurrentLevel"), 17);
  // SaveInt and Save share one format: an integer is kept as its decimal JSON text, so either pair
  // of calls can read what the other wrote.
  EXPECT_EQ(store.Load("CurrentLevel"), "17");
  EXPECT_EQ(store.LoadInt("missing", 9), 9);

  ASSERT_TRUE(store.Save("record", PlayerRecord(1)));
  ASSERT_TRUE(store.Save("half", "3.5"));
  // This is 2 to the power 40, whose low 32 bits are all zero: a load that cut it down would
  // return 0 instead of the fallback -7. The next value is one below INT32_MIN and would wrap to
  // INT32_MAX.
  ASSERT_TRUE(store.Save("huge", "1099511627776"));
  ASSERT_TRUE(store.Save("tooNegative", "-2147483649"));
  for (const char* key : {"record", "half", "huge", "tooNegative"}) {
    // Cleared for each key, so one key's message cannot satisfy the check for the next.
    Log::ClearRecent();
    EXPECT_EQ(store.LoadInt(key, -7), -7) << key;
    EXPECT_TRUE(Log::Contains("does not hold a 32-bit integer")) << key;
  }
}

TEST_F(SaveStoreTest, AMovedStoreKeepsWorking) {
  SaveStore first(dir_.path());
  ASSERT_TRUE(first.Save("a", "1"));
  // The open database passes to the second store, which must both read old values and write new
  // ones.
  SaveStore second(std::move(first));
  EXPECT_EQ(second.Load("a"), "1");
  EXPECT_TRUE(second.Save("b", "2"));
  EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): moved-from is closed
  // A moved-from store refuses the write and does not open the folder again, unlike a store whose
  // opening failed, which tries again at the next write.
  EXPECT_FALSE(first.Save("c", "3"));
}

// ---------------------------------------------------------------------------------------------
// A damaged save.db is kept aside and the store starts empty

std::string ValidDatabaseBytes(const std::filesystem::path& folder) {
  {
    // 300 records give a file of well over 100 KB, so cutting it in half or scrambling its second
    // page hits real content.
    SaveStore store(folder);
    for (int i = 0; i < 300; ++i) store.Save("key" + std::to_string(i), PlayerRecord(i));
  }  // closing checkpoints the journal into save.db and removes it
  // Must come after the block above: while the store is open, part of the data may still be in the
  // journal and the bytes of save.db alone would be incomplete.
  std::string bytes = ReadFile(folder / "save.db");
  std::filesystem::remove(folder / "save.db");
  return bytes;
}

struct DamageCase {
  const char* name;
  // Turns the bytes of a sound database into the bytes to plant as save.db. Makers that build
  // their content from nothing ignore the argument.
  std::string (*make)(const std::string& valid);
};

class SaveStoreDamagedFile : public SaveStoreTest,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveStoreDamagedFile, IsKeptAsideOnceAndTheStoreStartsEmpty) {
  // The sound file is made in a separate folder, so the folder under test has never held a working
  // store when the damaged file arrives.
  TempFolder scratch;
  const std::string damaged = GetParam().make(ValidDatabaseBytes(scratch.path()));
  WriteFile(dir_ / "save.db", damaged);
  // The journal has to move aside together with its database. Left in place under this name, it
  // would lie beside the new save.db as if it belonged to it.
  WriteFile(dir_ / "save.db-wal", "leftover journal of the damaged file");
  Log::ClearRecent();

  // Declared outside the block because the copy is read again after the store has closed and
  // another one has opened.
  std::filesystem::path aside;
  {
    SaveStore store(dir_.path());
    ASSERT_TRUE(store.IsOpen());
    aside = store.DamagedCopy();
    ASSERT_FALSE(aside.empty());
    // regex_match must cover the whole name, so the first copy in a folder carries a plain
    // UTC-style stamp of eight and six digits and no further suffix.
    EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                 std::regex(R"(save\.db\.damaged-\d{8}T\d{6}Z)")))
        << aside;
    // The copy must equal the planted bytes exactly, so nothing was written to the damaged file
    // before it was set aside.
    EXPECT_EQ(ReadFile(aside), damaged);
    EXPECT_EQ(ReadFile(aside.string() + "-wal"), "leftover journal of the damaged file");
    EXPECT_EQ(CountLogLines("is damaged"), 1);
    // The player can find the copy only if the log names it, and one line with the name is enough.
    EXPECT_EQ(CountLogLines(aside.filename().string()), 1);

    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.KeyExists("key1"));
    EXPECT_TRUE(store.Save("CurrentLevel", "3"));
  }
  // Drops the messages of the first opening, so the last check of this test sees only what the
  // reopening logs.
  Log::ClearRecent();
  SaveStore reopened(dir_.path());
  // The replacement file is sound, so a second opening sets nothing aside and keeps the level
  // saved in between.
  EXPECT_TRUE(reopened.DamagedCopy().empty());
  EXPECT_EQ(reopened.LoadInt("CurrentLevel"), 3);
  EXPECT_EQ(ReadFile(aside), damaged);
  EXPECT_FALSE(Log::Contains("is damaged"));
}

// The fixed seed makes the same 16384 bytes in each run, so a failure can be repeated.
std::string Garbage(const std::string&) {
  std::mt19937 rng(12345);
  std::string bytes(16384, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}
std::string NotADatabase(const std::string&) {
  return "{\"this is\": \"not SQLite\"}\n";
}
std::string TruncatedToHalf(const std::string& valid) {
  return valid.substr(0, valid.size() / 2);
}
// A SQLite header takes 100 bytes, so 60 bytes end inside it, while half of the file keeps a whole
// header and loses later pages.
std::string TruncatedInHeader(const std::string& valid) {
  return valid.substr(0, 60);
}
std::string ScrambledPage(const std::string& valid) {
  std::string bytes = valid;
  std::mt19937 rng(99);
  // Overwrites bytes 4096 to 6143 and leaves the header alone, so the file still looks like SQLite
  // at its start and the damage lies deeper. The size check keeps the loop inside a shorter input.
  for (std::size_t i = 4096; i < 4096 + 2048 && i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(rng());
  }
  return bytes;
}
// The file itself passes as a database; only the columns of kv give it away, so checking the
// header or the page structure is not enough to reject it.
std::string WrongTable(const std::string&) {
  // A sound SQLite file whose kv table is not ours.
  TempFolder tmp;
  sqlite3* db = nullptr;
  sqlite3_open((tmp / "other.db").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE kv(a INTEGER); INSERT INTO kv VALUES (1);", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  return ReadFile(tmp / "other.db");
}

std::string WriteVersionFromTheFuture(const std::string& valid) {
  // Byte 18 is the write version: above 2 this SQLite may only read the file, so every save
  // into it would fail.
  std::string bytes = valid;
  // Needs at least 19 bytes of input. Nothing else changes, so the data stays readable and only
  // writing is ruled out.
  bytes[18] = 3;
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveStoreDamagedFile,
    ::testing::Values(DamageCase{"Garbage", Garbage}, DamageCase{"NotADatabase", NotADatabase},
                      DamageCase{"TruncatedToHalf", TruncatedToHalf},
                      DamageCase{"TruncatedInHeader", TruncatedInHeader},
                      DamageCase{"ScrambledPage", ScrambledPage},
                      DamageCase{"ForeignTable", WrongTable},
                      DamageCase{"ReadOnlyForThisSqlite", WriteVersionFromTheFuture}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, TwoDamagedFilesInTheSameSecondGetTwoNames) {
  WriteFile(dir_ / "save.db", "first garbage file, long enough to be read as a header....");
  // The temporary store lives until the end of this statement, so the file is closed before the
  // next line removes it. The path is copied out and outlives the store.
  std::filesystem::path first = SaveStore(dir_.path()).DamagedCopy();
  // The first store has created a fresh save.db in place of the damaged one, and it must go before
  // the second damaged file is planted.
  std::filesystem::remove(dir_ / "save.db");
  WriteFile(dir_ / "save.db", "second garbage file, long enough to be read as a header...");
  std::filesystem::path second = SaveStore(dir_.path()).DamagedCopy();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // The stamp in the name counts whole seconds, so two copies made this quickly would usually
  // share it. The later one needs another name, or it would replace the first.
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first).substr(0, 5), "first");
  EXPECT_EQ(ReadFile(second).substr(0, 6), "second");
}

// SQLite takes a file of zero bytes for a new, empty database, so there is nothing to set aside.
TEST_F(SaveStoreTest, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
  WriteFile(dir_ / "save.db", "");
  SaveStore store(dir_.path());
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.DamagedCopy().empty());
  EXPECT_TRUE(store.Save("a", "1"));
}

// ---------------------------------------------------------------------------------------------
// A damaged value reads as missing and is kept under its backup key

class SaveStoreDamagedValue : public SaveStoreTest,
                              public ::testing::WithParamInterface<std::string> {};

TEST_P(SaveStoreDamagedValue, LoadsAsMissingUntilANewValueIsSaved) {
  const std::string bad = GetParam();
  {
    SaveStore store(dir_.path());
    ASSERT_TRUE(store.Save("SavePlayerDataKey", PlayerRecord(1)));
    ASSERT_TRUE(store.Save("CurrentLevel", "5"));
  }
  // Planted between two stores, so the next one meets the bad text as it would after a restart.
  PlantRawValue("SavePlayerDataKey", bad);
  {
    SaveStore store(dir_.path());
    EXPECT_FALSE(store.KeyExists("SavePlayerDataKey"));
    EXPECT_EQ(store.Load("SavePlayerDataKey"), std::nullopt);
    // Two reads have met the bad value but only one message is expected: the first moves it to the
    // backup key, and the second simply finds nothing.
    EXPECT_EQ(CountLogLines("not valid JSON"), 1);
    // The text comes back byte for byte, also when it is empty, holds a NUL or is not valid UTF-8.
    EXPECT_EQ(store.LoadDamagedText("SavePlayerDataKey"), bad);
    // The backup is an ordinary entry with ".damaged" added to the key, so it shows up in Keys
    // while the original key is gone.
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"CurrentLevel", "SavePlayerDataKey.damaged"}));
    EXPECT_EQ(store.LoadInt("CurrentLevel"), 5);  // the other keys are untouched
  }
  {
    SaveStore store(dir_.path());  // the backup survives a restart
    EXPECT_EQ(store.LoadDamagedText("SavePlayerDataKey"), bad);
    ASSERT_TRUE(store.Save("SavePlayerDataKey", PlayerRecord(2)));
    // Saving a good value removes the backup, so the damaged text can be fetched only until then.
    EXPECT_EQ(store.LoadDamagedText("SavePlayerDataKey"), std::nullopt);
    EXPECT_EQ(store.Load("SavePlayerDataKey"), PlayerRecord(2));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CurrentLevel", "SavePlayerDataKey"}));
  }
}

// The last text starts with 5, a complete JSON value, followed by a NUL byte: a check that stopped
// at the NUL would accept it.
INSTANTIATE_TEST_SUITE_P(Texts, SaveStoreDamagedValue,
                         ::testing::Values(R"({"playerLevel": 3, "diamond)", "not json", "",
                                           std::string("\xff\xfe{\"a\":1}\x80", 9),
                                           std::string("5\0{\"a\":1}", 10)));

// ---------------------------------------------------------------------------------------------
// Injected SQLite failures

TEST_F(SaveStoreTest, FailingWritesReturnFalseAndLoseNothingStored) {
  SaveStore store(dir_.path(), {.faultInjection = true});
  ASSERT_TRUE(store.IsOpen());
  ASSERT_TRUE(store.Save("SavePlayerDataKey", PlayerRecord(1)));
  ASSERT_TRUE(store.SaveInt("CurrentLevel", 3));
  EXPECT_EQ(store.LastWriteFailure(), "");
  EXPECT_FALSE(store.WriteFailing());

  store.InjectFault(SaveStoreFault::WriteFails);
  Log::ClearRecent();
  EXPECT_FALSE(store.Save("SavePlayerDataKey", PlayerRecord(2)));
  EXPECT_TRUE(Log::Contains("could not save \"SavePlayerDataKey\""));
  EXPECT_FALSE(store.SaveInt("CurrentLevel", 4));
  EXPECT_FALSE(store.Save("new", "1"));
  EXPECT_FALSE(store.DeleteKey("CurrentLevel"));
  std::string error;
  EXPECT_FALSE(store.ImportJson(R"({"format":"zorvane-save","version":1,"keys":{}})", &error));
  EXPECT_NE(error.find("could not write"), std::string::npos) << error;
  // The write fault leaves reading alone, so the old values can be checked while it is still
  // active.
  EXPECT_EQ(store.Load("SavePlayerDataKey"), PlayerRecord(1));
  EXPECT_EQ(store.LoadInt("CurrentLevel"), 3);

  // A full disk: the failure is remembered with its key and reason, for the game to show, and
  // logged once for as long as the reason stays the same (the game saves often).
  EXPECT_EQ(store.FailedWrites(), 5);
  // The one line belongs to the first failed Save; the three failures after it have the same
  // reason and add none. The import reports under its own wording and is counted separately.
  EXPECT_EQ(CountLogLines("could not"), 1);
  EXPECT_EQ(CountLogLines("import failed"), 1);
  // Holds the latest failure, here the import, not the first one.
  EXPECT_NE(store.LastWriteFailure().find("import failed"), std::string::npos)
      << store.LastWriteFailure();
  EXPECT_TRUE(store.WriteFailing());

  store.InjectFault(SaveStoreFault::None);
  // Uses 5 and not the refused 4, so the value read after reopening can come only from this save.
  EXPECT_TRUE(store.SaveInt("CurrentLevel", 5));
  EXPECT_FALSE(store.LastWriteFailure().empty()) << "a later success does not hide the lost saves";
  EXPECT_FALSE(store.WriteFailing()) << "but saves work again";
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CurrentLevel", "SavePlayerDataKey"}));
  SaveStore reopened(dir_.path());
  EXPECT_TRUE(reopened.DamagedCopy().empty());
  EXPECT_EQ(reopened.Load("SavePlayerDataKey"), PlayerRecord(1));
  EXPECT_EQ(reopened.LoadInt("CurrentLevel"), 5);
  EXPECT_FALSE(reopened.KeyExists("new"));
}

TEST_F(SaveStoreTest, AStoreThatCannotOpenKeepsTheFileAndRefusesEverything) {
  {
    SaveStore store(dir_.path());
    ASSERT_TRUE(store.Save("SavePlayerDataKey", PlayerRecord(1)));
  }
  // Read after the store has closed, so these are the final bytes to compare with later.
  const std::string before = ReadFile(dir_ / "save.db");
  Log::ClearRecent();
  {
    // The fault must be active during construction, because that is when the file is opened;
    // InjectFault could only be called afterwards.
    SaveStore store(dir_.path(),
                    {.faultInjection = true, .initialFault = SaveStoreFault::AllIoFails});
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(store.DamagedCopy().empty());  // an I/O error is not damage
    EXPECT_TRUE(Log::Contains("cannot open"));
    EXPECT_FALSE(store.Save("a", "1"));
    EXPECT_EQ(store.Load("SavePlayerDataKey"), std::nullopt);
    EXPECT_FALSE(store.KeyExists("SavePlayerDataKey"));
    EXPECT_TRUE(store.Keys().empty());
    // No document at all, rather than one with no keys, so a closed store cannot be mistaken for
    // an empty one.
    EXPECT_EQ(store.ExportJson(), std::nullopt);
    std::string error;
    EXPECT_FALSE(store.ImportJson(R"({"format":"zorvane-save","version":1,"keys":{}})", &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(ReadFile(dir_ / "save.db"), before);
  // Together with the byte comparison this shows that a failing disk neither changes the save nor
  // sets it aside. The store opened below, without the fault, finds the record again.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
  }
  SaveStore store(dir_.path());
  EXPECT_EQ(store.Load("SavePlayerDataKey"), PlayerRecord(1));
}

TEST_F(SaveStoreTest, ADamagedValueStaysInPlaceWhenItCannotBeMoved) {
  {
    SaveStore store(dir_.path());
    ASSERT_TRUE(store.Save("k", "1"));
  }
  PlantRawValue("k", "{broken");
  {
    SaveStore store(dir_.path(), {.faultInjection = true});
    // Moving a bad value to its backup key is itself a write, so it fails here. The load must
    // still report the value as missing rather than hand out broken text.
    store.InjectFault(SaveStoreFault::WriteFails);
    EXPECT_EQ(store.Load("k"), std::nullopt);
    EXPECT_TRUE(Log::Contains("could not be moved"));
    store.InjectFault(SaveStoreFault::None);
    // Checked before the next Load, while the bad text is still under its own key and no backup
    // entry exists.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"k"});
    EXPECT_EQ(store.Load("k"), std::nullopt);
    EXPECT_EQ(store.LoadDamagedText("k"), "{broken");
  }
}

TEST_F(SaveStoreTest, AFolderThatIsAFileGivesAClosedStore) {
  WriteFile(dir_ / "blocker", "a file where the save folder should be");
  SaveStore store(dir_ / "blocker");
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(Log::Contains("cannot use save folder"));
  EXPECT_EQ(store.LastWriteFailure(), "") << "nothing was lost before something is saved";
  EXPECT_FALSE(store.SaveInt("CurrentLevel", 1));
  // A closed store answers reads with the caller's fallback, so a game can go on without its save.
  EXPECT_EQ(store.LoadInt("CurrentLevel", 8), 8);
  EXPECT_NE(store.LastWriteFailure().find("cannot save \"CurrentLevel\""), std::string::npos);
  EXPECT_NE(store.LastWriteFailure().find("not a folder"), std::string::npos)
      << store.LastWriteFailure();
}

TEST_F(SaveStoreTest, AStoreThatCouldNotOpenOpensAtTheNextWriteOnceTheWayIsClear) {
  struct Case {
    const char* name;
    // Both get the store's folder: block puts an obstacle in place before the store is built, and
    // clear takes it away while the store object lives on.
    std::function<void(const std::filesystem::path&)> block, clear;
  };
  // The two cases leave different work for the retry. Clearing the first keeps the folder and
  // removes only the false save.db; clearing the second leaves nothing, so the store must create
  // the folder as well.
  const Case cases[] = {
      {"StoreFileIsAFolder",
       [](const auto& dir) { std::filesystem::create_directories(dir / "save.db"); },
       [](const auto& dir) { std::filesystem::remove(dir / "save.db"); }},
      {"FolderIsAFile", [](const auto& dir) { WriteFile(dir, "in the way"); },
       [](const auto& dir) { std::filesystem::remove(dir); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path dir = dir_ / c.name;
    c.block(dir);
    SaveStore store(dir);
    ASSERT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SaveInt("CurrentLevel", 3)) << "still in the way";
    EXPECT_TRUE(store.WriteFailing());
    c.clear(dir);
    // No call to reopen is needed: the write tries to open the store again and then saves into it.
    EXPECT_TRUE(store.SaveInt("CurrentLevel", 4));
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.WriteFailing());
    // Read through a separate store, so the value must have reached the file.
    EXPECT_EQ(SaveStore(dir).LoadInt("CurrentLevel"), 4) << "kept on disk";
  }
}

// Where save.db should be: a folder, or a link to nowhere. No save may pass for kept.
TEST_F(SaveStoreTest, AStoreFileThatIsNoFileRemembersTheLostSaves) {
  std::filesystem::create_directory(dir_ / "folder");
  std::filesystem::create_directory(dir_ / "folder" / "save.db");
  std::filesystem::create_directory(dir_ / "dangling");
  // The folder "nowhere" is never created, so the link has no target and none can be created
  // through it directly.
  std::filesystem::create_symlink(dir_ / "nowhere" / "save.db", dir_ / "dangling" / "save.db");
  for (const char* name : {"folder", "dangling"}) {
    SaveStore store(dir_ / name);
    // Accepts a refused save, or a success with a failure on record. Only a save that claims
    // success and leaves no trace of trouble fails the check.
    EXPECT_FALSE(store.SaveInt("CurrentLevel", 4) && store.LastWriteFailure().empty()) << name;
    if (!store.IsOpen()) {
      EXPECT_NE(store.LastWriteFailure().find("cannot open"), std::string::npos)
          << store.LastWriteFailure();
    }
  }
}

TEST_F(SaveStoreTest, AnImportOfHostileNumbersOrNestingIsRefusedNotThrown) {
  ASSERT_TRUE(SaveStore(dir_.path()).SaveInt("CurrentLevel", 5));
  // 100000 levels would use up the stack of a parser or checker that calls itself for each level,
  // so the depth has to be limited before that.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // 1e999 is correct JSON grammar but far beyond the largest double, about 1.8e308. It stands once
  // in a saved value and once in the version field, as both have to be refused.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"format":"zorvane-save","version":1,"keys":{"CurrentLevel":1e999}})",
       "not well-formed JSON"},
      {R"({"format":"zorvane-save","version":1e999,"keys":{}})", "not well-formed JSON"},
      {R"({"format":"zorvane-save","version":1,"keys":{"k":)" + deep + "}}", "nests deeper"},
  };
  SaveStore store(dir_.path());
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(store.ImportJson(text, &error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
    // The check without a store must give the same message as the import, so a document can be
    // judged beforehand with the same result.
    EXPECT_EQ(SaveStore::CheckExportDocument(text), error);
  }
  EXPECT_EQ(store.LoadInt("CurrentLevel"), 5);
}

TEST_F(SaveStoreTest, InjectingWithoutTheOptionIsIgnored) {
  SaveStore store(dir_.path());
  store.InjectFault(SaveStoreFault::WriteFails);
  EXPECT_TRUE(Log::Contains("fault injection is off"));
  // The write goes through, so a store built without the option cannot be made to fail by a stray
  // call.
  EXPECT_TRUE(store.Save("a", "1"));
}

}  // namespace
}  // namespace zv
