/*
 * Checks that an image's fill amount reads back within 0 to 1 for values inside and outside that
 * range, infinities and NaN included.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"

namespace zv::test {
namespace {

struct FillCase {
  float set;
  float reads;
};

class FillAmount : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillAmount, IsClampedToTheUnitRange) {
  Image image;
  image.type = ImageType::Filled;
  image.SetFillAmount(GetParam().set);
  // The exact comparison also catches a NaN that slips through, since NaN equals nothing; 0.3 must
  // come back unchanged, while 1.7 reads 1.
  EXPECT_EQ(image.fillAmount(), GetParam().reads);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Cases, FillAmount,
    ::testing::Values(FillCase{-0.5f, 0.0f}, FillCase{0.0f, 0.0f}, FillCase{0.3f, 0.3f},
                      FillCase{1.0f, 1.0f}, FillCase{1.7f, 1.0f}, FillCase{kInf, 1.0f},
                      FillCase{-kInf, 0.0f},
                      // a gauge computed as 0 / 0 (no fuel time at all)
                      FillCase{std::numeric_limits<float>::quiet_NaN(), 0.0f}));

}  // namespace
}  // namespace zv::test
