// zorvane: the game and its command-line tools.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/command_errors.h"
#include "app/commands.h"
#include "engine/core/log.h"

namespace {

// The deepest sub-command chosen on the command line (the app itself for none). Read after a
// parse error too: CLI11 records a sub-command as chosen before it parses its options.
CLI::App* ChosenApp(CLI::App& app) {
  CLI::App* at = &app;
  for (std::vector<CLI::App*> chosen; !(chosen = at->get_subcommands()).empty();)
    at = chosen.front();
  return at;
}

// "save export" for that sub-command, "" for the program itself.
std::string CommandName(CLI::App& app, const CLI::App* chosen) {
  std::string path;
  for (const CLI::App* at = chosen; at && at != &app; at = at->get_parent()) {
    path = at->get_name() + (path.empty() ? "" : " " + path);
  }
  return path;
}

// CLI11's words, except for a command that needs one of its own sub-commands ("save"), where
// "A subcommand is required" would not say which or what was typed instead.
std::string Explain(const CLI::ParseError& e, CLI::App* chosen) {
  const std::vector<CLI::App*> actions = chosen->get_subcommands([](CLI::App*) { return true; });
  if (!chosen->get_parent() || actions.empty() ||
      std::string_view(e.what()).find("subcommand") == std::string_view::npos) {
    return e.what();
  }
  std::string names;
  for (const CLI::App* a : actions) names += (names.empty() ? "" : " or ") + a->get_name();
  const std::vector<std::string> typed = chosen->remaining();
  return typed.empty() ? "needs an action: " + names
                       : "unknown action '" + typed.front() + "' (expected " + names + ")";
}

// `zorvane` alone is `zorvane play`, and so is `zorvane --seed 3`: a command line that starts
// with an option other than the program's own --help and --version is play's.
std::vector<std::string> WithDefaultCommand(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && !args[0].empty() && args[0][0] == '-' && args[0] != "-h" &&
      args[0] != "--help" && args[0] != "--version") {
    args.insert(args.begin(), "play");
  }
  return args;
}

int Run(int argc, char** argv) {
  // Quiet by default: the game's diagnostics go to zorvane.log; a command's --verbose shows them.
  zv::Log::SetEchoInfo(false);
  CLI::App app{"Zorvane: a one-touch space arcade game.", "zorvane"};
  app.set_version_flag("--version", std::string("zorvane ") + ZV_VERSION);
  app.require_subcommand(0, 1);
  zv::app::CommandSet commands;
  zv::app::RegisterCommands(app, commands);
  // Set after the commands are made, which would otherwise copy it into their own help.
  app.footer(
      "Without a command, zorvane opens the game window: `zorvane --seed 3` is `zorvane play "
      "--seed 3`.\n"
      "Run 'zorvane COMMAND --help' for the options of a command.");
  std::vector<std::string> args = WithDefaultCommand(argc, argv);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help and --version
    CLI::App* chosen = ChosenApp(app);
    return zv::app::UsageError(CommandName(app, chosen), Explain(e, chosen));
  }
  return zv::app::RunCommands(app, commands);
}

}  // namespace

int main(int argc, char** argv) {
  // Every command reports its own failures; this is the last net for a fault, so the player
  // gets one line and an exit status rather than an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvane: unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "zorvane: unexpected error\n");
  }
  return 1;
}
