#include "documents/ResponseBuffer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace trasomat {

namespace {

TEST(ResponseBuffer, KeepsEveryByteInOrder) {
  ResponseBuffer buffer;
  buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(1, '\0') : ",");
    buffer.AppendText(piece);
    expected += piece;
  }
  buffer.AppendByte('!');
  expected += '!';
  EXPECT_EQ(std::string(buffer.Data(), buffer.GetSize()), expected);
}

TEST(ResponseBuffer, FirstAppendTakesWhatItNeedsThenOneStep) {
  ResponseBuffer buffer;
  buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
  buffer.AppendText("<Spojeni>\r\n");
  EXPECT_EQ(buffer.GetCapacity(), 11u);
  buffer.AppendByte('x');
  EXPECT_EQ(buffer.GetCapacity(), 11u + ResponseBuffer::kDocumentGrowthStep);
}

// Growing by a fixed step makes a large document cost time in the square of
// its size; doubling keeps the number of growths logarithmic.
TEST(ResponseBuffer, LargeDocumentGrowsGeometrically) {
  ResponseBuffer buffer;
  buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
  std::set<size_t> capacities;
  const std::string station = "  <Stanice>Station name</Stanice>\r\n";
  while (buffer.GetSize() < 16 * 1024 * 1024) {
    buffer.AppendText(station);
    capacities.insert(buffer.GetCapacity());
  }
  EXPECT_LE(capacities.size(), 12u);  // the first append, then 32 KiB doubled up to 16 MiB
}

}  // namespace

}  // namespace trasomat
