// Localization: turns a term ("Fuel:", "Game Over", a galaxy's name term) into the text shown
// to the player in the current language. An engine extension, so every Engine (every test)
// has its own table, language and memory of reported terms.
//
//   label.text = Localization::Translate("Game Over");       // of Engine::Current()
//   Localization::Get().SetLanguage(settingData.language);   // "" = follow the system
//
// Contracts:
// - The table is every `*.csv` file of the folder `Localization/` under the assets root
//   (Resources::Shared().Root()), read on first use, files in name order, merged as
//   LocalizationTable describes (a key met again keeps its first text). A missing folder
//   leaves the table empty (one log line).
// - Translating an unknown term returns the term itself; each unknown term is logged once.
//   A known term without a text in the current language shows its English text (logged once).
// - The current language is the first of these that names a language some file has:
//   the command line (`--lang`), the settings (SetLanguage), the environment (LANGUAGE, then
//   LC_ALL, LC_MESSAGES, LANG; see LanguagesFromEnvironment). When none does, English.
//   Codes may be given as locales ("de_DE.UTF-8" means "de").
// - Translate without a current engine returns the term itself.
// - Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/localization_table.h"

namespace zv {

// The language part of a locale name, in lower case: "de_DE.UTF-8" -> "de", "pt-BR" -> "pt",
// "EN" -> "en". "C", "POSIX", their variants ("C.UTF-8") and "" give "" (no preference), and
// so does anything that is not a locale name.
std::string LanguageOfLocale(std::string_view locale);

// The languages the environment asks for, most wanted first, as LanguageOfLocale codes:
// each entry of LANGUAGE (a colon-separated list), then the locale of the first non-empty of
// LC_ALL, LC_MESSAGES, LANG. As with gettext, a locale set to "C" or "POSIX" means plain
// English and LANGUAGE is then ignored. `getenv` is replaceable for tests.
using EnvironmentReader = std::function<const char*(const char*)>;
std::vector<std::string> LanguagesFromEnvironment(const EnvironmentReader& getenv);
std::vector<std::string> LanguagesFromEnvironment();  // of this process

class Localization : public EngineExtension {
 public:
  Localization();

  // The service of Engine::Current(); there must be one.
  static Localization& Get();
  // The text of `term` in the current language (see the contract above).
  static std::string Translate(std::string_view term);

  // Same as Translate, on this service.
  std::string Text(std::string_view term);

  // Replaces the table with the files of `assetsRoot`/Localization. Called on first use with
  // the shared assets root; tests and tools call it with their own folder.
  void LoadFrom(const std::filesystem::path& assetsRoot);

  // The language the player chose in the settings; "" follows the command line or the system.
  void SetLanguage(std::string_view code);
  // The `--lang` option of the command line; "" when not given.
  void SetCommandLineLanguage(std::string_view code);
  // The languages wanted by the environment, most wanted first; read from the process
  // environment when the service is made.
  void SetEnvironmentLanguages(std::vector<std::string> codes);

  // The code of the language texts are shown in now ("en" when nothing else applies).
  std::string CurrentLanguage();
  // The languages of the table, as codes, in the order the files name them.
  std::vector<std::string> AvailableLanguages();
  const LocalizationTable& table();

 private:
  void EnsureLoaded();
  void Resolve();

  LocalizationTable table_;
  bool loaded_ = false;
  std::string commandLine_, settings_;
  std::vector<std::string> environment_;
  int languageIndex_ = -1;
  std::string language_ = std::string(LocalizationTable::kEnglish);
  bool resolved_ = false;
  std::set<std::string, std::less<>> reportedTerms_;      // already logged as missing
  std::set<std::string, std::less<>> reportedLanguages_;  // wishes already logged as unavailable
};

}  // namespace zv
