// The one voice of every command's errors, on standard error:
//
//   zorvane <command>: <what is wrong>
//   Run 'zorvane <command> --help' for the options.      (usage errors only)
//
// A usage error (bad command-line input, found before any work starts) exits with status 2;
// a failure of the work itself (a file that cannot be written, a damaged save) with status 1
// and the first line alone. `command` is the command's full name: "sim", "save export"; empty
// for the program itself (no sub-command chosen).
#pragma once

#include <string_view>

namespace zv::app {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Prints the two lines of a usage error; returns kExitUsage.
int UsageError(std::string_view command, std::string_view message);
// Prints the line of a failure at run time; returns kExitFailure.
int RunFailure(std::string_view command, std::string_view message);
// Prints one line "zorvane <command>: <message>" without deciding the exit status (warnings,
// and failures whose status the caller chose).
void CommandMessage(std::string_view command, std::string_view message);

}  // namespace zv::app
