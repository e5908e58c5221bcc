// The one error style of every command, checked on a finished child process: a usage error is
// "zorvane <command>: <what>" then "Run 'zorvane <command> --help' for the options." with exit
// status 2; a failure at run time is the first line alone with exit status 1.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_program.h"

namespace zv::test {

inline std::string ProgramName(const std::string& command) {
  return command.empty() ? std::string("zorvane") : "zorvane " + command;
}

inline void ExpectUsageError(const ProgramResult& r, const std::string& command) {
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  const std::string prefix = ProgramName(command) + ": ";
  const std::string hint = "Run '" + ProgramName(command) + " --help' for the options.\n";
  EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
  const std::size_t end = r.err.find('\n');
  ASSERT_NE(end, std::string::npos) << r.err;
  EXPECT_GT(end, prefix.size()) << "says what is wrong: " << r.err;
  EXPECT_EQ(r.err.substr(end + 1), hint) << r.err;
}

inline void ExpectRunFailure(const ProgramResult& r, const std::string& command) {
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::string prefix = ProgramName(command) + ": ";
  EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

}  // namespace zv::test
