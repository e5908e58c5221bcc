/*
 * Parses comma-separated term files and merges them into one table whose texts are found by
 * language index. AddFile checks the whole header before it changes the table, gives each column
 * its index in languages_, then takes the lines one by one, so a broken line costs only itself.
 * Languages are only ever appended, so an index stays valid as more files are added. Find logs
 * nothing and tells its caller through Lookup what was missing.
 */
#include "engine/services/localization_table.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace zv {
namespace {

// Strips spaces and tabs only, and returns a view into the same text. Carriage returns are dealt
// with in AddFile.
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Checks the characters only, not whether such a language exists. An empty code fails, so a header
// with a trailing comma, "Key,en,", is refused.
bool IsLanguageCode(std::string_view code) {
  if (code.empty()) return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

// There is one field more than there are commas, so the result is never empty and front() needs no
// check. A trailing comma gives an empty last field, which means an untranslated text.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// Translators write a line break as the two characters \n, since a real one would end the
// line; \\ keeps a backslash that must stay one.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A pair is consumed together, so an escaped backslash followed by n stays a backslash and an
    // n. A backslash before another character, or at the very end, is kept as it is.
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == 'n') {
        out += '\n';
        ++i;
        continue;
      }
      if (text[i + 1] == '\\') {
        out += '\\';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Where(std::string_view source, int line) {
  return std::string(source) + " line " + std::to_string(line);
}

}  // namespace

int LocalizationTable::LanguageIndex(std::string_view code) const {
  // Only the argument is lowered, so the codes in languages_ must already be in lower case.
  // AddFile sees to that before it calls AddLanguage.
  const std::string lower = Lower(code);
  for (std::size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] == lower) return static_cast<int>(i);
  }
  return -1;
}

int LocalizationTable::AddLanguage(std::string code) {
  int index = LanguageIndex(code);
  if (index >= 0) return index;
  languages_.push_back(std::move(code));
  return static_cast<int>(languages_.size() - 1);
}

std::size_t LocalizationTable::AddFile(std::string_view source, std::string_view text) {
  // Trim does not remove the mark, so leaving it would make the first header field differ from
  // "key" and the file be refused.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  // Even an empty text gives one line, so the header line exists. A final line feed gives an empty
  // last line, skipped below as blank.
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // Otherwise the last column's texts would end in a carriage return, and the last header code
    // would not pass as a language code.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  // The header decides which column is which language; a file whose header cannot be read
  // would put texts under the wrong language, so none of it is used.
  const std::vector<std::string_view> header = Split(lines.front());
  const auto refuse = [&](const std::string& why) {
    Log::Warning("localisation: " + Where(source, 1) + ": " + why + "; the file is not used");
    return std::size_t{0};
  };
  if (Lower(Trim(header.front())) != "key") {
    return refuse("the header must start with \"Key\" followed by language codes, as in Key,en,de");
  }
  if (header.size() < 2) return refuse("the header names no language");
  // The codes are gathered here first and added only once all have passed, so a refused file
  // leaves no language behind.
  std::vector<std::string> codes;
  for (std::size_t i = 1; i < header.size(); ++i) {
    std::string code = Lower(Trim(header[i]));
    if (!IsLanguageCode(code)) {
      return refuse("column " + std::to_string(i + 1) + " of the header is \"" +
                    std::string(header[i]) + "\", not a language code");
    }
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
      return refuse("the header names the language \"" + code + "\" twice");
    }
    codes.push_back(std::move(code));
  }
  // Maps the file's columns to table indices, as files may order their languages differently. If
  // the table has en and de, the header "Key,de,fr" gives 1 and 2.
  std::vector<int> columnLanguage;
  for (std::string& code : codes) columnLanguage.push_back(AddLanguage(std::move(code)));

  std::size_t added = 0;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const int lineNumber = static_cast<int>(n) + 1;
    if (Trim(lines[n]).empty()) continue;
    const std::vector<std::string_view> fields = Split(lines[n]);
    if (fields.size() != header.size()) {
      Log::Warning("localisation: " + Where(source, lineNumber) + ": expected " +
                   std::to_string(header.size()) + " fields (a key and " +
                   std::to_string(header.size() - 1) + " texts), found " +
                   std::to_string(fields.size()) + "; the line is skipped");
      continue;
    }
    const std::string_view key = Trim(fields.front());
    if (key.empty()) {
      Log::Warning("localisation: " + Where(source, lineNumber) +
                   ": the key is empty; the line is skipped");
      continue;
    }
    // The later line is dropped whole, so a second file cannot fill in a missing language for a
    // term already in the table.
    if (auto it = entries_.find(key); it != entries_.end()) {
      Log::Warning("localisation: " + Where(source, lineNumber) + ": the term \"" +
                   std::string(key) + "\" was already given at " + it->second.source +
                   "; the first one is kept");
      continue;
    }
    Entry entry;
    entry.source = Where(source, lineNumber);
    // Sized for the languages known so far; those this file lacks stay empty. Entries from earlier
    // files are not widened when a later one adds a language, so Find must check the range.
    entry.texts.resize(languages_.size());
    for (std::size_t column = 1; column < fields.size(); ++column) {
      // Column 0 is the key, hence the shift by one. The text is not trimmed, as its spaces count.
      entry.texts[static_cast<std::size_t>(columnLanguage[column - 1])] = Unescape(fields[column]);
    }
    entries_.emplace(std::string(key), std::move(entry));
    ++added;
  }
  return added;
}

std::vector<std::string> LocalizationTable::terms() const {
  std::vector<std::string> list;
  list.reserve(entries_.size());
  for (const auto& [term, entry] : entries_) list.push_back(term);
  // The map has no order of its own.
  std::sort(list.begin(), list.end());
  return list;
}

LocalizationTable::Lookup LocalizationTable::Find(std::string_view term, int languageIndex) const {
  auto it = entries_.find(term);
  if (it == entries_.end()) return {};
  const std::vector<std::string>& texts = it->second.texts;
  // An index out of range and an empty text both give null, so either one leads on to English and
  // then to no text.
  const auto at = [&](int index) -> const std::string* {
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size()) return nullptr;
    const std::string& text = texts[static_cast<std::size_t>(index)];
    return text.empty() ? nullptr : &text;
  };
  if (const std::string* text = at(languageIndex)) return {text, true, false};
  const int english = LanguageIndex(kEnglish);
  if (const std::string* text = at(english)) return {text, true, english != languageIndex};
  // Neither the language nor English has a text: the caller shows the term itself.
  return {nullptr, true, false};
}

}  // namespace zv
