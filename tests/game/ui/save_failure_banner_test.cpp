// The banner that tells the player progress cannot be saved, on the real scene: it comes with a
// failing save and goes with the next one that succeeds; and the reason it gives for the save
// store's failure lines.
#include "game/ui/save_failure_banner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/localization.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/graphic.h"
#include "game/ui/game_ui.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

TEST(SaveFailureBanner, ShowsWhileSavesFailAndGoesWithTheNextSuccessfulSave) {
  FlowWorld w;
  // A store whose disk can be made to fail.
  StorageService::Get().SetFolder(w.folder / "faulty", {.faultInjection = true});
  GameObject* holder = w.engine.scene().Find(ui_names::kSaveFailureBanner);
  ASSERT_NE(holder, nullptr);
  auto* banner = holder->GetComponent<SaveFailureBanner>();
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->panel && banner->reason);
  w.scene.data->SavePlayerData();
  w.Frames(2);
  EXPECT_FALSE(banner->panel->activeInHierarchy()) << "nothing to tell while saves work";

  // Each save below carries news (SQLite writes nothing for a value equal to the stored one).
  PlayerData& player = *w.scene.player->playerStatus;
  w.store().InjectFault(SaveStoreFault::WriteFails);
  player.totalXP += 5;
  w.scene.data->SavePlayerData();
  w.Frames(1);
  EXPECT_TRUE(banner->panel->activeInHierarchy());
  const std::string failure = StorageService::Get().CurrentSaveFailure();
  ASSERT_FALSE(failure.empty());
  EXPECT_EQ(banner->reason->text, Localization::Translate(SaveFailureBanner::ReasonTerm(failure)));
  EXPECT_NE(banner->reason->text, SaveFailureBanner::ReasonTerm(failure)) << "a translated text";
  // Still failing at the next save point: it stays.
  player.totalXP += 5;
  w.scene.data->SavePlayerData();
  w.Frames(30);
  EXPECT_TRUE(banner->panel->activeInHierarchy());

  // The disk works again: the next save point succeeds and the banner goes, while the lost
  // saves stay on record for whoever asks.
  w.store().InjectFault(SaveStoreFault::None);
  player.totalXP += 5;
  w.scene.data->SavePlayerData();
  w.Frames(1);
  EXPECT_FALSE(banner->panel->activeInHierarchy());
  EXPECT_FALSE(StorageService::Get().LastSaveFailure().empty());
}

struct ReasonCase {
  const char* name;
  const char* failure;
  const char* term;
};

class SaveFailureReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SaveFailureReason, NamesWhatThePlayerCanActOn) {
  EXPECT_STREQ(SaveFailureBanner::ReasonTerm(GetParam().failure), GetParam().term);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SaveFailureReason,
    ::testing::Values(
        ReasonCase{"DiskFull", "could not save \"CurrentLevel\": database or disk is full",
                   SaveFailureBanner::kDiskFullTerm},
        ReasonCase{"StoreNeverOpened",
                   "cannot save \"SaveColorDatakey\": the store is not open (cannot open "
                   "/x/save.db: unable to open database file)",
                   SaveFailureBanner::kFolderTerm},
        ReasonCase{"ReadOnlyFile",
                   "could not save \"CurrentLevel\": attempt to write a readonly database",
                   SaveFailureBanner::kFolderTerm},
        ReasonCase{"IoError", "could not save \"SavePlayerDataKey\": disk I/O error",
                   SaveFailureBanner::kWriteErrorTerm}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFailureBanner, EveryTextIsTranslatedIntoGerman) {
  FlowWorld w;
  for (const char* term : {SaveFailureBanner::kTitleTerm, SaveFailureBanner::kDiskFullTerm,
                           SaveFailureBanner::kFolderTerm, SaveFailureBanner::kWriteErrorTerm}) {
    Localization::Get().SetLanguage("en");
    const std::string en = Localization::Translate(term);
    Localization::Get().SetLanguage("de");
    EXPECT_NE(en, term) << term;
    EXPECT_NE(Localization::Translate(term), en) << term << " falls back to English";
  }
}

}  // namespace
}  // namespace zv
