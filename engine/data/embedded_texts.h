// The texts compiled into the binary (the shipped assets/data files), by resource name
// ("data/level"). The build generates the registering code from the files, so the shipped JSON
// is the only copy of the default values.
//
// Contracts: texts are registered during static initialisation by the generated code and must
// have static storage; registering a name again replaces its text. Lookups are thread-safe
// once main() has started.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zv {

void RegisterEmbeddedText(std::string_view name, std::string_view text);
std::optional<std::string_view> FindEmbeddedText(std::string_view name);
// Every registered name, sorted.
std::vector<std::string_view> EmbeddedTextNames();

}  // namespace zv
