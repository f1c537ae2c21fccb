/*
 * Checks RequestReader, which is fed bytes by Take and told of ends by TakePeerClosed and
 * TakeTimeUp; GetEnd reports why reading stopped and GetRequestLine gives the first line. The
 * table cuts requests at different places, and the later tests cover the line limit passed to the
 * constructor and the rule that the first end recorded is kept.
 */
#include "http/RequestReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trasomat {

namespace {

struct ReadCase {
  std::vector<std::string> pieces;  // as they arrive
  bool peerCloses;                  // after the pieces
  RequestEnd end;
  std::string requestLine;
};

// The request line and the end, whatever way the bytes are cut into pieces.
TEST(RequestReaderTest, ReadsUpToTheBlankLineDroppingCarriageReturnsWhereverTheyStand) {
  // The second case drops the carriage return inside "GE\rT", treats the line of spaces and a tab
  // as blank, and never reads the piece after it; the third has no blank line yet, so reading goes
  // on.
  const ReadCase cases[] = {
      {{"GET / HTTP/1.0\r\n\r\n"}, false, RequestEnd::kBlankLine, "GET / HTTP/1.0"},
      {{"GE\rT / HT", "TP/1.0\n", "Host: x\r\n", " \t \r\n", "not read"},
       false,
       RequestEnd::kBlankLine,
       "GET / HTTP/1.0"},
      {{"GET / HTTP/1.0\r\nHost: x\r\n"}, false, RequestEnd::kReading, "GET / HTTP/1.0"},
      {{"GET / HTTP/1.0"}, true, RequestEnd::kPeerClosed, "GET / HTTP/1.0"},
      {{"GET / HTTP/1.0\nHost:"}, true, RequestEnd::kPeerClosed, "GET / HTTP/1.0"},
      {{"\n", "GET / HTTP/1.0\n\n"}, false, RequestEnd::kBlankLine, ""},  // an empty request line
      {{"\r\r\n"}, true, RequestEnd::kPeerClosed, ""},
      {{}, true, RequestEnd::kPeerClosed, ""},
  };
  for (const ReadCase& readCase : cases) {
    SCOPED_TRACE(testing::PrintToString(readCase.pieces));
    // A limit of 64 is longer than any line in the table, so only the pieces decide the end.
    RequestReader reader(64);
    for (const std::string& piece : readCase.pieces) reader.Take(piece);
    if (readCase.peerCloses) reader.TakePeerClosed();
    EXPECT_EQ(reader.GetEnd(), readCase.end);
    EXPECT_EQ(reader.GetRequestLine(), readCase.requestLine);
  }
}

TEST(RequestReaderTest, LineBeyondTheLimitEndsTheReading) {
  // Dropped carriage returns do not count towards the limit.
  RequestReader fits(8);
  // The line has eight bytes once its three carriage returns are dropped, equal to the limit, so
  // it fits; Take returns true because the blank line ended reading.
  EXPECT_TRUE(fits.Take("1234\r\r\r5678\n\n"));
  EXPECT_EQ(fits.GetEnd(), RequestEnd::kBlankLine);
  EXPECT_EQ(fits.GetRequestLine(), "12345678");

  RequestReader header(8);
  // The limit holds for every line: the nine-byte header line ends reading although the request
  // line is short.
  EXPECT_TRUE(header.Take("GET /\n123456789\n\n"));
  EXPECT_EQ(header.GetEnd(), RequestEnd::kLineTooLong);

  RequestReader endless(8);
  // Five bytes with no newline stay under the limit, so reading goes on and Take returns false;
  // four more make nine and end it before any newline.
  EXPECT_FALSE(endless.Take("12345"));
  EXPECT_TRUE(endless.Take("6789"));
  EXPECT_EQ(endless.GetEnd(), RequestEnd::kLineTooLong);
}

TEST(RequestReaderTest, TheFirstEndStands) {
  RequestReader reader(64);
  reader.Take("GET / HTTP/1.0\n");
  // After the time is up, neither the peer closing nor a blank line changes the end, though Take
  // still reports that reading has ended.
  reader.TakeTimeUp();
  reader.TakePeerClosed();
  EXPECT_TRUE(reader.Take("\n"));
  EXPECT_EQ(reader.GetEnd(), RequestEnd::kTimeUp);
}

}  // namespace

}  // namespace trasomat
