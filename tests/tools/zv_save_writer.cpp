// Child program of the save store's kill test: saves an increasing counter in a loop until it
// is killed, writing each value to stdout only after its save has returned.
//
//   zv_save_writer SAVE_FOLDER
//
// It continues from the counter already stored, so a test can kill and restart it many times
// on one folder. Each save point writes the counter twice, as the game does at a win: a
// record of ~40 fields holding it, then the bare integer.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"

namespace {

std::string Record(std::int32_t counter) {
  std::string json = "{\"counter\":" + std::to_string(counter);
  for (int i = 0; i < 40; ++i)
    json += ",\"field" + std::to_string(i) + "\":" + std::to_string(counter + i);
  return json + "}";
}

bool WriteLine(const std::string& line) {
  // write(2) rather than stdio: nothing may sit in a buffer when the kill comes.
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zv_save_writer SAVE_FOLDER\n");
    return 2;
  }
  zv::Log::SetEcho(false);
  zv::SaveStore store(argv[1]);
  if (!store.IsOpen() || !store.DamagedCopy().empty()) {
    std::fprintf(stderr, "zv_save_writer: the store in %s did not open cleanly\n", argv[1]);
    return 1;
  }
  for (std::int32_t counter = store.LoadInt("counter", 0) + 1;; ++counter) {
    if (!store.Save("record", Record(counter)) || !store.SaveInt("counter", counter)) {
      std::fprintf(stderr, "zv_save_writer: save %d failed\n", counter);
      return 1;
    }
    if (!WriteLine(std::to_string(counter) + "\n")) return 1;
  }
}
