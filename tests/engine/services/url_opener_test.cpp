// The URL opener: which links it hands over, what it records, and an opener's failure.
#include "engine/services/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace zv {
namespace {

// One link for the suite below. `allowed` is both the result Open must return and whether the link
// may appear in the two lists.
struct LinkCase {
  const char* url;
  bool allowed;
};

class UrlOpenerSchemes : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UrlOpenerSchemes, OnlyWebMailAndStoreLinksWithoutSpacesAreHandedOver) {
  Log::SetEcho(false);
  Engine engine;
  UrlOpener& urls = UrlOpener::Get();
  std::vector<std::string> handed;
  // This opener accepts whatever it gets, so a false from Open can only come from the check of the
  // link itself. Capturing `handed` by reference shows what got through.
  urls.SetOpener([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  EXPECT_EQ(urls.Open(GetParam().url), GetParam().allowed);
  const std::vector<std::string> expected =
      GetParam().allowed ? std::vector<std::string>{GetParam().url} : std::vector<std::string>{};
  EXPECT_EQ(handed, expected);
  // A refused link is not recorded either, so the record and the hand-over must agree.
  EXPECT_EQ(urls.opened(), expected);
  Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(
    Url, UrlOpenerSchemes,
    ::testing::Values(LinkCase{"https://zorvane.example/page", true},
                      LinkCase{"HTTP://zorvane.example/", true},
                      LinkCase{"mailto:feedback@zorvane.example?subject=Hi%20there", true},
                      LinkCase{"market://details?id=com.zorvane.game", true},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"fb://page/zorvanegame", false}, LinkCase{"", false},
                      LinkCase{"-https://zorvane.example/", false},
                      LinkCase{"https://zorvane.example/a b", false},
                      LinkCase{"mailto:a@b.example?body=one\ntwo", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(UrlOpener, WithoutAnOpenerLinksAreOnlyRecordedAndAFailingOpenerIsReported) {
  Log::SetEcho(false);
  Engine engine;
  UrlOpener& urls = UrlOpener::Get();
  // With no opener set, an allowed link still counts as opened.
  EXPECT_TRUE(urls.Open("https://zorvane.example/"));
  urls.SetOpener([](const std::string&) { return false; });
  EXPECT_FALSE(urls.Open("https://zorvane.example/two"));
  // The record does not depend on the opener's result: the second link is listed although Open
  // returned false for it.
  EXPECT_EQ(urls.opened(),
            (std::vector<std::string>{"https://zorvane.example/", "https://zorvane.example/two"}));
  Log::SetEcho(true);
}

}  // namespace
}  // namespace zv
