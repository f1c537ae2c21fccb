#include "gtfs/CsvTable.h"

#include <gtest/gtest.h>

#include "TestFeed.h"

namespace {

class CollectingReader : public TableReader {
 public:
  std::string OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"stop_id", &id_}}, {{"stop_name", &name_}});
  }
  std::string OnRow(const CsvRow& row) override {
    rows += std::to_string(row.number) + ":" + std::string(row.Field(id_)) + "=" + std::string(row.Field(name_)) + ";";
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
  std::string error;
  std::unique_ptr<Feed> opened = Feed::Open(feed.WriteFolder(), error);
  CollectingReader reader;
  EXPECT_EQ(ReadTable(*opened, "stops.txt", reader), "");
  EXPECT_EQ(reader.rows, "2:S1=Main St, north;3:S2=The \"Old\" Mill;4:S3=two\nlines;5:S4=;6:S5=padded;");
}

}  // namespace
