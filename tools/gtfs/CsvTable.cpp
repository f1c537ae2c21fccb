#include "gtfs/CsvTable.h"

#include <csv.h>

#include <memory>

namespace trasomat::gtfs {

CsvColumns::CsvColumns(const std::vector<std::string>& header) {
  for (size_t i = 0; i < header.size(); ++i) positions_.emplace(header[i], static_cast<int>(i));
}

int CsvColumns::Find(std::string_view name) const {
  auto found = positions_.find(std::string(name));
  return found == positions_.end() ? -1 : found->second;
}

Result<void> CsvColumns::Bind(std::initializer_list<Binding> required, std::initializer_list<Binding> optional) const {
  for (const Binding& column : optional) *column.position = Find(column.name);
  for (const Binding& column : required) {
    *column.position = Find(column.name);
    if (*column.position < 0) return Fail(std::string("missing column ") + column.name);
  }
  return {};
}

namespace {

constexpr size_t kChunkSize = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
const char* const kRowTooLong = "a row longer than 1 MB (a quotation mark left open?)";

// Collects the fields libcsv hands over and passes each finished row on.
// The first failure stops the passing on and is kept with its row.
class RowAssembler {
 public:
  explicit RowAssembler(TableReader& reader) : reader_(reader) {}

  static void OnField(void* field, size_t length, void* self) {
    static_cast<RowAssembler*>(self)->AddField(static_cast<const char*>(field), length);
  }
  static void OnRowEnd(int /*terminator*/, void* self) { static_cast<RowAssembler*>(self)->EndRow(); }

  const Result<void>& GetOutcome() const { return outcome_; }
  uint64_t GetFailedRow() const { return failedRow_; }
  uint64_t GetRowNumber() const { return rowNumber_; }

 private:
  void AddField(const char* field, size_t length) {
    if (!outcome_) return;
    rowBytes_ += length + 1;
    if (rowBytes_ > kMaxRowBytes) {
      Stop(Fail(kRowTooLong), rowNumber_ + 1);
      return;
    }
    if (count_ == fields_.size()) fields_.emplace_back();
    fields_[count_++].assign(field == nullptr ? "" : field, field == nullptr ? 0 : length);
  }

  void EndRow() {
    ++rowNumber_;
    if (outcome_) Stop(rowNumber_ == 1 ? TakeHeader() : reader_.OnRow(CsvRow{fields_, count_, rowNumber_}), rowNumber_);
    count_ = 0;
    rowBytes_ = 0;
  }

  void Stop(Result<void> outcome, uint64_t row) {
    outcome_ = std::move(outcome);
    failedRow_ = row;
  }

  Result<void> TakeHeader() {
    fields_.resize(count_);
    if (!fields_.empty() && fields_[0].starts_with(kByteOrderMark)) fields_[0].erase(0, kByteOrderMark.size());
    return reader_.OnHeader(CsvColumns(fields_));
  }

  TableReader& reader_;
  std::vector<std::string> fields_;
  size_t count_ = 0;
  size_t rowBytes_ = 0;  // of the row being read
  uint64_t rowNumber_ = 0;
  uint64_t failedRow_ = 0;
  Result<void> outcome_;
};

struct ParserDeleter {
  void operator()(csv_parser* parser) const {
    csv_free(parser);
    delete parser;
  }
};

// Fails for the file itself (a read error, a field that grows past the
// longest row); failures of the rows stay with `rows`.
Result<void> ParseAll(FeedFile& file, csv_parser& parser, RowAssembler& rows, const ProgressCallback& progress) {
  std::unique_ptr<char[]> chunk(new char[kChunkSize]);
  uint64_t total = 0;
  for (;;) {
    Result<size_t> read = file.Read(chunk.get(), kChunkSize);
    if (!read) return Fail(read.GetError());
    if (*read == 0) break;
    if (csv_parse(&parser, chunk.get(), *read, RowAssembler::OnField, RowAssembler::OnRowEnd, &rows) != *read) {
      return Fail(csv_strerror(csv_error(&parser)));
    }
    if (!rows.GetOutcome()) return {};
    // The field being read sits in the parser's buffer, not yet in a row.
    if (csv_get_buffer_size(&parser) > kMaxRowBytes) return Fail(kRowTooLong);
    total += *read;
    if (progress) progress(total, file.GetSize());
  }
  csv_fini(&parser, RowAssembler::OnField, RowAssembler::OnRowEnd, &rows);
  return {};
}

}  // namespace

Result<void> ReadTable(const Feed& feed, const std::string& name, TableReader& reader,
                       const ProgressCallback& progress) {
  if (!feed.Has(name)) return Fail("the feed has no " + name);
  Result<std::unique_ptr<FeedFile>> file = feed.OpenFile(name);
  if (!file) return Fail(file.GetError());

  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
  if (csv_init(parser.get(), 0) != 0) return Fail(name + ": out of memory");
  // The buffer of the field being read grows by a chunk, not by libcsv's
  // 128 bytes: a long field is not copied over thousands of times.
  csv_set_blk_size(parser.get(), kChunkSize);
  RowAssembler rows(reader);
  if (Result<void> parsed = ParseAll(**file, *parser, rows, progress); !parsed) {
    return Fail(name + ", row " + std::to_string(rows.GetRowNumber() + 1) + ": " + parsed.GetError());
  }
  if (const Result<void>& outcome = rows.GetOutcome(); !outcome) {
    return Fail(rows.GetFailedRow() == 1
                    ? name + ": " + outcome.GetError()
                    : name + ", row " + std::to_string(rows.GetFailedRow()) + ": " + outcome.GetError());
  }
  if (rows.GetRowNumber() == 0) return Fail(name + ": no header row");
  return {};
}

}  // namespace trasomat::gtfs
