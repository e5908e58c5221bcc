#include "app/save_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli_values.h"
#include "app/command_errors.h"
#include "app/scratch_folder.h"
#include "engine/core/log.h"
#include "engine/storage/file_util.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/save_store.h"

namespace zv::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// An exported document of every key is a few kilobytes; anything this large is not one, and
// reading it whole (or /dev/zero for ever) would only exhaust memory.
constexpr std::size_t kMaxDocumentBytes = 16 * 1024 * 1024;

struct SaveOptions {
  std::string saveDir;
  std::string output;
  std::string input;
  bool json = false;
  CLI::Option* outputOption = nullptr;
};

// The command's own report: plain lines for people, one JSON object with --json.
class Report {
 public:
  Report(const char* command, bool asJson) : command_(command), json_(asJson) {}

  int Fail(const std::string& message, int status = kExitFailure) const {
    if (json_) {
      Print(ordered_json{{"ok", false}, {"error", message}});
      return status;
    }
    const std::string command = std::string("save ") + command_;
    return status == kExitUsage ? UsageError(command, message) : RunFailure(command, message);
  }
  int Succeed(const ordered_json& fields, const std::string& message) const {
    if (json_) {
      ordered_json out = {{"ok", true}};
      for (const auto& [key, value] : fields.items()) out[key] = value;
      Print(out);
    } else {
      std::printf("%s\n", message.c_str());
    }
    return 0;
  }

 private:
  static void Print(const ordered_json& j) {
    std::printf("%s\n", j.dump(-1, ' ', false, ordered_json::error_handler_t::replace).c_str());
  }
  const char* command_;
  bool json_;
};

// True when `file` is one of the store's own files in `dir`, which a JSON document must never
// replace.
bool IsStoreFile(const fs::path& dir, const fs::path& file) {
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(file, ec);
  if (ec) return false;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path own =
        fs::weakly_canonical(dir / (std::string(SaveStore::kFileName) + suffix), ec);
    if (!ec && own == target) return true;
  }
  return false;
}

std::string KeysText(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " key" : " keys");
}

// A name in `folder` that no file has yet: the stamp, then "-1", "-2", ... for imports made
// within the same second.
fs::path FreeBackupName(const fs::path& folder) {
  const std::string stem = "save-before-import-" + storage::UtcStamp();
  fs::path candidate = folder / (stem + ".json");
  std::error_code ec;
  for (int n = 1; fs::exists(candidate, ec); ++n)
    candidate = folder / (stem + "-" + std::to_string(n) + ".json");
  return candidate;
}

std::string EmptyDocument() {
  json doc = {{"format", SaveStore::kExportFormat},
              {"version", SaveStore::kExportVersion},
              {"keys", json::object()}};
  return doc.dump(2) + "\n";
}

std::size_t KeyCount(const std::string& document) {
  json doc = json::parse(document, nullptr, false);
  return doc.is_object() && doc.contains("keys") && doc["keys"].is_object() ? doc["keys"].size()
                                                                            : 0;
}

// The export document of the store in `dir`, read from a copy so the folder stays exactly as it
// was: opening the store itself would switch its journal, and a damaged one would be set aside.
std::optional<std::string> ReadStoreDocument(const fs::path& dir, std::string* error) {
  std::error_code ec;
  // A folder the game never saved into has nothing to back up.
  if (!fs::exists(dir / SaveStore::kFileName, ec)) return EmptyDocument();
  const ScratchFolder scratch("zorvane-export-");
  if (scratch.path().empty()) {
    *error = "cannot make a temporary folder to read the save store from";
    return std::nullopt;
  }
  if (!SaveStore::CopyFiles(dir, scratch.path(), error)) return std::nullopt;
  SaveStore store(scratch.path());
  if (!store.DamagedCopy().empty()) {
    // What opened is a fresh, empty store; a backup of it would pass for the player's progress.
    *error = (dir / SaveStore::kFileName).string() +
             " is damaged; it was left as it is and nothing was exported";
    return std::nullopt;
  }
  std::optional<std::string> text = store.IsOpen() ? store.ExportJson() : std::nullopt;
  if (!text) *error = "cannot read the save store in " + dir.string();
  return text;
}

int RunExport(const SaveOptions& o) {
  const Report report("export", o.json);
  if (o.outputOption && o.outputOption->count() > 0 && o.output.empty()) {
    return report.Fail("-o needs a file name (- for standard output)", kExitUsage);
  }
  const bool toStdout = o.output.empty() || o.output == "-";
  const fs::path dir(o.saveDir);
  if (!toStdout && IsStoreFile(dir, o.output)) {
    return report.Fail(o.output + " is the save store itself; choose another file", kExitUsage);
  }
  std::error_code ec;
  if (!fs::exists(dir, ec)) return report.Fail("there is no save folder " + dir.string());

  std::string error;
  const std::optional<std::string> document = ReadStoreDocument(dir, &error);
  if (!document) return report.Fail(error);
  const std::size_t keys = KeyCount(*document);

  if (toStdout) {
    if (std::fwrite(document->data(), 1, document->size(), stdout) != document->size() ||
        std::fflush(stdout) != 0) {
      return report.Fail("cannot write to standard output");
    }
    return 0;
  }
  if (!storage::WriteFileAtomically(o.output, *document, &error)) return report.Fail(error);
  return report.Succeed({{"keys", keys}, {"file", o.output}, {"saveDir", dir.string()}},
                        "exported " + KeysText(keys) + " from " + dir.string() + " to " + o.output);
}

int RunImport(const SaveOptions& o) {
  const Report report("import", o.json);
  const fs::path dir(o.saveDir);

  std::string text, error;
  std::error_code ec;
  if (fs::is_directory(o.input, ec))
    return report.Fail(o.input + " is a folder, not an exported document");
  if (!storage::ReadFileAtMost(o.input, kMaxDocumentBytes, &text, &error)) {
    return report.Fail(error + "; nothing was changed");
  }
  if (std::optional<std::string> wrong = SaveStore::CheckExportDocument(text)) {
    return report.Fail(o.input + ": " + *wrong + "; nothing was changed");
  }

  if (!EnsureSaveFolder(dir, &error)) return report.Fail(error + "; nothing was changed");
  // The folder's own log records that its progress was replaced, or why that failed.
  Log::SetFolder(dir);
  SaveStore store(dir);
  if (!store.IsOpen())
    return report.Fail("cannot open the save store in " + dir.string() + "; nothing was changed");

  // A restore replaces all progress; the progress it replaces is kept beside it, so importing
  // the wrong file can be undone with a second import.
  fs::path kept;
  if (!store.Keys().empty()) {
    std::optional<std::string> current = store.ExportJson();
    const fs::path backups = dir / "backups";
    fs::create_directories(backups, ec);
    kept = FreeBackupName(backups);
    if (!current || !storage::WriteFileAtomically(kept, *current, &error)) {
      return report.Fail("could not keep a copy of the current progress (" +
                         (current ? error : std::string("the store cannot be read")) +
                         "); nothing was changed");
    }
  }
  if (!store.ImportJson(text, &error)) return report.Fail(error + "; nothing was changed");

  const std::size_t keys = KeyCount(text);
  ordered_json fields = {{"keys", keys}, {"saveDir", dir.string()}};
  std::string message = "imported " + KeysText(keys) + " into " + dir.string();
  if (!kept.empty()) {
    fields["previous"] = kept.string();
    message += "; the previous progress is kept in " + kept.string();
  }
  if (!store.DamagedCopy().empty()) {
    fields["damagedCopy"] = store.DamagedCopy().string();
    message += "; the damaged save store found there is kept as " + store.DamagedCopy().string();
  }
  return report.Succeed(fields, message);
}

}  // namespace

void RegisterSaveCommand(CLI::App& app, CommandSet& set) {
  auto options = std::make_shared<SaveOptions>();
  options->saveDir = DefaultSaveFolder().string();

  CLI::App* save = app.add_subcommand("save", "Back up or restore the player's progress");
  save->require_subcommand(1);

  CLI::App* exportCmd = save->add_subcommand(
      "export",
      "Write every saved key as one JSON document (to standard output unless -o is given)");
  exportCmd->add_option("--save-dir", options->saveDir, "Save folder to read (never changed)")
      ->capture_default_str()
      ->type_name("DIR")
      ->check(SaveFolderValidator());
  options->outputOption = exportCmd
                              ->add_option("-o,--output", options->output,
                                           "Write the document to FILE (- for standard output), "
                                           "replacing a regular file atomically")
                              ->type_name("FILE");
  exportCmd->add_flag("--json", options->json, "Report as JSON");

  CLI::App* importCmd = save->add_subcommand(
      "import",
      "Replace the saved progress with an exported document; a malformed one changes nothing");
  importCmd->add_option("FILE", options->input, "Exported document to restore (at most 16 MiB)")
      ->required()
      ->type_name("FILE");
  importCmd->add_option("--save-dir", options->saveDir, "Save folder to restore into")
      ->capture_default_str()
      ->type_name("DIR")
      ->check(SaveFolderValidator());
  importCmd->add_flag("--json", options->json, "Report as JSON");

  // The report names every failure itself; the store's own log lines would only repeat it.
  set.entries.push_back({exportCmd, [options] {
                           Log::SetEcho(false);
                           return RunExport(*options);
                         }});
  set.entries.push_back({importCmd, [options] {
                           Log::SetEcho(false);
                           return RunImport(*options);
                         }});
}

}  // namespace zv::app
