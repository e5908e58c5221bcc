// A translation file (assets/Localization/*.csv) as any text, through LocalizationTable.
//
// Checks, besides "never crashes": the count AddFile returns is the number of terms now in the
// table; the same file added again adds nothing and changes nothing; every term is found in
// every language (a language without a text falls back to English, never to an empty text);
// the language codes are lower case and unique.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>

#include "engine/services/localization_table.h"
#include "tests/fuzz/fuzz_support.h"

namespace zv::fuzz {
namespace {

void AddTerms(std::string_view text) {
  LocalizationTable table;
  const std::size_t added = table.AddFile("fuzz.csv", text);
  Check(added == table.size(), "AddFile miscounted the terms it added");
  Check(table.AddFile("again.csv", text) == 0, "a term was added twice");
  Check(table.size() == added, "adding a file again changed the table");

  const std::vector<std::string>& languages = table.languages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const std::string& code = languages[i];
    Check(std::none_of(code.begin(), code.end(), [](char c) { return std::isupper(c); }),
          "a language code is not lower case");
    Check(table.LanguageIndex(code) == static_cast<int>(i), "a language is listed twice");
  }
  const std::vector<std::string> terms = table.terms();
  Check(terms.size() == table.size(), "terms() does not list every term");
  const int languageCount = static_cast<int>(languages.size());
  for (const std::string& term : terms) {
    Check(table.HasTerm(term), "a listed term is not in the table");
    for (int language = -1; language <= languageCount; ++language) {
      const LocalizationTable::Lookup found = table.Find(term, language);
      Check(found.known, "a listed term was not found");
      Check(!found.text || !found.text->empty(), "a lookup gave an empty text");
      Check(!found.fellBack || language != table.LanguageIndex("en"), "English fell back");
    }
  }
}

}  // namespace
}  // namespace zv::fuzz

ZV_FUZZ_TEXT_HARNESS(zv::fuzz::AddTerms)
