#pragma once
// The compiled-in network and the loading step that fills the line lists from it.

#include <array>
#include <span>

#include "network/line_lists.h"

namespace velquon {

struct TableEntry {
  const char* text;
  LinkCode linkCode;
};

struct LineTable {
  LineKey line;
  std::span<const TableEntry> entries;
};

// The eight line tables in fill order.
[[nodiscard]] const std::array<LineTable, 8>& NetworkTables();

// Fills empty line lists: lines in fill order, entries in index order, a link code set only where
// it is not 0.
void LoadNetwork(LineLists& lines);

// A freshly loaded copy, for programs and tests that have no window to own one.
[[nodiscard]] LineLists LoadedNetwork();

}  // namespace velquon
