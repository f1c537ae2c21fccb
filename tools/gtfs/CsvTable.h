#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Result.h"
#include "gtfs/Feed.h"

namespace trasomat::gtfs {

// The columns of a table, named by its header row.
class CsvColumns {
 public:
  explicit CsvColumns(const std::vector<std::string>& header);
  int Find(std::string_view name) const;  // -1 when the table has no such column

  // A column's position, stored where the reader keeps it.
  struct Binding {
    const char* name;
    int* position;
  };
  // Finds every column; fails naming the first required one missing.
  // Optional ones missing get -1.
  Result<void> Bind(std::initializer_list<Binding> required, std::initializer_list<Binding> optional = {}) const;

 private:
  std::unordered_map<std::string, int> positions_;
};

// One data row. Rows are numbered from 1 for the header, as a spreadsheet shows them.
struct CsvRow {
  const std::vector<std::string>& fields;
  size_t count;
  uint64_t number;

  // The field in that column; empty when the column is missing or the row short.
  std::string_view GetField(int column) const {
    return column >= 0 && static_cast<size_t>(column) < count ? std::string_view(fields[column]) : std::string_view();
  }
};

// What a table is read into. A failure stops the reading.
class TableReader {
 public:
  virtual ~TableReader() = default;
  virtual Result<void> OnHeader(const CsvColumns& columns) = 0;
  virtual Result<void> OnRow(const CsvRow& row) = 0;
};

using ProgressCallback = std::function<void(uint64_t bytesRead, uint64_t totalBytes)>;

// No row of a real feed comes near this; a longer one is most often a
// quotation mark left open, and is refused before it fills the memory.
constexpr size_t kMaxRowBytes = 1 << 20;

// Streams one file of the feed through `reader`, a chunk at a time, with
// quoted fields as CSV has them. A failure names the file and, for a bad
// row, its number.
Result<void> ReadTable(const Feed& feed, const std::string& name, TableReader& reader,
                       const ProgressCallback& progress = nullptr);

}  // namespace trasomat::gtfs
