// Levels played beside the main progression (a level code, the daily level) on the real scene:
// a win or a loss leaves the player's own level, galaxies, achievements and score as they were,
// the daily record keeps the day and its time, and the board offers the code.
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/services/clipboard.h"
#include "engine/services/clock.h"
#include "engine/services/game_services.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/level/daily_level.h"
#include "game/ui/code_entry_ui_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/statistic_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

constexpr std::int32_t kMainLevel = 7;

// A player at level 7 on the first main menu of a launch, on 2026-12-25.
struct CodedWorld : FlowWorld {
  CodedWorld() {
    Clock::Get().SetFixedDay(DaysFromCivil({2026, 12, 25}));
    scene.level->currentLevel = kMainLevel;
    scene.data->settingData.tutorialOn = false;
    store().SaveInt(GameDataManager::SAVELEVELDATAKEY, kMainLevel);
    skies = scene.player->playerStatus->skyboxesIndexList.size();
  }
  std::int64_t Today() const { return Clock::Get().Today(); }
  std::size_t skies = 0;
};

TEST(CodedRun, AWonDailyKeepsItsTimeAndLeavesTheMainProgressionAsItWas) {
  CodedWorld w;
  const DailyLevel daily = DailyLevelOf(w.Today());
  w.scene.menu->OnClickDailyButton();
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_EQ(w.scene.level->currentLevel, daily.level.level);
  w.Seconds(2.0);
  w.Win();
  w.Seconds(GameManager::kNextLevelDelay + 0.5);

  // The board comes in as after a run; the main level is back and nothing of it was saved.
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(w.scene.level->currentLevel, kMainLevel);
  EXPECT_FALSE(w.scene.level->codedRun);
  EXPECT_EQ(w.store().LoadInt(GameDataManager::SAVELEVELDATAKEY, -1), kMainLevel);
  EXPECT_FALSE(GameServices::Get().BestScore(GameManager::kHighestLevelBoard));
  EXPECT_EQ(w.scene.player->playerStatus->skyboxesIndexList.size(), w.skies);

  const DailyDay* day = w.scene.data->dailyRecord.Find(w.Today());
  ASSERT_NE(day, nullptr);
  ASSERT_TRUE(day->bestSeconds);
  EXPECT_NEAR(*day->bestSeconds, 2.0, 0.1);
  EXPECT_TRUE(w.store().KeyExists(GameDataManager::SAVEDAILYDATAKEY));

  // The next level from the board is the main one.
  w.scene.board->OnClickPlayButton();
  EXPECT_EQ(w.scene.level->currentLevel, kMainLevel);
}

TEST(CodedRun, ALostCodedLevelOfANewPlayerLeavesTheTutorialWaiting) {
  CodedWorld w;
  w.scene.level->currentLevel = 0;
  w.scene.data->settingData.tutorialOn = true;
  w.scene.game->StartCodedLevel({12, 3}, w.Today());
  EXPECT_FALSE(GameDataManager::TutorialInPlay());
  EXPECT_EQ(w.scene.level->currentLevel, 12);
  w.scene.game->GameOver();

  EXPECT_EQ(w.scene.level->currentLevel, 0);
  EXPECT_TRUE(w.scene.data->settingData.tutorialOn);
  const DailyDay* day = w.scene.data->dailyRecord.Find(w.Today());
  ASSERT_NE(day, nullptr);
  EXPECT_FALSE(day->bestSeconds);
}

TEST(CodedRun, ALevelInPlayIsNeverDroppedForACodedOne) {
  CodedWorld w;
  w.StartLevel(kMainLevel);
  w.scene.game->StartCodedLevel({12, 3}, {});
  EXPECT_FALSE(w.scene.level->codedRun);
  EXPECT_EQ(w.scene.level->currentLevel, kMainLevel);
  // Over the pause board the menu's daily and code entries take no presses.
  w.Seconds(1.0);
  w.scene.hud->OnClickPauseButton();
  w.Seconds(1.0);
  ASSERT_EQ(Utility::gameStage, GameStage::Pause);
  EXPECT_FALSE(w.scene.menu->dailyButton->interactable);
  EXPECT_FALSE(w.scene.menu->codeButton->interactable);
  EXPECT_TRUE(w.scene.menu->settingsButton->interactable);
}

TEST(CodedRun, TheBoardOffersTheCodeOfACodedLevelOnlyAndCopiesIt) {
  CodedWorld w;
  w.scene.game->StartCodedLevel({12, 3}, {});
  w.scene.game->GameOver();
  w.Seconds(1.5);
  GameStopUIManager& board = *w.scene.board;
  ASSERT_TRUE(board.codeRow);
  EXPECT_TRUE(board.codeRow->activeSelf());
  EXPECT_EQ(board.levelCodeText->text, *EncodeLevelCode(12, 3));
  board.OnClickCopyCodeButton();
  EXPECT_EQ(ClipboardService::Get().GetText(), *EncodeLevelCode(12, 3));

  // While the board counts a run in, a coded level waits as the board's own play does.
  board.playButton->interactable = false;
  w.scene.game->StartCodedLevel({12, 3}, {});
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  board.playButton->interactable = true;

  // A level of the main progression has no code to offer.
  board.OnClickPlayButton();
  w.Seconds(1.0);
  w.scene.game->GameOver();
  w.Seconds(1.5);
  EXPECT_FALSE(board.codeRow->activeSelf());
}

TEST(CodeEntry, AMistypedCodeStaysAndSaysWhyAPastedOnePlays) {
  CodedWorld w;
  CodeEntryUIManager& entry = *w.scene.codeEntry;
  w.scene.menu->OnClickCodeButton();
  const std::string code = *EncodeLevelCode(12, 3);
  // The first symbol mistyped: the check refuses it and the field keeps what was typed.
  std::string typo = CodeSymbols(code, nullptr);
  typo[0] = typo[0] == 'A' ? 'B' : 'A';
  entry.TypeText(typo);
  entry.OnClickPlay();
  EXPECT_EQ(entry.typedCode, typo);
  EXPECT_EQ(entry.messageText->text, Localization::Translate("Code_Check"));
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);

  ClipboardService::Get().SetText("not a code!");
  entry.OnClickPaste();
  EXPECT_EQ(entry.typedCode, typo);
  EXPECT_EQ(entry.messageText->text, Localization::Translate("Code_BadCharacter"));

  std::string lower;
  for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ClipboardService::Get().SetText("  " + lower + "\n");
  entry.OnClickPaste();
  EXPECT_EQ(entry.codeText->text, code);
  entry.OnClickPlay();
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  ASSERT_TRUE(w.scene.level->codedRun);
  EXPECT_EQ(w.scene.level->codedRun->level, (LevelCodeValue{12, 3}));
}

TEST(CodeEntry, TheKeypadStopsAtElevenSymbolsAndEraseTakesOneBack) {
  CodedWorld w;
  CodeEntryUIManager& entry = *w.scene.codeEntry;
  entry.UIMoiveIn();
  for (int i = 0; i < 14; ++i) entry.OnClickKey(i);
  EXPECT_EQ(entry.typedCode.size(), 11u);
  entry.OnClickErase();
  EXPECT_EQ(entry.typedCode.size(), 10u);
  entry.OnClickPlay();
  EXPECT_EQ(entry.messageText->text, Localization::Translate("Code_Length"));
}

TEST(CodeEntry, TheKeyboardTypesIntoTheOpenEntryOnly) {
  CodedWorld w;
  CodeEntryUIManager& entry = *w.scene.codeEntry;
  auto type = [&w](const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    Input::Queue(e);
    w.Frames(1);
  };
  type("mddt");  // closed: nothing is typed
  EXPECT_EQ(entry.typedCode, "");
  w.scene.menu->OnClickCodeButton();
  w.Seconds(1.0);
  ASSERT_TRUE(entry.IsOpen());
  type("mddt-p7");
  EXPECT_EQ(entry.typedCode, "MDDTP7");
  InputEvent back;
  back.type = InputEvent::Type::KeyDown;
  back.key = KeyCode::Backspace;
  Input::Queue(back);
  w.Frames(1);
  EXPECT_EQ(entry.typedCode, "MDDTP");
}

TEST(Statistics, ShowTodaysDailyBestAndTheStreak) {
  CodedWorld w;
  DailyRecord& r = w.scene.data->dailyRecord;
  r.RecordRun(w.Today() - 2, true, 30.0);
  r.RecordRun(w.Today() - 1, false, 0.0);
  w.scene.statistics->RefreshUI();
  EXPECT_EQ(w.scene.statistics->dailyBestText->text, Localization::Translate("Stats_DailyNone"));
  EXPECT_EQ(w.scene.statistics->dailyStreakText->text, "2");
  r.RecordRun(w.Today(), true, 27.456);
  w.scene.statistics->RefreshUI();
  EXPECT_EQ(w.scene.statistics->dailyBestText->text, "27.45 s");
  EXPECT_EQ(w.scene.statistics->dailyStreakText->text, "3");
}

}  // namespace
}  // namespace zv
