// A shim loaded with LD_PRELOAD into a program under the crash test (scripts/kill-test): it
// counts the process's fsync and fdatasync calls and kills the process with SIGKILL at one of
// them, the moment a database commit is made durable.
//
//   ZV_KILL_AT_SYNC=N       kill at the Nth call (from 1); unset or 0: only count
//   ZV_KILL_BEFORE_SYNC=1   kill just before that call reaches the disk (default: just after)
//   ZV_SYNC_COUNT_FILE=F    at a normal exit, write the number of calls made to F
//
// SIGKILL cannot be caught, so nothing of the program runs after it: what is on disk then is
// what a power cut or a killed process leaves.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long kill_at = 0;
static int kill_before = 0;
static atomic_long calls;

__attribute__((constructor)) static void sync_kill_init(void) {
  const char* at = getenv("ZV_KILL_AT_SYNC");
  const char* before = getenv("ZV_KILL_BEFORE_SYNC");
  kill_at = at ? strtol(at, NULL, 10) : 0;
  kill_before = before && strcmp(before, "1") == 0;
}

__attribute__((destructor)) static void sync_kill_report(void) {
  const char* file = getenv("ZV_SYNC_COUNT_FILE");
  if (!file) return;
  const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[32];
  const int n = snprintf(line, sizeof line, "%ld\n", atomic_load(&calls));
  if (n > 0 && write(fd, line, (size_t)n) < 0) {
    // Nothing to do: the count is only missing then, and the test says so.
  }
  close(fd);
}

typedef int (*sync_fn)(int);

static int counted(const char* name, int fd) {
  // POSIX's way to turn dlsym's object pointer into a function pointer.
  sync_fn real = NULL;
  void* symbol = dlsym(RTLD_NEXT, name);
  memcpy(&real, &symbol, sizeof real);
  const long n = atomic_fetch_add(&calls, 1) + 1;
  if (n == kill_at && kill_before) raise(SIGKILL);
  const int result = real ? real(fd) : -1;
  if (n == kill_at) raise(SIGKILL);
  return result;
}

int fsync(int fd) {
  return counted("fsync", fd);
}

int fdatasync(int fd) {
  return counted("fdatasync", fd);
}
