// The sub-commands of the zorvane executable. Each command registers its options on the shared
// CLI11 app and runs when chosen; a command returns the process exit status
// (0 success, 1 failure of the work itself, 2 bad command-line input).
#pragma once

#include <functional>
#include <vector>

namespace CLI {
class App;
}

namespace zv::app {

struct CommandSet {
  struct Entry {
    CLI::App* sub;
    std::function<int()> run;
  };
  std::vector<Entry> entries;
};

void RegisterCommands(CLI::App& app, CommandSet& set);
int RunCommands(CLI::App& app, CommandSet& set);

}  // namespace zv::app
