// RunSim on a fresh temporary save folder, removed afterwards, with the log kept off the
// terminal: the sim tests' way to play.
#pragma once

#include "engine/core/log.h"
#include "sim/sim_runner.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv::test {

inline SimResult RunSimInTempFolder(SimOptions o) {
  TempFolder folder;
  o.saveDir = folder.path();
  Log::SetEcho(false);
  SimResult result = RunSim(o);
  Log::SetFolder({});
  return result;
}

}  // namespace zv::test
