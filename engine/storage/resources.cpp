/*
 * Turns a resource path, normally given without extension, into a file below the assets root or a
 * mounted folder, and loads its bytes. The loaders go through Find, which checks the path's form,
 * picks the folder, tries the extensions and makes sure that links don't lead outside. Failures
 * come back as nullopt, with the log lines written by ReportMissing. mutex_ guards the root, the
 * mount and the set of reported paths; Find holds it only while reading the mount, and not while
 * it touches the disk.
 */
#include "engine/storage/resources.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/storage/file_util.h"

namespace zv {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// True when `file` (which exists) lies inside `root` once links are resolved.
bool InsideRoot(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code ec;
  // Both sides are resolved, since the root may itself be reached through a link. canonical fails
  // for something that doesn't exist, which counts as outside.
  std::filesystem::path r = std::filesystem::canonical(root, ec);
  if (ec) return false;
  std::filesystem::path f = std::filesystem::canonical(file, ec);
  if (ec) return false;
  // Path iterators compare whole components, so "/a/assets2/x" is not inside "/a/assets" although
  // the characters match. Reaching the root's end means that each of its components was matched.
  auto [rootEnd, fileIt] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
  return rootEnd == r.end();
}

}  // namespace

std::filesystem::path Resources::DefaultRoot(const char* envRoot,
                                             const std::filesystem::path& programFile) {
  // The first choice that applies wins, and an empty environment value counts as unset.
  if (envRoot && *envRoot) return envRoot;
#ifdef ZV_INSTALLED_ASSETS
  // An installed program finds its assets relative to itself, so a prefix can be moved.
  if (!programFile.empty()) {
    // With a program at /opt/g/bin/p and a setting of "../share/g", this gives /opt/g/share/g. The
    // ".." is folded as text, without consulting the disk.
    const std::filesystem::path installed =
        (programFile.parent_path() / ZV_INSTALLED_ASSETS).lexically_normal();
    std::error_code ec;
    // A program run from somewhere else, where this folder doesn't exist, falls through to the
    // choices below.
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
#else
  (void)programFile;
#endif
#ifdef ZV_SOURCE_DIR
  return std::filesystem::path(ZV_SOURCE_DIR) / "assets";
#else
  return "assets";
#endif
}

std::filesystem::path Resources::ProgramFile() {
#ifdef __linux__
  std::error_code ec;
  // On Linux this link names the running executable. An empty result makes DefaultRoot skip the
  // installed location.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
#endif
  return {};
}

Resources::Resources() : root_(DefaultRoot(std::getenv("ZORVANE_ASSETS"), ProgramFile())) {}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

Resources& Resources::Shared() {
  // Initialising a function's static runs once even when threads race for it, so the log line
  // appears once.
  static Resources& shared = []() -> Resources& {
    static Resources r;
    Log::Info("resources: assets from " + r.Root().string());
    return r;
  }();
  return shared;
}

void Resources::SetRoot(std::filesystem::path root) {
  std::lock_guard lock(mutex_);
  root_ = std::move(root);
  // Earlier reports were about the old root; clearing them lets a path that is missing in the new
  // one be logged again.
  reported_.clear();
}

void Resources::MountFolder(std::string top, std::filesystem::path folder) {
  std::lock_guard lock(mutex_);
  // An empty folder removes the mount by clearing its name, which Find tests. The check has to
  // come before `folder` is moved from on the next line.
  mountTop_ = folder.empty() ? std::string() : std::move(top);
  mountFolder_ = std::move(folder);
  reported_.clear();
}

std::filesystem::path Resources::Root() const {
  std::lock_guard lock(mutex_);
  // Returned as a copy made under the lock, because SetRoot may replace root_ at any time.
  return root_;
}

bool Resources::IsSafePath(std::string_view path) {
  // An absolute path has to be refused here: joining it with operator/ would discard the root
  // altogether.
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  for (;;) {
    std::size_t end = path.find('/', start);
    std::string_view part =
        path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    // In "ui/../x" the part "ui" passes and ".." is refused. Empty parts rule out "a//b" and a
    // trailing slash, while a name such as "..a" is accepted.
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

void Resources::ReportMissing(std::string_view path, std::string_view why) {
  std::lock_guard lock(mutex_);
  // A missing sprite is asked for every time its screen opens; one line is enough.
  if (!reported_.emplace(path).second) return;
  Log::Warning("resources: " + std::string(why));
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     const char* const* extensions,
                                                     std::size_t count, bool reportMissing) {
  if (!IsSafePath(path)) {
    ReportMissing(path, "refused resource path \"" + std::string(path) +
                            "\": it must be relative and stay inside the assets folder");
    return std::nullopt;
  }
  // Root() takes mutex_ itself, so it is called before the block below locks it.
  std::filesystem::path root = Root();
  std::string_view inRoot = path;
  {
    std::lock_guard lock(mutex_);
    // With a mount named "mods", "mods/a/b" is looked up as "a/b" in the mounted folder, without
    // falling back to the root. "mods" alone and "modsx/a" don't match, because a slash must
    // follow the name.
    if (!mountTop_.empty() && path.size() > mountTop_.size() && path.starts_with(mountTop_) &&
        path[mountTop_.size()] == '/') {
      root = mountFolder_;
      inRoot = path.substr(mountTop_.size() + 1);
    }
  }
  std::vector<std::filesystem::path> candidates;
  for (std::size_t i = 0; i < count; ++i) {
    // The order of `extensions` is the order of preference.
    candidates.push_back(root / (std::string(inRoot) + extensions[i]));
  }
  for (std::size_t i = 0; i < count; ++i) {
    // A path that already ends in a listed extension is also tried as it stands, but last: with
    // ".png" in the list, "icon.png" is tried as "icon.png.png" and then as "icon.png".
    if (EndsWith(inRoot, extensions[i])) candidates.push_back(root / std::string(inRoot));
  }
  std::error_code ec;
  for (const auto& candidate : candidates) {
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    // `root` may be the mounted folder here, so mounted files must stay inside their own folder. A
    // file that leads outside ends the search; later candidates are not tried.
    if (!InsideRoot(root, candidate)) {
      ReportMissing(path, "refused resource \"" + std::string(path) + "\": " + candidate.string() +
                              " links outside the assets folder");
      return std::nullopt;
    }
    return candidate;
  }
  // Only plain absence is kept quiet; the refusals above are logged either way.
  if (!reportMissing) return std::nullopt;
  std::string tried;
  for (std::size_t i = 0; i < count; ++i) tried += (i ? "|" : "") + std::string(extensions[i]);
  ReportMissing(path, "missing resource \"" + std::string(path) + "\" (no file " +
                          (root / std::string(inRoot)).string() + "{" + tried + "})");
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindText(std::string_view path) {
  return Find(path, kTextExtensions, std::size(kTextExtensions));
}

std::optional<std::filesystem::path> Resources::FindSprite(std::string_view path) {
  return Find(path, kSpriteExtensions, std::size(kSpriteExtensions));
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::optional<std::filesystem::path> file = FindText(path);
  if (!file) return std::nullopt;
  std::string text;
  if (!storage::ReadWholeFile(*file, &text)) {
    ReportMissing(path, "cannot read resource " + file->string());
    return std::nullopt;
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadSpriteBytes(std::string_view path) {
  return ReadSprite(path, true);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadOptionalSpriteBytes(std::string_view path) {
  // The false silences just the missing-file line; a sprite that is found but can't be read is
  // still reported.
  return ReadSprite(path, false);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadSprite(std::string_view path,
                                                               bool reportMissing) {
  std::optional<std::filesystem::path> file =
      Find(path, kSpriteExtensions, std::size(kSpriteExtensions), reportMissing);
  if (!file) return std::nullopt;
  std::string bytes;
  if (!storage::ReadWholeFile(*file, &bytes)) {
    ReportMissing(path, "cannot read resource " + file->string());
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace zv
