// The effects' scene data (assets/data/effects.json): the shipped file, rejected values and
// layer lists, broken files.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "tests/engine/storage/temp_folder.h"
#include "game/effects/effect_scene_data.h"

namespace zv::test {
namespace {

// Tests how the effects' looks are read from JSON, at three depths: the shipped file, single
// values inside good JSON, and files that cannot be used at all. Parsing writes over an
// EffectSceneData the caller has already filled, so what the text leaves out or gets wrong keeps
// its earlier value, and each problem is added to a list of lines. Loading wraps this with the
// resource lookup and falls back to the built-in looks. Joined turns the problem list into one
// text that can be searched and shown on failure.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(EffectSceneData, TheShippedFileHoldsTheBuiltInLooks) {
  Log::SetEcho(false);
  const std::optional<std::string> text = Resources::Shared().LoadText("data/effects");
  ASSERT_TRUE(text);
  // Parse over empty effects, so an effect missing from the file shows up as a difference.
  EffectSceneData fromFile;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseEffectSceneData(*text, fromFile, &problems));
  // A clean parse matters as well as equal values: a misspelt key in the shipped file would only
  // be reported and ignored.
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  const EffectSceneData d = EffectSceneData::Defaults();
  EXPECT_TRUE(fromFile.SameValues(d));
  // Effect by effect, so a difference says where it is.
  EXPECT_EQ(fromFile.characterExplode, d.characterExplode);
  EXPECT_EQ(fromFile.planetExplode, d.planetExplode);
  EXPECT_EQ(fromFile.blastOffEffect, d.blastOffEffect);
  EXPECT_EQ(fromFile.portalEffect, d.portalEffect);
  EXPECT_EQ(fromFile.boostModeEffect, d.boostModeEffect);
  EXPECT_EQ(fromFile.winEffect, d.winEffect);
  EXPECT_EQ(fromFile.winEffect2, d.winEffect2);
  EXPECT_EQ(fromFile.galaxyTitleEffect, d.galaxyTitleEffect);
  EXPECT_EQ(fromFile.galaxyBackgroundEffect, d.galaxyBackgroundEffect);
  EXPECT_EQ(fromFile.bgPlanetsParticle, d.bgPlanetsParticle);
  // A failed load would give the same values from the built-in looks, so the source is what shows
  // that the file was really used.
  EXPECT_EQ(LoadEffectSceneData().source, "data/effects");
}

// Gives one effect two layers with a few keys each and checks the short forms a designer may
// write, and that all else comes from a default.
TEST(EffectSceneData, ALayerListsOnlyWhatDiffersFromTheLayerDefaults) {
  EffectSceneData d = EffectSceneData::Defaults();
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseEffectSceneData(
      R"({"portalEffect": {"spin": -90, "layers": [
            {"name": "Swirl", "lifetime": [0.2, 0.4], "speed": 3, "color2": [1, 0, 0],
             "shape": "cone", "bursts": [{"time": 0.1, "count": 5, "cycles": 2}],
             "sizeKeys": [[0, 1], [1, 0.5]], "picture": "spark", "additive": false,
             "_note": "designers may leave notes"},
            {"name": "Still", "shape": "none"}]}})",
      d, &problems));
  // An empty list also proves that the "_note" key is accepted without a word, unlike a misspelt
  // key.
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  // The list in the text replaces the built-in layers and is not added to them, so exactly two
  // remain.
  ASSERT_EQ(d.portalEffect.layers.size(), 2u);
  const EffectLayerData& l = d.portalEffect.layers[0];
  EXPECT_EQ(d.portalEffect.spin, -90.0f);
  EXPECT_EQ(l.name, "Swirl");
  EXPECT_EQ(l.lifetime, (EffectRange{0.2f, 0.4f}));
  // A single number stands for a range with equal ends, so 3 becomes 3 to 3.
  EXPECT_EQ(l.speed, (EffectRange{3.0f, 3.0f}));
  // The text never sets this flag; giving a second colour is what turns it on.
  EXPECT_TRUE(l.randomColor);
  // Three numbers are enough for a colour, and the alpha is then 1.
  EXPECT_EQ(l.color2, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(l.shape, ParticleShapeType::Cone);
  ASSERT_EQ(l.bursts.size(), 1u);
  // The last number is not in the text, so it is the burst's own default.
  EXPECT_EQ(l.bursts[0], (EffectBurstData{0.1f, 5, 2, 0.01f}));
  EXPECT_EQ(l.sizeKeys, (std::vector<glm::vec2>{{0.0f, 1.0f}, {1.0f, 0.5f}}));
  EXPECT_EQ(l.picture, EffectPicture::Spark);
  EXPECT_FALSE(l.additive);
  EXPECT_EQ(l.duration, EffectLayerData{}.duration);  // not given: the layer default
  // "none" is not a shape of its own: it switches the shape off.
  EXPECT_FALSE(d.portalEffect.layers[1].shapeEnabled);
  // Effects the text leaves out keep their built-in looks.
  EXPECT_EQ(d.characterExplode, EffectSceneData::Defaults().characterExplode);
}

// A JSON text with one mistake, and how much of the built-in data must survive it.
struct BadCase {
  const char* name;
  const char* json;
  const char* problem;  // a piece of the logged problem
  // The effect that must keep its built-in looks whole (nullptr: only the value is dropped).
  EffectData EffectSceneData::*keptWhole;
};

// GoogleTest finds this by argument type and prints the case name where it would otherwise dump
// the struct's bytes, so it must stay in the same namespace as BadCase.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class EffectSceneDataBadValue : public ::testing::TestWithParam<BadCase> {};

TEST_P(EffectSceneDataBadValue, IsNamedAndKeepsTheDefault) {
  EffectSceneData d = EffectSceneData::Defaults();
  std::vector<std::string> problems;
  // Parsing succeeds even with a bad value: only text that is not a JSON object counts as a
  // failure, and a mistake inside is reported and skipped.
  ASSERT_TRUE(ParseEffectSceneData(GetParam().json, d, &problems));
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(Joined(problems).find(GetParam().problem), std::string::npos) << Joined(problems);
  // The pointer to member picks the effect to compare, so one test body serves every effect.
  // Without one, only the message is checked.
  if (GetParam().keptWhole) {
    EXPECT_EQ(d.*GetParam().keptWhole, EffectSceneData::Defaults().*GetParam().keptWhole);
  }
}

// The cases fall into two kinds. A wrong value inside a layer costs only that value, so these have
// no effect to compare. A layer list or an effect of the wrong form leaves the built-in effect
// whole. The messages give the full path with its index, so the second of two bursts is reported
// as bursts[1], and a designer can find the spot.
INSTANTIATE_TEST_SUITE_P(
    Values, EffectSceneDataBadValue,
    ::testing::Values(
        BadCase{"WrongType", R"({"winEffect": {"layers": [{"rate": "many"}]}})",
                "winEffect.layers[0].rate: expected a number; the default is kept", nullptr},
        BadCase{"OutOfRange", R"({"winEffect": {"layers": [{"lifetime": -1}]}})",
                "winEffect.layers[0].lifetime: out of range", nullptr},
        BadCase{"ReversedRange", R"({"winEffect": {"layers": [{"size": [2, 1]}]}})",
                "the first number is above the second", nullptr},
        BadCase{"UnknownShape", R"({"winEffect": {"layers": [{"shape": "donut"}]}})",
                "expected one of sphere, hemisphere, circle, cone, box, edge", nullptr},
        BadCase{"UnknownPicture", R"({"winEffect": {"layers": [{"picture": "cat"}]}})",
                "expected one of dot, spark", nullptr},
        BadCase{"MisspeltKey", R"({"winEffect": {"layers": [{"lifetme": 2}]}})",
                "winEffect.layers[0].lifetme: unknown key; ignored", nullptr},
        BadCase{"FadeInAfterFadeOut", R"({"winEffect": {"layers": [{"fadeIn": 0.8, "fadeOut": 0.2}]}})",
                "fadeIn: is after fadeOut", nullptr},
        BadCase{"BadBurst", R"({"winEffect": {"layers": [{"bursts": [{"count": 5}, {"count": -1}]}]}})",
                "bursts[1].count: out of range", nullptr},
        BadCase{"BadSizeKeys", R"({"winEffect": {"layers": [{"sizeKeys": [[0, 1], [2, 1]]}]}})",
                "sizeKeys: expected a list of [age 0..1, size 0..100] pairs", nullptr},
        BadCase{"ColourOutOfRange", R"({"winEffect": {"layers": [{"color": [2, 0, 0]}]}})",
                "color: numbers out of range", nullptr},
        BadCase{"LayerNotAnObject", R"({"winEffect": {"layers": [{"name": "A"}, 7]}})",
                "winEffect.layers[1]: expected an object; the built-in layers are kept",
                &EffectSceneData::winEffect},
        BadCase{"EmptyLayerList", R"({"planetExplode": {"layers": []}})",
                "planetExplode.layers: expected a list of at least 1 layer",
                &EffectSceneData::planetExplode},
        // The boost trail needs its children 0 and 1.
        BadCase{"BoostWithoutChildren",
                R"({"boostModeEffect": {"layers": [{"name": "A"}, {"name": "B"}]}})",
                "boostModeEffect.layers: expected a list of at least 3 layers",
                &EffectSceneData::boostModeEffect},
        BadCase{"EffectNotAnObject", R"({"blastOffEffect": [1, 2]})",
                "blastOffEffect: expected an object; the built-in look is kept",
                &EffectSceneData::blastOffEffect},
        BadCase{"ParallaxOutOfRange", R"({"bgPlanetsParticle": {"parallax": 2}})",
                "bgPlanetsParticle.parallax: out of range", &EffectSceneData::bgPlanetsParticle}),
    [](const auto& info) { return std::string(info.param.name); });

// Three backgrounds are given where seven are needed. The list is refused as a whole, so the
// built-in seven stay and are not mixed with the three.
TEST(EffectSceneData, ZoneBackgroundsMustBeSeven) {
  EffectSceneData d = EffectSceneData::Defaults();
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseEffectSceneData(R"({"galaxyBackgroundEffect": [{}, {}, {}]})", d, &problems));
  EXPECT_NE(Joined(problems).find("exactly 7 background effects"), std::string::npos);
  EXPECT_EQ(d.galaxyBackgroundEffect, EffectSceneData::Defaults().galaxyBackgroundEffect);
}

// A file the loader cannot use, and a piece of the log line that must say so.
struct BrokenFileCase {
  const char* name;
  const char* contents;  // nullptr: no file
  const char* logLine;
};

// Prints the case name in test output, as for BadCase.
void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.name; }

class EffectSceneDataFile : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(EffectSceneDataFile, FallsBackToTheBuiltInLooksWithALogLine) {
  Log::SetEcho(false);
  TempFolder folder;
  // With null contents nothing is written, so the folder stays empty and the load meets a missing
  // file.
  if (GetParam().contents) WriteFile(folder / "data" / "effects.json", GetParam().contents);
  // The resource root is shared by the whole process. It is put back straight after the load,
  // before the checks, so later tests read the real assets again.
  const auto previousRoot = Resources::Shared().Root();
  Resources::Shared().SetRoot(folder.path());
  // Emptied just before the load, so a matching line can only come from this load and not from an
  // earlier case.
  Log::ClearRecent();
  const EffectSceneData d = LoadEffectSceneData();
  Resources::Shared().SetRoot(previousRoot);
  EXPECT_EQ(d.source, "built-in defaults");
  EXPECT_TRUE(d.SameValues(EffectSceneData::Defaults()));
  EXPECT_TRUE(Log::Contains(GetParam().logLine));
}

// "[]" is valid JSON, yet it is refused like the truncated text because the top level has to be an
// object.
INSTANTIATE_TEST_SUITE_P(
    Files, EffectSceneDataFile,
    ::testing::Values(BrokenFileCase{"Missing", nullptr, "effects.json is missing"},
                      BrokenFileCase{"Truncated", "{\"winEffect\": {\"lay", "not a JSON object"},
                      BrokenFileCase{"Array", "[]", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
