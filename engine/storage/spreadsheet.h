// A sheet of integer cells addressed by (column, row), both from 0, used for the level-XP
// table and its copy "LevelXPSheet.csv".
//
// Shape: each row holds the cells from column 0 up to the highest column set in it; a row in
// which nothing was set is empty. Setting a cell grows the sheet (new rows are empty, new cells
// inside a row read 0). So a table read from a file whose row 0 is its header keeps row 0 empty.
//
// Reading a cell outside the sheet (a row past the last, or a column past the end of that row)
// is a fault of the calling step: it throws CellOutOfRange, whose message names the cell. The
// engine's step dispatcher catches it, logs it and carries on.
//
// A plain value type: copyable, no shared state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class CellOutOfRange : public std::out_of_range {
 public:
  CellOutOfRange(int column, int row);
  int column() const { return column_; }
  int row() const { return row_; }

 private:
  int column_;
  int row_;
};

class Spreadsheet {
 public:
  // Indices above this are misuse (the table would not fit in memory); SetCell ignores them.
  static constexpr int kMaxIndex = 1 << 16;

  // Sets cell (column, row), growing the sheet as needed. A negative index or one above
  // kMaxIndex is logged and ignored.
  void SetCell(int column, int row, std::int32_t value);
  // The value at (column, row); throws CellOutOfRange when the cell is outside the sheet.
  std::int32_t GetCell(int column, int row) const;
  // True when (column, row) lies inside the sheet.
  bool HasCell(int column, int row) const;

  int RowCount() const;            // rows, the empty ones included
  int ColumnCount() const;         // length of the longest row
  int ColumnCount(int row) const;  // length of one row; 0 outside the sheet

  // The sheet as comma-separated text: one line per row (an empty row is an empty line), rows
  // separated by line feeds with none after the last row, cells in decimal.
  std::string ToCsv() const;
  // Writes ToCsv() to `folder`/`fileName` atomically (temporary file, then rename), replacing
  // an earlier file. The folder is created when missing. False and a log line on failure; an
  // earlier file is then left as it was. `fileName` must be a plain file name.
  bool SaveCsv(const std::filesystem::path& folder, std::string_view fileName) const;

  // Builds a sheet from table text with the data-table rules (csv.h): line 0 is a header and
  // stays an empty row; field c of line r becomes cell (c, r), 0 when it is not an integer.
  // A sheet written by ToCsv() reads back equal when its row 0 is empty and no later row is:
  // an empty line is one empty field under the table rules, so an empty row past row 0 reads
  // back as a row holding a single 0.
  static Spreadsheet FromCsv(std::string_view text);
  // FromCsv on the content of a file; nullopt (and a log line) when it cannot be read.
  static std::optional<Spreadsheet> LoadCsv(const std::filesystem::path& path);

  bool operator==(const Spreadsheet&) const = default;

 private:
  std::vector<std::vector<std::int32_t>> rows_;
};

}  // namespace zv
