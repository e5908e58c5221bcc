/*
 * Holds integer cells as a vector of rows whose lengths may differ, and converts them to and from
 * comma-separated text. Writes go through SetCell, which grows the rows; reads go through HasCell,
 * whose answer decides whether GetCell returns a value or throws. FromCsv feeds parsed fields back
 * through SetCell, so loaded text obeys the same index limits.
 */
#include "engine/storage/spreadsheet.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/csv.h"
#include "engine/storage/file_util.h"

namespace zv {

CellOutOfRange::CellOutOfRange(int column, int row)
    : std::out_of_range("spreadsheet cell (column " + std::to_string(column) + ", row " +
                        std::to_string(row) + ") is outside the sheet"),
      column_(column),
      row_(row) {}

void Spreadsheet::SetCell(int column, int row, std::int32_t value) {
  if (column < 0 || row < 0 || column > kMaxIndex || row > kMaxIndex) {
    Log::Error("spreadsheet: ignored a cell set at (column " + std::to_string(column) + ", row " +
               std::to_string(row) + "), outside 0.." + std::to_string(kMaxIndex));
    return;
  }
  auto r = static_cast<std::size_t>(row);
  auto c = static_cast<std::size_t>(column);
  // Growth is on demand and never shrinks: SetCell(2, 3, 7) on an empty sheet makes four rows,
  // leaves rows 0 to 2 empty and gives row 3 the cells 0, 0, 7.
  if (rows_.size() <= r) rows_.resize(r + 1);
  if (rows_[r].size() <= c) rows_[r].resize(c + 1, 0);
  rows_[r][c] = value;
}

bool Spreadsheet::HasCell(int column, int row) const {
  // The row test must come before the column test, which indexes rows_ with it.
  return row >= 0 && column >= 0 && static_cast<std::size_t>(row) < rows_.size() &&
         static_cast<std::size_t>(column) < rows_[static_cast<std::size_t>(row)].size();
}

std::int32_t Spreadsheet::GetCell(int column, int row) const {
  if (!HasCell(column, row)) throw CellOutOfRange(column, row);
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int Spreadsheet::RowCount() const {
  return static_cast<int>(rows_.size());
}

int Spreadsheet::ColumnCount() const {
  std::size_t n = 0;
  for (const auto& r : rows_) n = std::max(n, r.size());
  return static_cast<int>(n);
}

int Spreadsheet::ColumnCount(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0;
  return static_cast<int>(rows_[static_cast<std::size_t>(row)].size());
}

std::string Spreadsheet::ToCsv() const {
  // Line feeds go between rows, not after the last one: under the table rules a final line
  // feed would start one more row.
  std::string out;
  // Separators go before every item but the first, so an empty row 0 followed by 10 and 20 gives a
  // line feed and then "10,20".
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (r) out += '\n';
    for (std::size_t c = 0; c < rows_[r].size(); ++c) {
      if (c) out += ',';
      out += std::to_string(rows_[r][c]);
    }
  }
  return out;
}

bool Spreadsheet::SaveCsv(const std::filesystem::path& folder, std::string_view fileName) const {
  const std::filesystem::path name(fileName);
  // "." and ".." have no parent path, so they need their own tests.
  if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." ||
      fileName == "..") {
    Log::Error("spreadsheet: refused to save under \"" + std::string(fileName) +
               "\": not a plain file name");
    return false;
  }
  std::error_code ec;
  // The error code is not examined here; a folder that could not be made shows up as a failed
  // write below.
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (!storage::WriteFileAtomically(folder / name, ToCsv(), &error)) {
    Log::Error("spreadsheet: could not save " + (folder / name).string() + ": " + error);
    return false;
  }
  return true;
}

Spreadsheet Spreadsheet::FromCsv(std::string_view text) {
  Spreadsheet sheet;
  for (const csv::Row& row : csv::ParseTable(text)) {
    if (row.line > kMaxIndex) break;
    // Columns 0 to 65536 are valid, so at most 65537 fields are taken; capping here spares a log
    // line from SetCell for each surplus field.
    int fieldCount = static_cast<int>(std::min<std::size_t>(row.fields.size(), kMaxIndex + 1));
    for (int c = 0; c < fieldCount; ++c) {
      sheet.SetCell(c, row.line, csv::ParseInt(row.fields[static_cast<std::size_t>(c)]));
    }
  }
  return sheet;
}

std::optional<Spreadsheet> Spreadsheet::LoadCsv(const std::filesystem::path& path) {
  std::string text;
  if (!storage::ReadWholeFile(path, &text)) {
    Log::Error("spreadsheet: cannot read " + path.string());
    return std::nullopt;
  }
  return FromCsv(text);
}

}  // namespace zv
