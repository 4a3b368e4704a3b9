/*
 * Reads a feed's table as a stream: text goes to libcsv in chunks, and whole rows come back
 * through callbacks into a small buffer. Open reads the first row as the header; the caller then
 * finds its columns once with Column and loops over Next and Field. Next hands out buffered rows
 * and calls Fill only when none is waiting. It returns false both at the end and on an error, so
 * Failure must be checked after the loop.
 */
#include "network/gtfs/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <cstring>

namespace velquon::gtfs {

struct CsvTable::Parser {
  csv_parser state{};
};

namespace {

constexpr std::size_t kChunk = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvTable::CsvTable(std::unique_ptr<FeedFileStream> stream, std::string fileName, const InputLimits& limits)
    : stream_(std::move(stream)),
      parser_(std::make_unique<Parser>()),
      fileName_(std::move(fileName)),
      mostRows_(limits.feedRows),
      mostRowBytes_(limits.feedRowBytes) {
  // Not strict: a stray quote inside an unquoted field is kept as text, as most readers do.
  csv_init(&parser_->state, 0);
}

CsvTable::~CsvTable() {
  // Releases only the buffer inside the parser; the struct itself belongs to parser_.
  csv_free(&parser_->state);
}

std::variant<std::monostate, std::unique_ptr<CsvTable>, LoadError> CsvTable::Open(const FeedSource& feed,
                                                                                  std::string_view file) {
  if (!feed.Has(file)) return std::monostate{};
  const std::string fileName = feed.Name() + "/" + std::string(file);
  auto opened = feed.Open(file);
  if (auto* problem = std::get_if<InputProblem>(&opened))
    return LoadError{fileName, 0, 0, std::move(problem->message)};
  std::unique_ptr<CsvTable> table(
      new CsvTable(std::get<std::unique_ptr<FeedFileStream>>(std::move(opened)), fileName, feed.Limits()));
  // The first row is the header. False with no failure_ means the file ended without a row, as an
  // empty one does.
  if (!table->Next()) {
    if (table->failure_) return *table->failure_;
    return LoadError{fileName, 1, 0, "has no header row"};
  }
  const Row& header = table->rows_[table->next_ - 1];
  std::uint32_t begin = 0;
  // Fields lie end to end: "ab,c" is stored as text "abc" with ends 2 and 3. The names are copied
  // because Fill reuses the row's storage.
  for (const std::uint32_t end : header.ends) {
    table->header_.emplace_back(header.text.substr(begin, end - begin));
    begin = end;
  }
  return table;
}

int CsvTable::Column(std::string_view name) const {
  const auto found = std::find(header_.begin(), header_.end(), name);
  return found == header_.end() ? -1 : static_cast<int>(found - header_.begin());
}

std::string_view CsvTable::Field(int column) const {
  // The result is a view into the row's text, so copy it if it must outlive the next call of Next.
  const Row& row = rows_[next_ - 1];
  if (column < 0 || static_cast<std::size_t>(column) >= row.ends.size()) return {};
  const std::uint32_t begin = column == 0 ? 0 : row.ends[static_cast<std::size_t>(column) - 1];
  return std::string_view(row.text).substr(begin, row.ends[static_cast<std::size_t>(column)] - begin);
}

bool CsvTable::Next() {
  if (next_ < ready_) {
    ++next_;
    return true;
  }
  if (!Fill()) return false;
  ++next_;
  return true;
}

LoadError CsvTable::ErrorHere(std::string message) const {
  return LoadError{fileName_, static_cast<std::int32_t>(Line()), 0, std::move(message)};
}

void CsvTable::AddField(std::string_view field) {
  if (building_.ends.empty()) building_.line = rowStart_;
  building_.text.append(field);
  building_.ends.push_back(static_cast<std::uint32_t>(building_.text.size()));
}

void CsvTable::EndRow() {
  rowBytes_ = 0;
  ++rowsRead_;
  // Slots are reused: the swap gives building_ an old row's buffers, whose capacity serves the
  // next row.
  if (ready_ == rows_.size()) rows_.emplace_back();
  std::swap(rows_[ready_], building_);
  ++ready_;
  building_.text.clear();
  building_.ends.clear();
}

// With a limit of 2, the header and two rows make rowsRead_ 3, which passes; one more row fails.
bool CsvTable::TooManyRows() {
  // The header is a row too.
  if (rowsRead_ <= mostRows_ + 1) return false;
  failure_ = LoadError{fileName_, 0, 0,
                       "has more than " + std::to_string(mostRows_) + (mostRows_ == 1 ? " row" : " rows") +
                           ", the most a file of a feed may have"};
  return true;
}

bool CsvTable::Fill() {
  // Keep the current row (the caller may still read it) and drop the ones before it.
  if (next_ > 0) {
    // Next calls Fill only when next_ equals ready_, so no unread row is dropped here.
    std::swap(rows_[0], rows_[next_ - 1]);
    next_ = 1;
    ready_ = 1;
  }
  const auto onField = [](void* field, std::size_t size, void* table) {
    static_cast<CsvTable*>(table)->AddField(std::string_view(static_cast<const char*>(field), size));
  };
  const auto onRow = [](int /*terminator*/, void* table) { static_cast<CsvTable*>(table)->EndRow(); };
  std::array<char, kChunk> chunk{};
  while (ready_ == next_ && !ended_) {
    const std::ptrdiff_t got = stream_->Read(chunk.data(), chunk.size());
    if (got < 0) {
      failure_ = LoadError{fileName_, 0, 0, stream_->Problem()};
      return false;
    }
    std::string_view text(chunk.data(), static_cast<std::size_t>(got));
    if (atStart_) {
      atStart_ = false;
      if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    }
    if (got == 0) {
      ended_ = true;
      // Flushes a last row that has no line break after it, hence the second check of the row
      // limit.
      csv_fini(&parser_->state, onField, onRow, this);
      if (TooManyRows()) return false;
      break;
    }
    // Line by line, so each row knows the line it starts on: a line begins a row unless a quoted
    // field is still open, which an odd count of quotes so far tells.
    while (!text.empty()) {
      const std::size_t newline = text.find('\n');
      const std::size_t length = newline == std::string_view::npos ? text.size() : newline + 1;
      const std::string_view segment = text.substr(0, length);
      if (!inQuotes_ && atLineStart_ && segment != "\n" && segment != "\r\n") rowStart_ = line_;
      // A doubled quote adds two, leaving the parity as it was.
      inQuotes_ = inQuotes_ != (std::count(segment.begin(), segment.end(), '"') % 2 == 1);
      atLineStart_ = newline != std::string_view::npos;
      // Counted before parsing, since EndRow resets the count during csv_parse.
      rowBytes_ += length;
      if (rowBytes_ > mostRowBytes_) {
        failure_ = LoadError{fileName_, static_cast<std::int32_t>(rowStart_), 0,
                             "has a row longer than " + LimitText(mostRowBytes_) + ", the most a row may be"};
        return false;
      }
      if (csv_parse(&parser_->state, text.data(), length, onField, onRow, this) != length) {
        failure_ = LoadError{fileName_, static_cast<std::int32_t>(line_), 0,
                             std::string("cannot be read: ") + csv_strerror(csv_error(&parser_->state))};
        return false;
      }
      if (TooManyRows()) return false;
      // A line cut by a chunk's end is counted once, when its line break arrives.
      if (newline != std::string_view::npos) ++line_;
      text.remove_prefix(length);
    }
  }
  return ready_ > next_;
}

}  // namespace velquon::gtfs
