// Every task text fits its row, and the list's captions their controls: each "Task_" term of the
// shipped terms, in every language, with the widest progress the shipped table can show, wraps
// inside the row's description box of the shipped task list layout, drawn with the game's own font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/scene_data.h"
#include "engine/services/localization_table.h"
#include "game/tasks/task_table.h"
#include "game/ui/task_list_layout.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/text_size.h"

namespace zv::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TaskRowText, EveryTaskTextFitsItsRowInEveryLanguage) {
  if (!sdl::FindFontFile(false)) GTEST_SKIP() << "DejaVu Sans is not installed";
  LocalizationTable terms;
  const std::filesystem::path folder = std::filesystem::path(ZV_SOURCE_DIR) / "assets/Localization";
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() == ".csv") {
      terms.AddFile(file.path().filename().string(), ReadFile(file.path()));
    }
  }
  const TaskListLayout layout = ShippedSceneData<TaskListLayout>(kTaskListLayoutResource);
  const TaskListBox& box = layout.row.description;

  // The widest progress: the largest requirement, with a count of as many digits.
  std::int32_t largest = 0;
  for (const TaskTableEntry& task : ShippedSceneData<TaskTable>(kTaskTableResource).entries) {
    largest = std::max(largest, task.task.requirement);
  }
  const std::string digits(std::to_string(largest).size(), '8');
  const std::string progress = " (" + digits + "/" + digits + ")";

  int checked = 0;
  for (const std::string& term : terms.terms()) {
    if (term.rfind("Task_", 0) != 0 || term.rfind("TaskList_", 0) == 0) continue;
    for (const std::string& language : terms.languages()) {
      const LocalizationTable::Lookup text = terms.Find(term, terms.LanguageIndex(language));
      ASSERT_TRUE(text.text && !text.fellBack) << term << " has no " << language << " text";
      const std::string shown = *text.text + progress;
      const glm::ivec2 size = sdl::TextSize(shown, static_cast<int>(layout.row.textSize), false,
                                            static_cast<int>(box.size.x));
      ASSERT_GT(size.y, 0) << shown;
      EXPECT_LE(size.x, static_cast<int>(box.size.x)) << language << ": " << shown;
      EXPECT_LE(size.y, static_cast<int>(box.size.y)) << language << ": " << shown;
      checked += 1;
    }
  }
  // Ten task kinds and their variants, in English and German at least.
  EXPECT_GE(checked, 20);

  // The captions of the list's two controls stay on one line inside them.
  struct Caption {
    const char* term;
    glm::vec2 box;
    float size;
  };
  for (const Caption& c :
       {Caption{"Tasks", layout.openButton.size, layout.openButton.textSize},
        Caption{"TaskList_Close", layout.close.box.size, layout.close.textSize}}) {
    for (const std::string& language : terms.languages()) {
      const LocalizationTable::Lookup text = terms.Find(c.term, terms.LanguageIndex(language));
      ASSERT_TRUE(text.text && !text.fellBack) << c.term << " has no " << language << " text";
      const glm::ivec2 one = sdl::TextSize(*text.text, static_cast<int>(c.size), true);
      EXPECT_LE(one.x, static_cast<int>(c.box.x)) << language << ": " << *text.text;
      EXPECT_LE(one.y, static_cast<int>(c.box.y)) << language << ": " << *text.text;
    }
  }
}

}  // namespace
}  // namespace zv::test
