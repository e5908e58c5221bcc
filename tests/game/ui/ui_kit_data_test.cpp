// The UI kit's values: the shipped file reads with zero problems and round-trips, broken values
// are refused with the key named, and the shipped looks keep the promises the screens rely on.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/embedded_texts.h"
#include "engine/data/scene_data.h"
#include "game/ui/ui_kit_data.h"

namespace zv {
namespace {

// Hands out a new string on each call, so a test can edit its copy freely. A resource that isn't
// found gives an empty string instead of dereferencing an empty optional.
std::string Shipped() {
  const std::optional<std::string_view> text = FindEmbeddedText(kUIKitResource);
  return text ? std::string(*text) : std::string();
}

TEST(UIKitData, ShippedFileReadsAndRoundTrips) {
  UIKitData kit;
  // Comparing with an empty list, rather than asking empty(), makes a failure print the problems
  // themselves.
  ASSERT_EQ(ReadSceneData(Shipped(), "data/ui_kit.json", kit), std::vector<std::string>{});
  EXPECT_EQ(kit.panelSlideEase, Ease::OutBack);
  UIKitData back;
  ASSERT_EQ(ReadSceneData(WriteSceneData(kit), "written", back), std::vector<std::string>{});
  // The two kits are compared through their written text, so UIKitData needs no equality operator
  // here.
  EXPECT_EQ(WriteSceneData(back), WriteSceneData(kit));
}

struct BadValue {
  const char* name;
  // Must match the shipped text exactly, spacing included; only its first occurrence is replaced.
  const char* from;  // a piece of the shipped text
  const char* to;    // what replaces it
  const char* key;   // the key the problem must name
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }
};

class UIKitDataBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(UIKitDataBadValue, IsRefusedNamingTheKeyAndLeavesTheValuesAlone) {
  const BadValue& c = GetParam();
  std::string text = Shipped();
  const size_t at = text.find(c.from);
  // Stops the case when the shipped value has been retuned; replace() at npos would throw.
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  UIKitData kit;
  // A marker unlike both the shipped 44 and the broken 30: in TouchSizeBelowAThumb, either number
  // appearing here after the read would mean the refused file had still been applied.
  kit.minTouchSize = 99.0f;
  const std::vector<std::string> problems = ReadSceneData(text, "data/ui_kit.json", kit);
  // Has to be fatal, because problems[0] is read next.
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];
  EXPECT_EQ(kit.minTouchSize, 99.0f) << "a file with a problem changes nothing";
}

// The last argument turns each case's name into its test name suffix, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, UIKitDataBadValue,
                         ::testing::Values(BadValue{"TouchSizeBelowAThumb", "\"minTouchSize\": 44",
                                                    "\"minTouchSize\": 30", "minTouchSize"},
                                           BadValue{"UnknownEase", "\"OutBack\"", "\"Wobbly\"",
                                                    "panelSlideEase"},
                                           BadValue{"ColourOutOfRange", "\"knob\": [1, 1, 1, 1]",
                                                    "\"knob\": [2, 1, 1, 1]", "toggle.knob"},
                                           BadValue{"PressedScaleTooSmall", "\"scale\": 0.95",
                                                    "\"scale\": 0.1", "scale"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIKitData, ShippedButtonsShowEveryStateApart) {
  const UIKitData kit = ShippedSceneData<UIKitData>(kUIKitResource);
  // Pressed and disabled are each measured against the same kind's normal look.
  for (const UIKitButtonData* kind : {&kit.primaryButton, &kit.secondaryButton, &kit.iconButton}) {
    EXPECT_NE(kind->pressed.top, kind->normal.top);
    EXPECT_LT(kind->pressed.offsetY, 0.0f) << "a pressed button sinks";
    EXPECT_LT(kind->pressed.scale, 1.0f);
    EXPECT_NE(kind->disabled.top, kind->normal.top);
  }
  EXPECT_NE(kit.toggle.on, kit.toggle.off);
}

}  // namespace
}  // namespace zv
