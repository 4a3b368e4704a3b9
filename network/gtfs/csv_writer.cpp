#include "network/gtfs/csv_writer.h"

namespace velquon::gtfs {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void CsvWriter::Row(std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) text_ += ',';
    text_ += CsvField(field);
    first = false;
  }
  text_ += '\n';
}

}  // namespace velquon::gtfs
