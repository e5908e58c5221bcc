/*
 * Exercises the reading, checking and writing of scene data through a small made-up format. One
 * VisitSceneFields overload per struct lists its keys and limits, and the reader and writer both
 * work from that list. The tests start from one valid JSON text and swap a single piece of it, so
 * each broken variant has one expected problem with its file, line and key. The last test covers
 * the choice between a file on disk and the text embedded in the program.
 */
#include "engine/data/scene_data.h"

#include <array>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/embedded_texts.h"
#include "engine/data/json_document.h"

namespace zv {
namespace {

enum class Look { Dot, Ring };
// The reader takes its accepted names from this table, and lists them in this order in the
// "expected one of dot, ring" message.
constexpr std::array<EnumName<Look>, 2> kLooks{{{"dot", Look::Dot}, {"ring", Look::Ring}}};

struct Part {
  float size = 1.0f;  // format default
  // Has no key of its own: Presence sets it according to whether "alt" appears in the file.
  bool tinted = false;
  glm::vec4 alt{1.0f};
  bool operator==(const Part&) const = default;
};
struct Sample {
  float gravity{};
  int count{};
  std::string name;
  Look look{};
  glm::vec4 color{};
  float lo{}, hi{};
  std::array<Part, 2> parts;
  std::vector<Part> extras;
  bool operator==(const Sample&) const = default;
};

// Found by argument lookup on Part, so it must stay in the same namespace as the struct. It serves
// each entry of both "parts" and "extras".
void VisitSceneFields(SceneFields& f, Part& p) {
  f("size", p.size, Optional().In(0, 10));
  f("alt", p.alt, Optional().Presence(&p.tinted));
}
void VisitSceneFields(SceneFields& f, Sample& s) {
  f("gravity", s.gravity, In(0.01, 200));
  f("count", s.count, In(0, 9));
  f("name", s.name, Items(1, 8));
  f("look", s.look, kLooks);
  f("color", s.color);
  // One key fills two members: [1, 2] gives lo 1 and hi 2, and a reversed pair is refused. A
  // single number is accepted too, as the embedded text further down shows.
  f.Span("speed", s.lo, s.hi, In(0, 100));
  f("parts", s.parts);
  f("extras", s.extras, Optional().Items(0, 3));
  // A rule across two fields has no value of its own to point at, so its problem is reported under
  // "count" but at the line where the object opens.
  f.Check(s.count > 0 || s.gravity < 1, "count", "must be positive when gravity is 1 or more");
}

// Line 1 is "{", each key on its own line: gravity is on line 2, count 3, ... parts 8.
std::string Good(std::string_view replace = "", std::string_view with = "") {
  std::string t =
      "{\n"
      "  \"gravity\": 2.4,\n"
      "  \"count\": 3,\n"
      "  \"name\": \"A\\u00e9\\ud83d\\ude00\",\n"
      "  \"look\": \"ring\",\n"
      "  \"color\": [0.1, 0.2, 0.3],\n"
      "  \"speed\": [1, 2],\n"
      "  \"parts\": [{\"size\": 2}, {\"alt\": [1, 0, 0, 0.5]}],\n"
      "  \"_note\": \"ignored\"\n"
      "}\n";
  // Replaces the first match, so the piece must be unique or come first: "3," hits the count line.
  // A piece that does not occur makes replace throw out_of_range, so a mistyped case cannot pass
  // unnoticed.
  if (!replace.empty()) t.replace(t.find(replace), replace.size(), with);
  return t;
}

TEST(SceneData, ReadsEveryKindAndKeepsFormatDefaults) {
  Sample s;
  ASSERT_EQ(ReadSceneData(Good(), "t.json", s), std::vector<std::string>{});
  EXPECT_EQ(s.gravity, static_cast<float>(2.4));  // strtod then float, as the shipped data was
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.name, "A\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(s.look, Look::Ring);
  // A colour of three numbers gets alpha 1.
  EXPECT_EQ(s.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(s.lo, 1.0f);
  EXPECT_EQ(s.hi, 2.0f);
  EXPECT_EQ(s.parts[0].size, 2.0f);
  EXPECT_FALSE(s.parts[0].tinted);
  EXPECT_EQ(s.parts[1].size, 1.0f);
  EXPECT_TRUE(s.parts[1].tinted);
  EXPECT_TRUE(s.extras.empty());
}

struct BadCase {
  const char* name;
  std::string text;
  std::string problem;
};

class SceneDataBad : public testing::TestWithParam<BadCase> {};

TEST_P(SceneDataBad, IsReportedWithFileLineAndKeyAndLeavesTheValueUntouched) {
  Sample s;
  // The texts under test mostly hold a valid name, so this marker would be overwritten if the
  // reader filled the target before it had checked the whole file.
  s.name = "untouched";
  const std::vector<std::string> problems = ReadSceneData(GetParam().text, "data/t.json", s);
  // One mistake must give one message, with no follow-up errors caused by it.
  ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
  EXPECT_EQ(problems[0], GetParam().problem);
  EXPECT_EQ(s.name, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneDataBad,
    testing::Values(
        BadCase{"WrongType", Good("2.4", "\"x\""),
                "data/t.json:2: gravity: expected a number, found a text"},
        BadCase{"OutOfRange", Good("2.4", "500"),
                "data/t.json:2: gravity: out of range [0.01, 200]"},
        BadCase{"NotWhole", Good("\"count\": 3", "\"count\": 3.5"),
                "data/t.json:3: count: expected a whole number"},
        BadCase{"UnknownKey", Good("\"_note\"", "\"gravty\""),
                "data/t.json:9: gravty: unknown key"},
        BadCase{"UnknownNestedKey", Good("{\"size\": 2}", "{\"size\": 2, \"sise\": 1}"),
                "data/t.json:8: parts[0].sise: unknown key"},
        BadCase{"MissingRequired", Good("  \"count\": 3,\n", ""),
                "data/t.json:1: count: missing required key"},
        BadCase{"BadEnumName", Good("\"ring\"", "\"star\""),
                "data/t.json:5: look: expected one of dot, ring"},
        BadCase{"ListLength", Good(", {\"alt\": [1, 0, 0, 0.5]}", ""),
                "data/t.json:8: parts: expected a list of exactly 2 entries, found 1"},
        BadCase{"ColourComponents", Good("[0.1, 0.2, 0.3]", "[0.1, 0.2]"),
                "data/t.json:6: color: expected a list of 3 or 4 numbers"},
        BadCase{"SpanOrder", Good("[1, 2]", "[2, 1]"),
                "data/t.json:7: speed: the first number is above the second"},
        BadCase{"CrossFieldCheck", Good("\"count\": 3", "\"count\": 0"),
                "data/t.json:1: count: must be positive when gravity is 1 or more"},
        BadCase{"EmptyText", Good("\"A\\u00e9\\ud83d\\ude00\"", "\"\""),
                "data/t.json:4: name: expected a text of 1 to 8 characters"},
        BadCase{"BrokenJson", Good("3,", "3"), "data/t.json:4: expected ',' or '}' in an object"},
        BadCase{"TrailingGarbage", Good() + "x",
                "data/t.json:11: unexpected text after the JSON value"},
        BadCase{"LoneSurrogate", Good("\\ude00", ""),
                "data/t.json:4: lone high surrogate in \\u escape"},
        BadCase{"DuplicateKey", Good("\"count\": 3,", "\"count\": 3, \"count\": 4,"),
                "data/t.json:3: key \"count\" appears twice"},
        // A list entry or a whole file that is not an object is reported once and
        // the rest is still read in its place (this once lost track and crashed).
        BadCase{"EntryNotAnObject", Good("{\"size\": 2}", "3"),
                "data/t.json:8: parts[0]: expected an object, found a number"},
        BadCase{"FileNotAnObject", "[1]", "data/t.json:1: expected an object, found a list"},
        BadCase{"TooDeep", std::string(100, '[') + std::string(100, ']'),
                "data/t.json:1: nested deeper than 64"}),
    [](const testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

TEST(SceneData, WriterRoundTrips) {
  Sample s;
  ASSERT_TRUE(ReadSceneData(Good(), "t.json", s).empty());
  // One entry is untinted and one tinted, so the writer must leave "alt" out of the first and put
  // it in the second for the flags to survive. 0.1f and 3.3f have no exact binary form and test
  // that enough digits are written.
  s.extras = {Part{0.1f, false, glm::vec4(1.0f)}, Part{3.3f, true, {0.5f, 0.25f, 1.0f, 1.0f}}};
  s.lo = s.hi = 7.0f;
  // A quote, a backslash and a newline each need escaping in JSON.
  s.name = "q\"\\\n";
  const std::string text = WriteSceneData(s);
  Sample back;
  ASSERT_EQ(ReadSceneData(text, "w.json", back), std::vector<std::string>{}) << text;
  EXPECT_EQ(back, s) << text;
}

TEST(JsonDocument, NumbersKeepTheirDoubleAndWholeness) {
  // The last number is 2 to the 63rd, one more than a signed 64-bit integer holds. 1e2 has a whole
  // value but is written with an exponent, so it does not count as an integer either.
  const JsonParseResult r = ParseJson("[0.1, -0, 12, 1e2, 9223372036854775808]");
  ASSERT_TRUE(r.value);
  // Refers into r, which must stay alive while v is used.
  const auto& v = r.value->items;
  EXPECT_EQ(v[0].number, 0.1);
  EXPECT_FALSE(v[0].integer);
  EXPECT_EQ(*v[2].integer, 12);
  EXPECT_FALSE(v[3].integer);
  EXPECT_FALSE(v[4].integer);  // past 64 bits: a number, not a whole one
  // The last text holds a raw tab inside a string, which JSON allows only in escaped form.
  for (const char* bad : {"01", "1.", "-", ".5", "1e", "NaN", "[1,]", "{\"a\":1,}", "\"\t\""}) {
    EXPECT_FALSE(ParseJson(bad).value) << bad;
  }
}

// A missing or damaged file on disk falls back to exactly the embedded text.
TEST(SceneData, LoadFallsBackToTheShippedText) {
  static constexpr std::string_view kShipped =
      "{\"gravity\": 1.5, \"count\": 2, \"name\": \"s\", \"look\": \"dot\", \"color\": [1, 1, 1],"
      " \"speed\": 4, \"parts\": [{}, {}]}";
  RegisterEmbeddedText("test/sample", kShipped);
  Sample shipped;
  ASSERT_TRUE(ReadSceneData(kShipped, "s", shipped).empty());

  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "scene_data_load";
  std::filesystem::create_directories(root / "test");
  Resources resources(root);
  // The temporary folder can survive an earlier run, and a leftover file would be read in place of
  // the embedded text.
  std::filesystem::remove(root / "test" / "sample.json");
  EXPECT_EQ(LoadSceneData<Sample>("test/sample", resources), shipped);  // missing

  // The JSON is well formed, but -1 is below the gravity minimum of 0.01; one bad field rejects
  // the whole file. The temporary stream closes at the end of the statement, so the text is on
  // disk before the load.
  std::ofstream(root / "test" / "sample.json") << Good("2.4", "-1");
  EXPECT_EQ(LoadSceneData<Sample>("test/sample", resources), shipped);  // damaged: not half-read

  std::ofstream(root / "test" / "sample.json") << Good();
  Sample disk;
  ASSERT_TRUE(ReadSceneData(Good(), "d", disk).empty());
  EXPECT_EQ(LoadSceneData<Sample>("test/sample", resources), disk);
  // A valid file is on disk by now, and the shipped values must still come from the embedded text.
  EXPECT_EQ(ShippedSceneData<Sample>("test/sample"), shipped);
}

}  // namespace
}  // namespace zv
