#include "gtfs/CsvTable.h"

#include <gtest/gtest.h>

#include "TestFeed.h"

namespace trasomat::gtfs {

namespace {

class CollectingReader : public TableReader {
 public:
  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"stop_id", &id_}}, {{"stop_name", &name_}});
  }
  Result<void> OnRow(const CsvRow& row) override {
    rows += std::to_string(row.number) + ":" + std::string(row.GetField(id_)) + "=" + std::string(row.GetField(name_)) +
            ";";
    return {};
  }
  std::string rows;

 private:
  int name_ = -1, id_ = -1;
};

// Quoted fields with commas, quotes and line breaks, a byte order mark, CR LF
// line ends and short rows, as feeds in the wild have them.
TEST(CsvTable, ReadsQuotedFieldsOfRealFeeds) {
  TestFeed feed;
  feed.Set("stops.txt",
           "\xEF\xBB\xBFstop_id,stop_name\r\n"
           "S1,\"Main St, north\"\r\n"
           "S2,\"The \"\"Old\"\" Mill\"\r\n"
           "S3,\"two\nlines\"\r\n"
           "S4\r\n"
           "\r\n"
           "S5, padded \n");
  CollectingReader reader;
  EXPECT_EQ(ErrorOf(ReadTable(*feed.OpenFolder(), "stops.txt", reader)), "");
  EXPECT_EQ(reader.rows, "2:S1=Main St, north;3:S2=The \"Old\" Mill;4:S3=two\nlines;5:S4=;6:S5=padded;");
}

}  // namespace

}  // namespace trasomat::gtfs
