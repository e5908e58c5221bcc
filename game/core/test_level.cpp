/*
 * Raises one flag on the test manager, which instance() creates if the scene lacks one.
 */
#include "game/core/test_level.h"

#include "game/core/test_manager.h"

namespace zv {

void TestLevel::Start() {
  if (TestManager* test = TestManager::instance()) test->editLevel = true;
}

}  // namespace zv
