/*
 * Turns a term into the text for the current language, doing the work at the first lookup. That
 * lookup reads the term files into the table, then picks a language from the command line, the
 * settings and the environment, in that order. The setters only store a wish and clear resolved_,
 * so the choice is made again at the next lookup. Loading clears it too, because a language index
 * belongs to one table.
 */
#include "engine/services/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace zv {
namespace {

// The encoding and modifier are cut off first, so "C.UTF-8" counts as plain C. An empty name does
// not.
bool IsPlainC(std::string_view locale) {
  std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  return base == "C" || base == "POSIX";
}

// Empty entries are kept: "de::en" gives "de", "" and "en", and an empty list gives one empty
// part. LanguageOfLocale turns those into no language.
std::vector<std::string_view> SplitColons(std::string_view list) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t colon = list.find(':', start);
    parts.push_back(
        list.substr(start, colon == std::string_view::npos ? list.npos : colon - start));
    if (colon == std::string_view::npos) return parts;
    start = colon + 1;
  }
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
  if (IsPlainC(locale)) return {};
  std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  // ISO 639 codes are two or three letters; anything else is not a language we could have.
  if (language.size() < 2 || language.size() > 3) return {};
  std::string code;
  for (char c : language) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

std::vector<std::string> LanguagesFromEnvironment(const EnvironmentReader& getenv) {
  // The views point into the reader's own strings. The locale is still in use after LANGUAGE is
  // read, so a reader must not reuse one buffer for its answers.
  const auto read = [&](const char* name) -> std::string_view {
    const char* value = getenv(name);
    return value ? std::string_view(value) : std::string_view();
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = read(name);
    if (!locale.empty()) break;
  }
  // Someone who sets the locale to C asks for untranslated output, whatever LANGUAGE says.
  if (!locale.empty() && IsPlainC(locale)) return {};

  std::vector<std::string> codes;
  const auto add = [&](std::string_view name) {
    std::string code = LanguageOfLocale(name);
    if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) {
      codes.push_back(std::move(code));
    }
  };
  // LANGUAGE goes first, as it ranks above the locale. With LANGUAGE "fr:de" and LANG
  // "de_DE.UTF-8" the result is fr, de: the second de is dropped as a duplicate.
  for (std::string_view entry : SplitColons(read("LANGUAGE"))) add(entry);
  add(locale);
  return codes;
}

std::vector<std::string> LanguagesFromEnvironment() {
  return LanguagesFromEnvironment(
      [](const char* name) -> const char* { return std::getenv(name); });
}

Localization::Localization() : environment_(LanguagesFromEnvironment()) {}

Localization& Localization::Get() {
  return Engine::Current()->Extension<Localization>();
}

std::string Localization::Translate(std::string_view term) {
  // Get() needs a current engine, so this check has to come before it.
  if (Engine::Current() == nullptr) return std::string(term);
  return Get().Text(term);
}

void Localization::EnsureLoaded() {
  if (!loaded_) LoadFrom(Resources::Shared().Root());
}

void Localization::LoadFrom(const std::filesystem::path& assetsRoot) {
  table_ = LocalizationTable();
  // Set before the files are looked for, so a missing folder is not searched again at every
  // lookup.
  loaded_ = true;
  resolved_ = false;
  reportedTerms_.clear();
  reportedLanguages_.clear();

  const std::filesystem::path folder = assetsRoot / "Localization";
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() == ".csv" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // A listing that breaks off partway is treated like a missing folder: the files found so far are
  // not loaded.
  if (ec || files.empty()) {
    Log::Warning("localisation: no term files in " + folder.string() +
                 (ec ? " (" + ec.message() + ")" : std::string()) +
                 "; terms are shown as they are");
    return;
  }
  // Name order makes "the first one is kept" the same on every machine.
  std::sort(files.begin(), files.end());
  Resources resources(assetsRoot);
  for (const std::filesystem::path& file : files) {
    // The resource is named without its extension: "terms.csv" is asked for as
    // "Localization/terms".
    const std::string resource = "Localization/" + file.stem().string();
    std::optional<std::string> text = resources.LoadText(resource);
    if (!text) continue;  // Resources has logged why
    const std::size_t added = table_.AddFile(file.filename().string(), *text);
    Log::Info("localisation: " + std::to_string(added) + " terms from " + file.filename().string());
  }
}

void Localization::SetLanguage(std::string_view code) {
  // The code is kept unchecked; Resolve decides whether the table has it.
  settings_ = std::string(code);
  resolved_ = false;
}

void Localization::SetCommandLineLanguage(std::string_view code) {
  commandLine_ = std::string(code);
  resolved_ = false;
}

void Localization::SetEnvironmentLanguages(std::vector<std::string> codes) {
  environment_ = std::move(codes);
  resolved_ = false;
}

// Settles language_ and languageIndex_ together. With the columns en and de, a command line "fr"
// and the setting "de_DE", fr is reported as unavailable and de is chosen with index 1.
void Localization::Resolve() {
  EnsureLoaded();
  if (resolved_) return;
  resolved_ = true;
  struct Wish {
    const char* from;
    std::string code;
  };
  std::vector<Wish> wishes;
  if (!commandLine_.empty()) wishes.push_back({"the command line", commandLine_});
  if (!settings_.empty()) wishes.push_back({"the settings", settings_});
  for (const std::string& code : environment_) wishes.push_back({"the environment", code});

  for (const Wish& wish : wishes) {
    const std::string code = LanguageOfLocale(wish.code);
    const int index = code.empty() ? -1 : table_.LanguageIndex(code);
    if (index >= 0) {
      languageIndex_ = index;
      language_ = code;
      return;
    }
    // The key joins the source and the code, so the same wish is not logged again when a setter
    // causes another pass, while the same code from another source is.
    if (reportedLanguages_.insert(std::string(wish.from) + ":" + wish.code).second) {
      Log::Info("localisation: " + std::string(wish.from) + " asks for the language \"" +
                wish.code + "\", which no term file has");
    }
  }
  language_ = std::string(LocalizationTable::kEnglish);
  // This is -1 when no file has an English column; Find takes a negative index as having no text.
  languageIndex_ = table_.LanguageIndex(language_);
}

std::string Localization::Text(std::string_view term) {
  Resolve();
  const LocalizationTable::Lookup found = table_.Find(term, languageIndex_);
  if (found.text && !found.fellBack) return *found.text;
  // The HUD translates every frame: a missing text is worth one line, not one per frame.
  if (reportedTerms_.find(term) == reportedTerms_.end()) {
    if (!found.known) {
      Log::Warning("localisation: unknown term \"" + std::string(term) +
                   "\"; it is shown as it is");
    } else if (found.text) {
      Log::Warning("localisation: the term \"" + std::string(term) + "\" has no \"" + language_ +
                   "\" text; the English one is shown");
    } else {
      Log::Warning("localisation: the term \"" + std::string(term) +
                   "\" has no text; it is shown as it is");
    }
    // Remembered by term alone: a term reported in one language stays silent after a switch to
    // another, until LoadFrom clears the set.
    reportedTerms_.emplace(term);
  }
  return found.text ? *found.text : std::string(term);
}

std::string Localization::CurrentLanguage() {
  Resolve();
  return language_;
}

std::vector<std::string> Localization::AvailableLanguages() {
  // The list needs the table but no chosen language, so no wish is resolved or logged here.
  EnsureLoaded();
  return table_.languages();
}

const LocalizationTable& Localization::table() {
  EnsureLoaded();
  return table_;
}

}  // namespace zv
