#include "app/command_errors.h"

#include <cstdio>
#include <string>

namespace zv::app {
namespace {

// "zorvane sim" for a command, plain "zorvane" for the program itself.
std::string Program(std::string_view command) {
  return command.empty() ? std::string("zorvane") : "zorvane " + std::string(command);
}

}  // namespace

void CommandMessage(std::string_view command, std::string_view message) {
  // One write per line, so the line never interleaves with the log's own lines.
  const std::string line = Program(command) + ": " + std::string(message) + "\n";
  std::fputs(line.c_str(), stderr);
}

int UsageError(std::string_view command, std::string_view message) {
  CommandMessage(command, message);
  const std::string hint = "Run '" + Program(command) + " --help' for the options.\n";
  std::fputs(hint.c_str(), stderr);
  return kExitUsage;
}

int RunFailure(std::string_view command, std::string_view message) {
  CommandMessage(command, message);
  return kExitFailure;
}

}  // namespace zv::app
