/*
 * Checks the reading of comma-separated text at three levels: splitting into lines and fields,
 * rows of raw text fields, and a Spreadsheet of integers. The table cases go through
 * Spreadsheet::FromCsv and are compared cell by cell, which also pins the row count and the width
 * of each row. The other tests call the csv functions directly: text keeps its spaces and carriage
 * returns, and only the number readers look past them.
 */
#include "engine/storage/csv.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/storage/spreadsheet.h"

namespace zv {
namespace {

// One table text and the cells it gives, row by row (row 0 is the header's, always empty).
struct TableCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  std::string text;
  // An empty list means no rows at all, which is what text without a line feed gives. With a line
  // feed, the header takes row 0 as {}.
  std::vector<std::vector<std::int32_t>> rows;
};

class CsvTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(CsvTable, GivesTheseCells) {
  Spreadsheet sheet = Spreadsheet::FromCsv(GetParam().text);
  // The sizes are asserted, not just expected, because the loops index the wanted cells by the
  // sheet's own counts and would run past them on a mismatch.
  ASSERT_EQ(sheet.RowCount(), static_cast<int>(GetParam().rows.size()));
  for (int r = 0; r < sheet.RowCount(); ++r) {
    const auto& want = GetParam().rows[static_cast<std::size_t>(r)];
    ASSERT_EQ(sheet.ColumnCount(r), static_cast<int>(want.size())) << "row " << r;
    for (int c = 0; c < sheet.ColumnCount(r); ++c) {
      // GetCell takes the column first, the reverse of how the wanted rows are nested.
      EXPECT_EQ(sheet.GetCell(c, r), want[static_cast<std::size_t>(c)])
          << "column " << c << ", row " << r;
    }
  }
}

// A field is read whole or not at all: 7abc gives 0, not 7. The same holds at the 32-bit limit,
// where 2147483647 is kept and 2147483648 gives 0 instead of wrapping or being clamped.
INSTANTIATE_TEST_SUITE_P(
    Rules, CsvTable,
    ::testing::Values(
        // The fourth line of the file is data line 3.
        TableCase{"DataLineThree",
                  "Level,XP,Speed\n1,10,2\n2,40,3\n3,120,7",
                  {{}, {1, 10, 2}, {2, 40, 3}, {3, 120, 7}}},
        TableCase{"CarriageReturnsBeforeLineFeeds",
                  "h1,h2\r\n1,2\r\n3,4\r\n5,6",
                  {{}, {1, 2}, {3, 4}, {5, 6}}},
        // A final line feed starts one more data line: an empty line is one empty field.
        TableCase{"TrailingLineFeed", "h\n1,2\n", {{}, {1, 2}, {0}}},
        TableCase{"TrailingCrLf", "h\r\n1,2\r\n", {{}, {1, 2}, {0}}},
        TableCase{"EmptyLinesInside", "h\n\n7\n\n", {{}, {0}, {7}, {0}, {0}}},
        TableCase{"EmptyFields", "h\n1,,3,\n,", {{}, {1, 0, 3, 0}, {0, 0}}},
        TableCase{"WhiteSpaceAroundNumbers", "h\n 5 ,\t6\t, 7\r", {{}, {5, 6, 7}}},
        TableCase{"SignsAndZeros", "h\n+7,-3,007,-0", {{}, {7, -3, 7, 0}}},
        TableCase{"NotIntegersReadZero",
                  "h\nabc,1.5,7abc,--3,0x10,1 2,+-1,1e3",
                  {{}, {0, 0, 0, 0, 0, 0, 0, 0}}},
        TableCase{"OutsideThirtyTwoBitsReadsZero",
                  "h\n2147483647,2147483648,-2147483648,-2147483649",
                  {{}, {2147483647, 0, INT32_MIN, 0}}},
        TableCase{"OnlyAHeader", "Level,XP,Speed", {}},
        TableCase{"HeaderWithLineFeed", "Level,XP,Speed\n", {{}, {0}}},
        TableCase{"EmptyText", "", {}},
        TableCase{"LoneCarriageReturnIsNotALineBreak", "h\r1,2\n3\r4", {{}, {0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvText, TextFieldsAreTakenExactlyAsTheyStand) {
  std::vector<csv::Row> rows =
      csv::ParseTable("Id,Name,Description,Level,Cost\n2, Name Term ,Desc\tTerm,10,300\r\n0,,x");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[0].fields,
            (std::vector<std::string>{"2", " Name Term ", "Desc\tTerm", "10", "300\r"}));
  EXPECT_EQ(rows[0].Text(3), "10");
  // Int ignores the trailing carriage return that Text would keep, so "300\r" reads as 300.
  EXPECT_EQ(rows[0].Int(4), 300);
  EXPECT_EQ(rows[1].line, 2);
  EXPECT_EQ(rows[1].Text(1), "");
  EXPECT_EQ(rows[1].Text(9), "");  // a field the line does not have
  EXPECT_EQ(rows[1].Int(9), 0);
  EXPECT_EQ(rows[1].Int(2), 0);
}

struct FloatCase {
  const char* field;
  float value;
  bool parses;
};

class CsvFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(CsvFloat, ReadsAsDecimalNumberOrZero) {
  // Starts at a value that no case expects, so the checks show that a failed parse writes 0
  // instead of leaving `out` alone.
  float out = -1.0f;
  EXPECT_EQ(csv::TryParseFloat(GetParam().field, &out), GetParam().parses);
  EXPECT_FLOAT_EQ(out, GetParam().value);
  EXPECT_FLOAT_EQ(csv::ParseFloat(GetParam().field), GetParam().value);
}

// Exponents are read, so 1e2 is 100, but 1e999 is beyond a float and fails. The words nan and inf
// are refused as well, and the decimal mark must be a point.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFloat,
    ::testing::Values(FloatCase{"12.5", 12.5f, true}, FloatCase{" 12.5\r", 12.5f, true},
                      FloatCase{"-0.25", -0.25f, true}, FloatCase{"+3", 3.0f, true},
                      FloatCase{"100", 100.0f, true}, FloatCase{".5", 0.5f, true},
                      FloatCase{"1e2", 100.0f, true}, FloatCase{"", 0.0f, false},
                      FloatCase{"abc", 0.0f, false}, FloatCase{"12,5", 0.0f, false},
                      FloatCase{"12.5%", 0.0f, false}, FloatCase{"nan", 0.0f, false},
                      FloatCase{"inf", 0.0f, false}, FloatCase{"1e999", 0.0f, false},
                      FloatCase{"+-1", 0.0f, false}));

TEST(CsvSplit, LinesAndFieldsKeepEveryPiece) {
  // There is one more piece than there are separators: empty text is one empty line, and the three
  // commas in ",a,," make four fields.
  EXPECT_EQ(csv::SplitLines(""), std::vector<std::string_view>{""});
  EXPECT_EQ(csv::SplitLines("a\n\nb\n"), (std::vector<std::string_view>{"a", "", "b", ""}));
  EXPECT_EQ(csv::SplitFields(",a,,"), (std::vector<std::string_view>{"", "a", "", ""}));
}

}  // namespace
}  // namespace zv
