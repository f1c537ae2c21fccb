#include "gtfs/CsvTable.h"

#include <csv.h>

#include <memory>

CsvColumns::CsvColumns(const std::vector<std::string>& header) {
  for (size_t i = 0; i < header.size(); ++i) positions_.emplace(header[i], static_cast<int>(i));
}

int CsvColumns::Find(std::string_view name) const {
  auto found = positions_.find(std::string(name));
  return found == positions_.end() ? -1 : found->second;
}

std::string CsvColumns::Bind(std::initializer_list<Binding> required, std::initializer_list<Binding> optional) const {
  for (const Binding& column : optional) *column.position = Find(column.name);
  for (const Binding& column : required) {
    *column.position = Find(column.name);
    if (*column.position < 0) return std::string("missing column ") + column.name;
  }
  return {};
}

namespace {

constexpr size_t kChunkSize = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Collects the fields libcsv hands over and passes each finished row on.
class RowAssembler {
 public:
  explicit RowAssembler(TableReader& reader) : reader_(reader) {}

  static void OnField(void* field, size_t length, void* self) {
    static_cast<RowAssembler*>(self)->AddField(static_cast<const char*>(field), length);
  }
  static void OnRowEnd(int /*terminator*/, void* self) { static_cast<RowAssembler*>(self)->EndRow(); }

  const std::string& Error() const { return error_; }
  uint64_t ErrorRow() const { return errorRow_; }
  uint64_t RowNumber() const { return rowNumber_; }

 private:
  void AddField(const char* field, size_t length) {
    if (count_ == fields_.size()) fields_.emplace_back();
    fields_[count_++].assign(field == nullptr ? "" : field, field == nullptr ? 0 : length);
  }

  void EndRow() {
    ++rowNumber_;
    if (error_.empty()) {
      error_ = rowNumber_ == 1 ? TakeHeader() : reader_.OnRow(CsvRow{fields_, count_, rowNumber_});
      errorRow_ = rowNumber_;
    }
    count_ = 0;
  }

  std::string TakeHeader() {
    fields_.resize(count_);
    if (!fields_.empty() && fields_[0].starts_with(kByteOrderMark)) fields_[0].erase(0, kByteOrderMark.size());
    return reader_.OnHeader(CsvColumns(fields_));
  }

  TableReader& reader_;
  std::vector<std::string> fields_;
  size_t count_ = 0;
  uint64_t rowNumber_ = 0;
  uint64_t errorRow_ = 0;  // the row that set the error
  std::string error_;
};

struct ParserDeleter {
  void operator()(csv_parser* parser) const {
    csv_free(parser);
    delete parser;
  }
};

std::string ParseAll(FeedFile& file, csv_parser& parser, RowAssembler& rows, const ProgressCallback& progress) {
  std::unique_ptr<char[]> chunk(new char[kChunkSize]);
  uint64_t total = 0;
  for (;;) {
    long read = file.Read(chunk.get(), kChunkSize);
    if (read < 0) return "read error";
    if (read == 0) break;
    if (csv_parse(&parser, chunk.get(), static_cast<size_t>(read), RowAssembler::OnField, RowAssembler::OnRowEnd,
                  &rows) != static_cast<size_t>(read)) {
      return csv_strerror(csv_error(&parser));
    }
    if (!rows.Error().empty()) return {};
    total += static_cast<uint64_t>(read);
    if (progress) progress(total, file.Size());
  }
  csv_fini(&parser, RowAssembler::OnField, RowAssembler::OnRowEnd, &rows);
  return {};
}

}  // namespace

std::string ReadTable(const Feed& feed, const std::string& name, TableReader& reader,
                      const ProgressCallback& progress) {
  if (!feed.Has(name)) return "the feed has no " + name;
  std::string error;
  std::unique_ptr<FeedFile> file = feed.OpenFile(name, error);
  if (!file) return error;

  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
  if (csv_init(parser.get(), 0) != 0) return name + ": out of memory";
  RowAssembler rows(reader);
  error = ParseAll(*file, *parser, rows, progress);
  if (!error.empty()) return name + ", row " + std::to_string(rows.RowNumber() + 1) + ": " + error;
  if (!rows.Error().empty()) {
    return rows.ErrorRow() == 1 ? name + ": " + rows.Error()
                                : name + ", row " + std::to_string(rows.ErrorRow()) + ": " + rows.Error();
  }
  if (rows.RowNumber() == 0) return name + ": no header row";
  return {};
}
