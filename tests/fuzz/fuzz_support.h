// What the libFuzzer harnesses of tests/fuzz share: a quiet log, a scratch folder for the
// readers that work on files, and a check that stops the run with a message.
//
// A harness feeds one input to one reader and checks what the reader promises in its header
// (it never crashes, refuses what it must refuse, reads back what it wrote). A failed check
// aborts, so libFuzzer keeps the input as a crash like any sanitizer report.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace zv::fuzz {

// Aborts with `what` when `ok` is false.
inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// The fuzzer's bytes as text.
inline std::string_view Text(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Turns the log's terminal echo off (every bad input logs) and keeps it in memory only.
inline void QuietLog() {
  Log::SetEcho(false);
  Log::SetFolder({});
}

// A folder of this process, in memory (/dev/shm) where there is one so that file work stays
// cheap, removed when the process ends normally. Made on first use.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
      base = std::filesystem::temp_directory_path(ec);
    std::filesystem::path dir = base / ("zorvane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    Check(!ec, "cannot make the scratch folder");
    return dir;
  }();
  static const struct Remover {
    ~Remover() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } remover;
  return folder;
}

}  // namespace zv::fuzz

// Defines libFuzzer's entry points for a harness that reads its input as text: the log is made
// quiet once, then `check` (callable as check(std::string_view)) runs on every input.
#define ZV_FUZZ_TEXT_HARNESS(check)                                                    \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                 \
    ::zv::fuzz::QuietLog();                                                            \
    return 0;                                                                          \
  }                                                                                    \
  extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) { \
    check(::zv::fuzz::Text(data, size));                                               \
    return 0;                                                                          \
  }
