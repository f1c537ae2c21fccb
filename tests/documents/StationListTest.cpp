/*
 * Tests StationList, which builds the SeznamStanic document from a loaded Timetable. The document
 * has one Stanice line per station, in station-index order, with names written unescaped. It is
 * built once and handed out as a SharedDocument. Concurrent senders therefore get identical bytes,
 * and a holder can keep the document after the timetable is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TimetableText.h"
#include "documents/StationList.h"
#include "documents/TextSender.h"

namespace trasomat {

namespace {

TEST(StationList, ListsNamesInIndexOrderUnescaped) {
  Timetable timetable;
  LoadTimetableText(timetable,
                    "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">Řevnice</Stanice>\n"
                    "<Stanice prijezd=\"1:10\">A & B > C</Stanice>\n"
                    "<Stanice prijezd=\"1:20\">Beroun</Stanice>\n");
  TextSender sender;
  StationList(timetable).Send(sender);
  // The list order differs from the order in which the line names the stations, and & and > pass
  // through unescaped. Řevnice leaves with a single byte in place of its two-byte first letter.
  EXPECT_EQ(sender.text,
            "<SeznamStanic>\r\n"
            "  <Stanice>A & B > C</Stanice>\r\n"
            "  <Stanice>Beroun</Stanice>\r\n"
            "  <Stanice>\xD8"
            "evnice</Stanice>\r\n"
            "</SeznamStanic>\r\n");
}

TEST(StationList, EmptyTimetable) {
  Timetable timetable;
  // An empty text loads no stations, yet the document still has its opening and closing tags.
  LoadTimetableText(timetable, "");
  TextSender sender;
  StationList(timetable).Send(sender);
  EXPECT_EQ(sender.text, "<SeznamStanic>\r\n</SeznamStanic>\r\n");
}

// The document is made by whichever thread sends first; the others wait for
// it and send the same bytes.
TEST(StationList, ThreadsSendingAtOnceAllSendTheWholeList) {
  Timetable timetable;
  LoadTimetableText(timetable,
                    "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n"
                    "<Stanice prijezd=\"1:10\">B</Stanice>\n");
  const StationList stations(timetable);
  // Eight senders race on the first Send, and each must receive the full document rather than a
  // partial or empty one.
  std::vector<TextSender> senders(8);
  std::vector<std::thread> threads;
  for (TextSender& sender : senders) threads.emplace_back([&] { stations.Send(sender); });
  for (std::thread& thread : threads) thread.join();
  for (const TextSender& sender : senders) {
    EXPECT_EQ(sender.text, "<SeznamStanic>\r\n  <Stanice>A</Stanice>\r\n  <Stanice>B</Stanice>\r\n</SeznamStanic>\r\n");
  }
}

// Every connection sends the one document, which outlives the timetable
// while a connection still holds it.
TEST(StationList, EverySendSharesOneDocumentThatOutlivesTheTimetable) {
  SharedDocument kept;
  {
    Timetable timetable;
    LoadTimetableText(timetable, "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n");
    const StationList stations(timetable);
    kept = stations.GetDocument();
    // Repeated calls return handles that compare equal, so one document serves every send.
    EXPECT_EQ(stations.GetDocument(), kept);
  }
  // Dereferencing kept after both the timetable and the StationList are destroyed shows that the
  // handle keeps the document alive.
  EXPECT_EQ(*kept, "<SeznamStanic>\r\n  <Stanice>A</Stanice>\r\n</SeznamStanic>\r\n");
}

}  // namespace

}  // namespace trasomat
