#pragma once
// One table of a feed, read row by row as RFC 4180 CSV (quoted fields with commas, doubled quotes
// and line breaks; CRLF or LF; a leading byte-order mark), its columns found by their header
// names. Only the rows not yet handed out are held, so a table of any size reads in little memory;
// a table of more rows, or a row of more bytes, than the feed's limits allow is refused.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "network/gtfs/feed_source.h"
#include "network/network_file.h"

namespace velquon::gtfs {

class CsvTable {
 public:
  // The file opened and its header read; nothing when the feed has no such file; an error when it
  // cannot be read.
  [[nodiscard]] static std::variant<std::monostate, std::unique_ptr<CsvTable>, LoadError> Open(
      const FeedSource& feed, std::string_view file);

  CsvTable(const CsvTable&) = delete;
  CsvTable& operator=(const CsvTable&) = delete;
  CsvTable(CsvTable&&) = delete;
  CsvTable& operator=(CsvTable&&) = delete;
  ~CsvTable();

  // The column with this header name, or -1 when the table has none.
  [[nodiscard]] int Column(std::string_view name) const;

  // Moves to the next row; false at the end of the table or on an error (then Failure() says it).
  [[nodiscard]] bool Next();
  // The current row's field in the column, empty for a column of -1 or past the row's end.
  [[nodiscard]] std::string_view Field(int column) const;
  // The line of the file the current row starts on, counting from 1 (the header's line).
  [[nodiscard]] std::int64_t Line() const { return rows_[next_ - 1].line; }

  [[nodiscard]] const std::optional<LoadError>& Failure() const { return failure_; }
  // An error about the current row: "feed/file:line: message".
  [[nodiscard]] LoadError ErrorHere(std::string message) const;
  [[nodiscard]] const std::string& FileName() const { return fileName_; }

 private:
  struct Row {
    std::string text;                 // the fields one after another
    std::vector<std::uint32_t> ends;  // where each field ends in text
    std::int64_t line = 0;
  };
  struct Parser;

  CsvTable(std::unique_ptr<FeedFileStream> stream, std::string fileName, const InputLimits& limits);
  // Reads on until at least one more row is ready or the file ends.
  bool Fill();
  void AddField(std::string_view field);
  void EndRow();
  // True, with the failure set, once more rows than the limit have been read.
  bool TooManyRows();

  std::unique_ptr<FeedFileStream> stream_;
  std::unique_ptr<Parser> parser_;
  std::string fileName_;
  std::vector<std::string> header_;
  std::vector<Row> rows_;  // rows_[next_..ready_) are ready; the row at next_ - 1 is the current one
  std::size_t next_ = 0;
  std::size_t ready_ = 0;
  Row building_;
  std::int64_t line_ = 1;
  std::int64_t rowStart_ = 1;
  bool inQuotes_ = false;
  bool atLineStart_ = true;
  bool atStart_ = true;
  bool ended_ = false;
  std::optional<LoadError> failure_;
  std::uint64_t mostRows_;
  std::uint64_t mostRowBytes_;
  std::uint64_t rowsRead_ = 0;  // the header too
  std::uint64_t rowBytes_ = 0;  // of the row being read, so far
};

}  // namespace velquon::gtfs
