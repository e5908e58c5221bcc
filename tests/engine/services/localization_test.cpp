/*
 * Tests translated texts read from the CSV files of an assets folder: filling a table, choosing
 * the current language and looking terms up. A lookup tries the current language, then English,
 * and ends with the term itself. The language is the first available one among the wishes of the
 * command line, the settings and the environment, or else English. Tests of the whole path use a
 * folder and an engine, while the table and the environment reader are also tested alone. The last
 * test checks the shipped files.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

using test::TempFolder;

// An assets folder holding the given Localization/*.csv files.
class AssetsFixture {
 public:
  void Add(const std::string& name, std::string_view text) {
    test::WriteFile(dir_ / "Localization" / name, text);
  }
  const std::filesystem::path& root() const { return dir_.path(); }

 private:
  TempFolder dir_;
};

// The file itself holds a backslash and an n for a line break, and two backslashes for one, since
// C++ consumes the first level of escaping here. The empty German field of Explorer is there for
// the fallback to English.
constexpr std::string_view kTerms =
    "Key,en,de\n"
    "Fuel:,Fuel: ,Treibstoff: \n"
    "Game Over,Game Over,Spiel vorbei\n"
    "Watch,Watch a video\\nfor diamonds,Video ansehen\\nfür Diamanten\n"
    "Path,C:\\\\Zorvane,C:\\\\Zorvane\n"
    "Explorer,Explorer,\n";

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    assets_.Add("terms.csv", kTerms);
    // Replaces the languages of the machine's own environment, so results do not depend on where
    // the tests run.
    loc().SetEnvironmentLanguages({});
    loc().LoadFrom(assets_.root());
  }
  void TearDown() override { Log::SetEcho(true); }
  Localization& loc() { return engine_.Extension<Localization>(); }

  AssetsFixture assets_;
  Engine engine_;
};

struct LookupCase {
  const char* name;
  const char* language;  // the settings' choice
  const char* term;
  const char* expected;
  friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }
};

class LocalizationLookup : public LocalizationTest,
                           public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LocalizationLookup, GivesTheTextOfTheCurrentLanguage) {
  // Upper case and a full locale name such as de_DE.UTF-8 both come down to the code de.
  loc().SetLanguage(GetParam().language);
  EXPECT_EQ(Localization::Translate(GetParam().term), GetParam().expected);
}

// The last two cases return the term itself: one is absent from the file, the other differs from
// "Game Over" in letter case alone.
INSTANTIATE_TEST_SUITE_P(
    Terms, LocalizationLookup,
    ::testing::Values(LookupCase{"EnglishKeepsItsTrailingSpace", "en", "Fuel:", "Fuel: "},
                      LookupCase{"German", "de", "Fuel:", "Treibstoff: "},
                      LookupCase{"CodeInUpperCase", "DE", "Game Over", "Spiel vorbei"},
                      LookupCase{"LocaleNameAsCode", "de_DE.UTF-8", "Game Over", "Spiel vorbei"},
                      LookupCase{"EscapedLineBreak", "de", "Watch", "Video ansehen\nfür Diamanten"},
                      LookupCase{"EscapedBackslash", "en", "Path", "C:\\Zorvane"},
                      LookupCase{"EmptyTextFallsBackToEnglish", "de", "Explorer", "Explorer"},
                      LookupCase{"UnknownTermIsItself", "de", "Highest Level", "Highest Level"},
                      LookupCase{"TermsAreCaseSensitive", "en", "game over", "game over"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, UnknownTermIsLoggedOnce) {
  EXPECT_EQ(loc().Text("No such term"), "No such term");
  EXPECT_TRUE(Log::Contains("unknown term \"No such term\""));
  // With the log emptied, a second warning would be visible. The memory of terms already warned
  // about must therefore not depend on the log.
  Log::ClearRecent();
  EXPECT_EQ(loc().Text("No such term"), "No such term");
  EXPECT_FALSE(Log::Contains("No such term"));
}

TEST(LocalizationWithoutEngine, ReturnsTheTerm) {
  // Stops here if an engine is still alive, since Translate would then answer from its terms. The
  // fixture cannot be used for the same reason: it holds an engine.
  ASSERT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(Localization::Translate("Game Over"), "Game Over");
}

struct ChoiceCase {
  const char* name;
  const char* commandLine;
  const char* settings;
  // In order of preference; an entry with no loaded texts is passed over.
  std::vector<std::string> environment;
  const char* expected;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class LanguageChoice : public LocalizationTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoice, TakesTheFirstAvailableWishOrEnglish) {
  loc().SetCommandLineLanguage(GetParam().commandLine);
  loc().SetLanguage(GetParam().settings);
  loc().SetEnvironmentLanguages(GetParam().environment);
  EXPECT_EQ(loc().CurrentLanguage(), GetParam().expected);
}

// The terms have no fr column, so a command line asking for fr gives way to the settings' de.
INSTANTIATE_TEST_SUITE_P(
    Sources, LanguageChoice,
    ::testing::Values(ChoiceCase{"NothingAsked", "", "", {}, "en"},
                      ChoiceCase{"Environment", "", "", {"de"}, "de"},
                      ChoiceCase{"EnvironmentListSkipsUnavailable", "", "", {"fr", "de"}, "de"},
                      ChoiceCase{"SettingsBeforeEnvironment", "", "en", {"de"}, "en"},
                      ChoiceCase{"CommandLineBeforeSettings", "en", "de", {}, "en"},
                      ChoiceCase{"UnavailableFallsToTheNextWish", "fr", "de", {}, "de"},
                      ChoiceCase{"UnavailableEverywhereIsEnglish", "fr", "it", {"es"}, "en"},
                      ChoiceCase{"NotALanguageIsIgnored", "German!", "", {}, "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ChangingTheSettingsSwitchesTheTextAtOnce) {
  EXPECT_EQ(loc().Text("Game Over"), "Game Over");
  loc().SetLanguage("de");
  EXPECT_EQ(loc().Text("Game Over"), "Spiel vorbei");
  // An empty choice withdraws the settings' wish; with no other wish left, English returns.
  loc().SetLanguage("");
  EXPECT_EQ(loc().Text("Game Over"), "Game Over");
}

struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> vars;
  std::vector<std::string> expected;
  friend void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }
};

class EnvironmentLanguages : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentLanguages, AreReadLikeGettext) {
  const auto& vars = GetParam().vars;
  // Mimics std::getenv: a null pointer for an unset variable, which is distinct from one set to
  // empty text. The returned pointers reach into the test parameter, which outlives the call.
  auto getenv = [&](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(LanguagesFromEnvironment(getenv), GetParam().expected);
}

// The locale is the first non-empty value among LC_ALL, LC_MESSAGES and LANG, and the
// colon-separated LANGUAGE list goes before it. So fr_CA:fr::de with LANG en_GB.UTF-8 gives fr
// once, skips the gap, then adds de and en. A locale of C yields no languages even when LANGUAGE
// is set.
INSTANTIATE_TEST_SUITE_P(
    Variables, EnvironmentLanguages,
    ::testing::Values(
        EnvironmentCase{"Nothing", {}, {}},
        EnvironmentCase{"LangWithRegionAndCharset", {{"LANG", "de_DE.UTF-8"}}, {"de"}},
        EnvironmentCase{"LangWithModifier", {{"LANG", "de_AT@euro"}}, {"de"}},
        EnvironmentCase{"LangUpperCaseWithDash", {{"LANG", "PT-br"}}, {"pt"}},
        EnvironmentCase{"LcAllBeforeLcMessagesBeforeLang",
                        {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}},
                        {"fr"}},
        EnvironmentCase{
            "LcMessagesBeforeLang", {{"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, {"de"}},
        EnvironmentCase{"EmptyValuesAreSkipped", {{"LC_ALL", ""}, {"LANG", "de_CH.UTF-8"}}, {"de"}},
        EnvironmentCase{"LanguageListFirstThenLocale",
                        {{"LANGUAGE", "fr_CA:fr::de"}, {"LANG", "en_GB.UTF-8"}},
                        {"fr", "de", "en"}},
        EnvironmentCase{"LanguageWithoutLocale", {{"LANGUAGE", "de"}}, {"de"}},
        EnvironmentCase{"PlainCLocaleOverridesLanguage", {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, {}},
        EnvironmentCase{"CUtf8IsPlainC", {{"LANG", "C.UTF-8"}}, {}},
        EnvironmentCase{"Posix", {{"LANG", "POSIX"}}, {}},
        EnvironmentCase{"Garbage", {{"LANG", "1234"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizationTable, BrokenLinesAreSkippedAndNamed) {
  Log::SetEcho(false);
  Log::ClearRecent();
  LocalizationTable table;
  const std::size_t added =
      table.AddFile("ui.csv",
                    "Key,en,de\r\n"
                    "Play,Play,Spielen\r\n"
                    "Shop,Shop\r\n"                    // line 3: a text missing
                    "Pause,Paused, for now,Pause\r\n"  // line 4: a comma in a text
                    "\r\n"                             // blank: skipped silently
                    " ,Nameless,Namenlos\r\n"          // line 6: no key
                    "  Resume ,Resume,Weiter\r\n");    // key trimmed
  Log::SetEcho(true);
  // Play and Resume; a bad line costs just its own term.
  EXPECT_EQ(added, 2u);
  EXPECT_TRUE(Log::Contains("ui.csv line 3: expected 3 fields"));
  EXPECT_TRUE(Log::Contains("ui.csv line 4: expected 3 fields"));
  EXPECT_TRUE(Log::Contains("ui.csv line 6: the key is empty"));
  EXPECT_FALSE(Log::Contains("line 5"));
  EXPECT_FALSE(table.HasTerm("Shop"));
  EXPECT_FALSE(table.HasTerm("Pause"));
  // The carriage returns of a file saved on Windows are not part of the texts.
  EXPECT_EQ(*table.Find("Play", table.LanguageIndex("de")).text, "Spielen");
  EXPECT_EQ(*table.Find("Resume", table.LanguageIndex("de")).text, "Weiter");
}

TEST(LocalizationTable, AnUnreadableHeaderLeavesTheWholeFileOut) {
  Log::SetEcho(false);
  // In turn: a wrong first column, no language at all, a language given twice and an empty
  // language name.
  for (const char* header : {"Term,en,de", "Key", "Key,en,en", "Key,en,"}) {
    Log::ClearRecent();
    // A new table and an emptied log each time, so an earlier header cannot satisfy the checks.
    LocalizationTable table;
    EXPECT_EQ(table.AddFile("x.csv", std::string(header) + "\nPlay,Play,Spielen\n"), 0u) << header;
    EXPECT_FALSE(table.HasTerm("Play")) << header;
    EXPECT_TRUE(Log::Contains("x.csv line 1")) << header;
  }
  Log::SetEcho(true);
}

TEST(LocalizationFiles, EveryFileOfTheFolderIsMergedAndTheFirstKeyKept) {
  Log::SetEcho(false);
  Log::ClearRecent();
  AssetsFixture assets;
  // Starts with a UTF-8 byte order mark, which must not become part of the first column name, Key.
  assets.Add("data_terms.csv",
             "\xEF\xBB\xBFKey,en,de\nGalaxy1,Milky Way,Milchstraße\nFound,Found it,Da ist es\n");
  // The language columns come in another order here, so texts must be matched by header name, not
  // by position.
  assets.Add("terms.csv", "Key,de,en,fr\nFound,Gefunden,Found,Trouvé\nPlay,Spielen,Play,Jouer\n");
  assets.Add("notes.txt", "Key,en\nNotes,not a term file\n");
  Engine engine;
  Localization& loc = engine.Extension<Localization>();
  loc.SetEnvironmentLanguages({});
  loc.LoadFrom(assets.root());

  // Languages are listed in the order first met: en and de from data_terms.csv, then fr from
  // terms.csv.
  EXPECT_EQ(loc.AvailableLanguages(), (std::vector<std::string>{"en", "de", "fr"}));
  EXPECT_TRUE(Log::Contains(
      "terms.csv line 2: the term \"Found\" was already given at data_terms.csv line 3"));
  EXPECT_FALSE(loc.table().HasTerm("Notes"));
  // The later row for Found is dropped whole. Its French text is not used to fill the gap, so
  // French falls back to the English "Found it", just as it does for Galaxy1.
  const std::map<std::string, std::map<std::string, std::string>> expected = {
      {"de", {{"Galaxy1", "Milchstraße"}, {"Found", "Da ist es"}, {"Play", "Spielen"}}},
      {"fr", {{"Galaxy1", "Milky Way"}, {"Found", "Found it"}, {"Play", "Jouer"}}},
      {"en", {{"Galaxy1", "Milky Way"}, {"Found", "Found it"}, {"Play", "Play"}}}};
  for (const auto& [language, texts] : expected) {
    loc.SetLanguage(language);
    for (const auto& [term, text] : texts)
      EXPECT_EQ(loc.Text(term), text) << language << " " << term;
  }
  Log::SetEcho(true);
}

TEST(LocalizationFiles, AMissingFolderLeavesTermsAsTheyAre) {
  Log::SetEcho(false);
  Log::ClearRecent();
  TempFolder empty;
  Engine engine;
  Localization& loc = engine.Extension<Localization>();
  // A wish for a language that no file provides; the current language stays English.
  loc.SetLanguage("de");
  loc.LoadFrom(empty.path());
  Log::SetEcho(true);
  EXPECT_TRUE(Log::Contains("no term files"));
  EXPECT_EQ(loc.Text("Game Over"), "Game Over");
  EXPECT_EQ(loc.CurrentLanguage(), "en");
}

// The shipped files: every term has an English and a German text, no line is broken, and the
// labels that figures follow directly end with a space in every language.
TEST(LocalizationFiles, TheShippedTermsAreCompleteInEnglishAndGerman) {
  Log::SetEcho(false);
  Log::ClearRecent();
  Engine engine;
  Localization& loc = engine.Extension<Localization>();
  loc.LoadFrom(std::filesystem::path(ZV_SOURCE_DIR) / "assets");
  Log::SetEcho(true);
  // Loading reports faults in the log and carries on, so these texts are how a broken file shows.
  // If the loader's wording changes, they must change with it.
  EXPECT_FALSE(Log::Contains("is skipped")) << "a line of the term files is broken";
  EXPECT_FALSE(Log::Contains("already given")) << "a term is given twice";
  EXPECT_FALSE(Log::Contains("is not used")) << "a term file has a broken header";

  const LocalizationTable& table = loc.table();
  const int en = table.LanguageIndex("en"), de = table.LanguageIndex("de");
  // The indexes are cast to an unsigned type to subscript languages() below, so negative ones must
  // be ruled out first.
  ASSERT_GE(en, 0);
  ASSERT_GE(de, 0);
  for (const char* term :
       {"Fuel:", "Game Over", "Pause", "Tutorial", "Unlock in level", "Unlock randomly", "Found",
        "TitleTexture", "Boosts:", "Stability:", "Amateur Zorvaner", "Skillful Zorvaner",
        "Hardcore Zorvaner", "Master Zorvaner", "Highest Level"}) {
    EXPECT_TRUE(table.HasTerm(term)) << term;
  }
  for (const char* term : {"Fuel:", "Boosts:", "Stability:", "Unlock in level"}) {
    for (int language : {en, de}) {
      const LocalizationTable::Lookup found = table.Find(term, language);
      // fellBack tells a language's own text from a borrowed one; without it a missing German text
      // would pass. The assertion also guards the dereference that follows.
      ASSERT_TRUE(found.text && !found.fellBack) << term;
      EXPECT_EQ(found.text->back(), ' ')
          << term << " in " << table.languages()[static_cast<std::size_t>(language)];
    }
  }
  // EXPECT carries on after a failure, so one run names all terms that still lack a text.
  for (const std::string& term : table.terms()) {
    for (int language : {en, de}) {
      const LocalizationTable::Lookup found = table.Find(term, language);
      EXPECT_TRUE(found.text && !found.fellBack)
          << "\"" << term << "\" has no " << table.languages()[static_cast<std::size_t>(language)]
          << " text";
    }
  }
}

}  // namespace
}  // namespace zv
