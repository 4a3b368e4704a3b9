/*
 * Copies the compiled-in tables into line lists, appending each text before its link code, which
 * goes to the line's last entry.
 */
#include "network/network_tables.h"

namespace velquon {

void LoadNetwork(LineLists& lines) {
  for (const LineTable& table : NetworkTables()) {
    for (const TableEntry& entry : table.entries) {
      lines.Append(table.line, entry.text);
      if (entry.linkCode != 0) lines.SetLastLinkCode(table.line, entry.linkCode);
    }
  }
}

LineLists LoadedNetwork() {
  LineLists lines;
  LoadNetwork(lines);
  return lines;
}

}  // namespace velquon
