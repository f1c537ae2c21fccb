#include <gtest/gtest.h>

#include "CapturingSender.h"
#include "TimetableText.h"
#include "documents/Documents.h"

namespace {

TEST(StationList, ListsNamesInIndexOrderUnescaped) {
  Timetable timetable;
  LoadTimetableText(timetable, "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">Řevnice</Stanice>\n"
                               "<Stanice prijezd=\"1:10\">A & B > C</Stanice>\n"
                               "<Stanice prijezd=\"1:20\">Beroun</Stanice>\n");
  CapturingSender sender;
  SendStationList(sender, timetable);
  EXPECT_EQ(sender.sent,
            "<SeznamStanic>\r\n"
            "  <Stanice>A & B > C</Stanice>\r\n"
            "  <Stanice>Beroun</Stanice>\r\n"
            "  <Stanice>\xD8" "evnice</Stanice>\r\n"
            "</SeznamStanic>\r\n");
}

TEST(StationList, EmptyTimetable) {
  Timetable timetable;
  LoadTimetableText(timetable, "");
  CapturingSender sender;
  SendStationList(sender, timetable);
  EXPECT_EQ(sender.sent, "<SeznamStanic>\r\n</SeznamStanic>\r\n");
}

}  // namespace
