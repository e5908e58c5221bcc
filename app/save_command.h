// `zorvane save export|import`: backs up or restores the player's progress as one JSON
// document (every key of the save store, see SaveStore::ExportJson).
//
//   zorvane save export [--save-dir DIR] [-o FILE] [--json]
//   zorvane save import FILE [--save-dir DIR] [--json]
//
// Exit status: 0 done; 1 the work failed (nothing readable to export, a refused document, a
// disk error) and nothing was changed; 2 bad command-line input.
// Export never changes the save folder: it reads a copy of the store. A folder without a
// save.db exports an empty document; a missing folder or a damaged save.db is an error (the
// damaged file stays where it is, for the game to set aside at its next start). -o replaces a
// regular FILE atomically, refuses anything else there (a link, a device, a folder), never
// names the store's own files, and `-o -` is standard output.
// Import reads at most 16 MiB and checks the whole document before it opens the store, so a
// refused document leaves the folder exactly as it was. Before replacing progress it keeps the
// current content in DIR/backups/save-before-import-<UTC stamp>.json. With --json the command's own
// report is one JSON object on standard output:
// {"ok":true,...} or {"ok":false,"error":"..."}; an export to standard output writes the
// document itself there instead of a success report.
#pragma once

#include "app/commands.h"

namespace zv::app {

void RegisterSaveCommand(CLI::App& app, CommandSet& set);

}  // namespace zv::app
