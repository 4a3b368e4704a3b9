/*
 * Both Row overloads share one template that escapes each field and appends the line to text_, so
 * rows stand in call order.
 */
#include "network/gtfs/csv_writer.h"

namespace velquon::gtfs {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // The extra quote goes ahead of the copied one: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {

template <typename Fields>
void WriteRow(std::string& text, const Fields& fields) {
  // Emptiness of text cannot mark the first field, as text already holds earlier rows.
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) text += ',';
    text += CsvField(field);
    first = false;
  }
  text += '\n';
}

}  // namespace

void CsvWriter::Row(std::initializer_list<std::string_view> fields) {
  WriteRow(text_, fields);
}

void CsvWriter::Row(std::span<const std::string> fields) {
  WriteRow(text_, fields);
}

}  // namespace velquon::gtfs
