#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gtfs/Feed.h"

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
  // Finds every column; returns an error text naming the first required one
  // missing, empty when all are there. Optional ones missing get -1.
  std::string Bind(std::initializer_list<Binding> required, std::initializer_list<Binding> optional = {}) const;

 private:
  std::unordered_map<std::string, int> positions_;
};

// One data row. Rows are numbered from 1 for the header, as a spreadsheet shows them.
struct CsvRow {
  const std::vector<std::string>& fields;
  size_t count;
  uint64_t number;

  // The field in that column; empty when the column is missing or the row short.
  std::string_view Field(int column) const {
    return column >= 0 && static_cast<size_t>(column) < count ? std::string_view(fields[column])
                                                              : std::string_view();
  }
};

// What a table is read into. Each call returns an error text, empty to go on.
class TableReader {
 public:
  virtual ~TableReader() = default;
  virtual std::string OnHeader(const CsvColumns& columns) = 0;
  virtual std::string OnRow(const CsvRow& row) = 0;
};

using ProgressCallback = std::function<void(uint64_t bytesRead, uint64_t totalBytes)>;

// Streams one file of the feed through `reader`, a chunk at a time, with
// quoted fields as CSV has them. Returns an error text naming the file and,
// for a bad row, its number; empty on success.
std::string ReadTable(const Feed& feed, const std::string& name, TableReader& reader,
                      const ProgressCallback& progress = nullptr);
