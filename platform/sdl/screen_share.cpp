/*
 * Saves a picture under a time-stamped name and offers its message on the clipboard.
 * UserPicturesFolder asks an external program for the folder and vets the answer, and
 * PicturesFolder replaces a rejected answer with the caller's fallback. FolderSharer wraps the
 * texture form of SharePicture, which converts to an RgbaImage and calls the other form. Failures
 * travel back as nullopt with a text, not as exceptions of this code's own.
 */
#include "platform/sdl/screen_share.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"

// POSIX leaves this declaration to the program. It is handed to the child, so the child sees the
// same environment, HOME included.
extern char** environ;

namespace zv {

namespace {

// Runs `program arg` (looked up on PATH, no shell) and returns what it printed, or nullopt when
// it could not start or did not exit with 0. Its error output is dropped.
std::optional<std::string> RunAndRead(const std::string& program, const std::string& arg) {
#ifdef __EMSCRIPTEN__
  // WebAssembly starts no programs: the callers fall back as for a program that is missing.
  (void)program;
  (void)arg;
  return std::nullopt;
#else
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child, in the order added: its output goes into the pipe, then it
  // drops the read end it has no use for.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // argv needs writable strings, so the arguments are copied into locals that outlive the spawn
  // call.
  std::string p = program, a = arg;
  char* argv[] = {p.data(), a.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, p.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end before reading. While it stays open, read would never
  // report the end of the output and the loop below would hang.
  close(out[1]);
  // posix_spawnp returns the error number itself, so there is no errno to look at.
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string text;
  char buffer[512];
  for (;;) {
    // Reading goes on after the text limit is reached, with the surplus dropped, so that a
    // talkative child does not block on a full pipe and keep waitpid waiting.
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      // A folder name is short; anything longer is not what we asked for.
      if (text.size() < 8192) text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  // Collects the child so that it does not stay behind as a zombie. A signal may interrupt the
  // wait, which is then repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code and counts as a failure, even if it printed
  // something.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
#endif
}

}  // namespace

std::optional<std::filesystem::path> UserPicturesFolder(const std::string& program) {
  std::optional<std::string> printed = RunAndRead(program, "PICTURES");
  if (!printed) return std::nullopt;
  std::string dir = *printed;
  while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
  // A line break left after trimming means several lines were printed, and a relative path would
  // depend on the working directory. Neither is accepted.
  if (dir.empty() || dir.find('\n') != std::string::npos || dir.front() != '/') return std::nullopt;
  const std::filesystem::path folder = std::filesystem::path(dir).lexically_normal();
  if (const char* home = std::getenv("HOME"); home && *home) {
    // Normalising keeps a trailing slash, so "/home/u" and "/home/u/" compare as different paths.
    // The two tests cover both spellings of a HOME without a slash.
    if (folder == std::filesystem::path(home).lexically_normal() ||
        folder == (std::filesystem::path(home) / "").lexically_normal()) {
      return std::nullopt;
    }
  }
  return folder;
}

std::filesystem::path PicturesFolder(const std::filesystem::path& fallback) {
  if (auto folder = UserPicturesFolder()) return *folder;
  return fallback;
}

std::optional<std::filesystem::path> SharePicture(const RgbaImage& picture,
                                                  const std::string& message,
                                                  const std::filesystem::path& folder,
                                                  std::string* error) {
  if (folder.empty()) {
    if (error) *error = "no folder to save the picture in";
    return std::nullopt;
  }
  std::error_code ec;
  // A folder that already exists is no error here, so repeated shares pass.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "cannot make " + folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The _r form fills our own struct rather than a buffer shared with other threads.
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = folder / (std::string("zorvane-") + stamp + ".png");
  // A second share within the same second gets "-2". If the check itself fails, exists returns
  // false instead of throwing, and the search ends with that name.
  for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n) {
    file = folder / (std::string("zorvane-") + stamp + "-" + std::to_string(n) + ".png");
  }
  if (!WritePng(picture, file, error)) return std::nullopt;
  // The clipboard comes after the save and is optional: without video, or when SDL refuses, the
  // share still succeeds and the message goes to the log.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(message.c_str()) == 0) {
    Log::Info("share: saved " + file.string() + "; the message is on the clipboard");
  } else {
    Log::Info("share: saved " + file.string() + "; message: " + message);
  }
  return file;
}

std::optional<std::filesystem::path> SharePicture(const Texture& picture,
                                                  const std::string& message,
                                                  const std::filesystem::path& folder,
                                                  std::string* error) {
  if (!picture.hasPixels()) {
    if (error) *error = "the picture has no pixels";
    return std::nullopt;
  }
  RgbaImage img;
  img.width = picture.width;
  img.height = picture.height;
  // Copied as is, so the texture must hold four bytes per pixel, top row first, as ToTexture fills
  // it.
  img.pixels = picture.pixels;
  return SharePicture(img, message, folder, error);
}

ShareService::Sharer FolderSharer(std::function<std::filesystem::path()> folder) {
  // The lambda owns the folder function and calls it at each share, so a changed folder takes
  // effect without making a new sharer.
  return [folder = std::move(folder)](const Texture& picture, const ShareRequest& request) {
    ShareResult result;
    std::string error;
    if (auto file = SharePicture(picture, request.message, folder(), &error)) {
      result.ok = true;
      result.where = file->string();
    } else {
      result.error = error;
    }
    return result;
  };
}

}  // namespace zv
