// The terms of the game's translation files, merged into one table.
//
// File format (UTF-8, an optional byte-order mark is ignored):
//   Key,en,de            <- header: "Key", then one language code per column
//   Fuel:,Fuel: ,Treibstoff:
//   Game Over,Game Over,Spiel vorbei
// - Lines end at a line feed; a carriage return before it is dropped (files saved on Windows).
// - Fields are split at every comma, with no quoting: texts hold no commas. Inside a text, the
//   two characters `\n` stand for a line break and `\\` for one backslash.
// - Texts are kept exactly as written, spaces included: "Fuel:" translates to "Fuel: " so the
//   figures that follow it do not stick to the colon. Keys are trimmed of surrounding spaces.
// - A data line whose number of fields differs from the header's, or whose key is empty, is a
//   broken line: it is skipped with a log line naming the file and its line number (counted
//   from 1, the header being line 1). Blank lines are skipped silently.
// - A header that does not start with "Key", or names a language twice or not at all, makes
//   the whole file unusable: one log line, nothing of it is added.
// - Several files merge into one table. A key met again (in the same file or a later one) is
//   logged with both places and the first one is kept.
// - An empty text means "not translated yet": lookups fall back to the English text.
//
// Language codes are compared in lower case ("DE" and "de" are the same column).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv {

class LocalizationTable {
 public:
  static constexpr std::string_view kEnglish = "en";

  // Adds every term of one file. `source` names the file in log lines. Returns the number of
  // terms added (broken lines and duplicates not counted).
  std::size_t AddFile(std::string_view source, std::string_view text);

  // Every language of any file added, in the order first met; codes in lower case.
  const std::vector<std::string>& languages() const { return languages_; }
  // Position of `code` in languages(), or -1. `code` is compared in lower case.
  int LanguageIndex(std::string_view code) const;

  struct Lookup {
    const std::string* text = nullptr;  // null: no text to show (unknown, or no text at all)
    bool known = false;                 // the term is in the table
    bool fellBack = false;              // the language had no text; this is the English one
  };
  // The text of `term` in the language at `languageIndex` (from LanguageIndex), falling back
  // to English when that language has no text for it. The pointer stays valid until the next
  // AddFile.
  Lookup Find(std::string_view term, int languageIndex) const;

  bool HasTerm(std::string_view term) const { return entries_.find(term) != entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  // Every term, sorted; for checks of the shipped files and for tools.
  std::vector<std::string> terms() const;

 private:
  struct Entry {
    std::vector<std::string> texts;  // by language index; "" = none
    std::string source;              // file and line where the key was first met
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  int AddLanguage(std::string code);

  std::vector<std::string> languages_;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

}  // namespace zv
