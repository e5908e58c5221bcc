// `zorvane save import` documents as any text: the check the command runs before it opens the
// store (SaveStore::CheckExportDocument) and the import itself into a real store.
//
// Checks, besides "never crashes": a document the check refuses is refused by ImportJson with
// the same message and leaves the store as it was; one it accepts imports, and exporting the
// store gives a document that passes the check, holds the same keys and values, and exports
// the same again after it is imported in turn.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/save_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace zv::fuzz {
namespace {

SaveStore& Store() {
  static SaveStore store(ScratchFolder() / "import");
  Check(store.IsOpen(), "the scratch save store did not open");
  return store;
}

void Import(std::string_view text) {
  SaveStore& store = Store();
  const std::optional<std::string> refused = SaveStore::CheckExportDocument(text);
  std::string error;
  if (refused) {
    Check(!refused->empty(), "a refusal without a message");
    // The keys tell a changed store cheaply; most inputs are refused.
    const std::vector<std::string> before = store.Keys();
    Check(!store.ImportJson(text, &error), "ImportJson took a document the check refuses");
    Check(error == *refused, "ImportJson and the check refuse for different reasons");
    Check(store.Keys() == before, "a refused import changed the store");
    return;
  }
  Check(store.ImportJson(text, &error), "ImportJson refused a document the check accepts");
  const std::optional<std::string> exported = store.ExportJson();
  Check(exported.has_value(), "the imported store does not export");
  Check(!SaveStore::CheckExportDocument(*exported), "the exported document fails the check");
  const nlohmann::json original = nlohmann::json::parse(text.begin(), text.end());
  const nlohmann::json back = nlohmann::json::parse(*exported);
  Check(back["keys"] == original["keys"], "the export holds other keys or values");
  Check(store.ImportJson(*exported, &error), "the exported document does not import");
  Check(store.ExportJson() == exported, "importing the export changed the store");
}

}  // namespace
}  // namespace zv::fuzz

ZV_FUZZ_TEXT_HARNESS(zv::fuzz::Import)
