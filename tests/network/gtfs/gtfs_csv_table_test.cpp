// The CSV reader: RFC 4180 quoting, line ends, the byte-order mark, columns by name, and a table
// much longer than the reader's buffer.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "network/gtfs/csv_table.h"

namespace velquon::gtfs {
namespace {

// Runs CSV text held in memory through the reader and checks its fields, line numbers and end.
// Open reduces the reader's result to a pointer, null when there is no table, so the tests assert
// it before use. Next() moves to a row, which Field() and Line() then describe.
std::unique_ptr<CsvTable> Open(const FeedSource& feed, std::string_view file) {
  auto opened = CsvTable::Open(feed, file);
  if (!std::holds_alternative<std::unique_ptr<CsvTable>>(opened)) return nullptr;
  return std::move(std::get<std::unique_ptr<CsvTable>>(opened));
}

TEST(CsvTable, ReadsQuotedFieldsByHeaderName) {
  const auto feed =
      MemoryFeed("f", {{"t.txt",
                        "\xEF\xBB\xBF"
                        "b,a\r\n\"x,1\",\"say \"\"hi\"\"\"\r\n\r\n\"two\nlines\",plain\nshort\n"}});
  const auto table = Open(*feed, "t.txt");
  ASSERT_NE(table, nullptr);
  const int a = table->Column("a");
  const int b = table->Column("b");
  EXPECT_EQ(table->Column("c"), -1);
  ASSERT_TRUE(table->Next());
  EXPECT_EQ(table->Field(b), "x,1");
  EXPECT_EQ(table->Field(a), "say \"hi\"");
  EXPECT_EQ(table->Line(), 2);
  ASSERT_TRUE(table->Next());
  EXPECT_EQ(table->Field(b), "two\nlines");
  EXPECT_EQ(table->Field(a), "plain");
  EXPECT_EQ(table->Line(), 4);
  ASSERT_TRUE(table->Next());
  EXPECT_EQ(table->Field(b), "short");
  EXPECT_EQ(table->Field(a), "");
  // Column() gives -1 for an unknown name, and reading that index is allowed.
  EXPECT_EQ(table->Field(-1), "");
  EXPECT_FALSE(table->Next());
  EXPECT_FALSE(table->Failure().has_value());
}

TEST(CsvTable, AMissingFileIsNoTable) {
  const auto feed = MemoryFeed("f", {});
  EXPECT_TRUE(std::holds_alternative<std::monostate>(CsvTable::Open(*feed, "t.txt")));
}

TEST(CsvTable, StreamsRowsAcrossItsBuffer) {
  std::string text = "n,text\n";
  // About half a megabyte in all, with a quoted comma in each row.
  for (int i = 0; i < 20000; ++i) text += std::to_string(i) + ",\"row " + std::to_string(i) + ", quoted\"\n";
  const auto feed = MemoryFeed("f", {{"t.txt", text}});
  const auto table = Open(*feed, "t.txt");
  ASSERT_NE(table, nullptr);
  int rows = 0;
  while (table->Next()) {
    ASSERT_EQ(table->Field(0), std::to_string(rows));
    ASSERT_EQ(table->Field(1), "row " + std::to_string(rows) + ", quoted");
    ASSERT_EQ(table->Line(), rows + 2);
    ++rows;
  }
  EXPECT_EQ(rows, 20000);
}

}  // namespace
}  // namespace velquon::gtfs
