#pragma once
// CSV text as GTFS tables are written: RFC 4180, a header row first, rows ending in a line break.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace velquon::gtfs {

// A field as RFC 4180 writes it: quoted where it holds a comma, a quote or a line break, its
// quotes doubled.
[[nodiscard]] std::string CsvField(std::string_view text);

class CsvWriter {
 public:
  // Made from its header row.
  CsvWriter(std::initializer_list<std::string_view> header) { Row(header); }
  void Row(std::initializer_list<std::string_view> fields);
  void Row(std::span<const std::string> fields);
  [[nodiscard]] std::string Text() && { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace velquon::gtfs
