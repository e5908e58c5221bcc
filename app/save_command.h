// `zorvane save export|import`: backs up or restores the player's progress as one JSON
// document (every key of the save store, see SaveStore::ExportJson).
//
//   zorvane save export [--save-dir DIR] [-o FILE] [--json]
//   zorvane save import FILE [--save-dir DIR] [--json]
//
// Exit status: 0 done; 1 the work failed (nothing readable to export, a refused document, a
// disk error) and nothing was changed; 2 bad command-line input.
// Export does not change the save folder: a folder without a save.db exports an empty document,
// a missing folder or a save.db that is not a database is an error. (A database the store finds
// damaged when it opens is set aside by the store, as the game itself would do at its next start;
// the export then fails.) -o replaces FILE atomically and never names the store's own files.
// Import checks the whole document before it opens the store, so a refused document leaves the
// folder exactly as it was. Before replacing progress it keeps the current content in
// DIR/backups/save-before-import-<UTC stamp>.json.
// With --json the command's own report is one JSON object on standard output:
// {"ok":true,...} or {"ok":false,"error":"..."}; an export to standard output writes the
// document itself there instead of a success report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/commands.h"

namespace zv::app {

void RegisterSaveCommand(CLI::App& app, CommandSet& set);

// What is wrong with an export document, in one line, or nullopt when it can be imported.
// The same rules as SaveStore::ImportJson, checked without touching any store.
std::optional<std::string> CheckSaveDocument(std::string_view text);

}  // namespace zv::app
