#include <gtest/gtest.h>

#include "TimetableText.h"
#include "documents/Documents.h"
#include "documents/TextSender.h"

namespace trasomat {

namespace {

// Documents are compared with LF for readability; the wire has CR LF.
std::string WithCrLf(std::string text) {
  std::string wire;
  for (char c : text) {
    if (c == '\n') wire += '\r';
    wire += c;
  }
  return wire;
}

class JourneysTest : public ::testing::Test {
 protected:
  void Load(std::string_view text) { LoadTimetableText(timetable_, text); }

  std::string Send(const char* from, const char* to, MinuteOfDay departure, int32_t transfers, int32_t count,
                   const char* via = nullptr) {
    TextSender sender;
    SendJourneys(sender, timetable_, QueryByNames(timetable_.timetable, from, to, departure, transfers, via), count,
                 storage_);
    return sender.text;
  }

  IndexedTimetable timetable_;
  SearchStorage storage_;
};

TEST_F(JourneysTest, ListsJourneysUntilAFirstLineRepeats) {
  Load(ReadFile(TRASOMAT_SOURCE_DIR "/tests/data/worked-example.xml"));
  // The worked example: two journeys, then tomorrow's line 1 repeats a first line.
  EXPECT_EQ(Send("A", "D", 470, 1, 5), ReadFile(TRASOMAT_SOURCE_DIR "/tests/data/worked-example-journeys.txt"));
  std::string both = Send("A", "D", 470, 1, 5);
  std::string first = both.substr(0, both.find("</Spoj>") + 9);
  EXPECT_EQ(Send("A", "D", 470, 1, 1), first + "</Spojeni>\r\n");
  EXPECT_EQ(Send("A", "D", 470, 1, 0), "<Spojeni>\r\n</Spojeni>\r\n");
  EXPECT_EQ(Send("C", "D", 470, 1, 5), "<Spojeni>\r\n</Spojeni>\r\n");
}

// A receiver that takes the first `accepted` pieces and then is gone.
class VanishingReceiver : public LineSender {
 public:
  explicit VanishingReceiver(int accepted) : accepted_(accepted) {}
  void SendLine(std::string_view) override { ++lines; }
  bool SendPiece(std::string_view) override { return ++pieces <= accepted_; }
  int pieces = 0;
  int lines = 0;

 private:
  int accepted_;
};

TEST_F(JourneysTest, SearchEndsWhenTheReceiverIsGone) {
  Load(ReadFile(TRASOMAT_SOURCE_DIR "/tests/data/worked-example.xml"));
  struct Case {
    int accepted;  // pieces the receiver takes
    int pieces;    // pieces offered: one a journey, none after the refused one
    int lines;     // the end of the document
  } cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accepted);
    VanishingReceiver receiver(c.accepted);
    SendJourneys(receiver, timetable_, QueryByNames(timetable_.timetable, "A", "D", 470, 1), 5, storage_);
    EXPECT_EQ(receiver.pieces, c.pieces);
    EXPECT_EQ(receiver.lines, c.lines);
  }
}

TEST_F(JourneysTest, PrintsStoredTimesAndNotesOfEveryRide) {
  // The stop without times (its blank makes it a known station), the 24:30 departure and the notes print as stored;
  // the line's notes follow each ride on it; &amp; is not decoded.
  Load(
      "<Linka cislo=\"N 1\">\n"
      "<Stanice odjezd=\"23:50\">P &amp; Q</Stanice>\n"
      "<Stanice >Halt</Stanice>\n"
      "<Stanice prijezd=\"24:20\" odjezd=\"24:30\">R</Stanice>\n"
      "<Stanice prijezd=\"0:45\">S</Stanice>\n"
      "<Poznamka>Lůžkové vozy.</Poznamka>\n"
      "<Poznamka>Jede denně.</Poznamka>\n"
      "<Linka cislo=\"x\">\n<Stanice>Halt</Stanice>\n");
  EXPECT_EQ(Send("P &amp; Q", "S", 1400, 0, 1),
            WithCrLf("<Spojeni>\n"
                     "  <Spoj>\n"
                     "    <Linka cislo=\"N 1\">\n"
                     "      <Stanice odjezd=\"23:50\">P &amp; Q</Stanice>\n"
                     "      <Stanice>Halt</Stanice>\n"
                     "      <Stanice prijezd=\"24:20\" odjezd=\"24:30\">R</Stanice>\n"
                     "      <Stanice prijezd=\"00:45\">S</Stanice>\n"
                     "      <Poznamka>Lůžkové vozy.</Poznamka>\n"
                     "      <Poznamka>Jede denně.</Poznamka>\n"
                     "    </Linka>\n"
                     "  </Spoj>\n"
                     "</Spojeni>\n"));
}

TEST_F(JourneysTest, NextSearchStartsAMinuteAfterTheDeparture) {
  // After the 23:59 run the next search departs at 0:00 and finds the early run.
  Load(
      "<Linka cislo=\"late\">\n<Stanice odjezd=\"23:59\">A</Stanice>\n<Stanice prijezd=\"24:10\">B</Stanice>\n"
      "<Linka cislo=\"early\">\n<Stanice odjezd=\"0:05\">A</Stanice>\n<Stanice prijezd=\"0:15\">B</Stanice>\n"
      "<Linka cislo=\"noon\">\n<Stanice odjezd=\"12:00\">A</Stanice>\n<Stanice prijezd=\"12:10\">B</Stanice>\n");
  std::string document = Send("A", "B", 1439, 0, 100);
  EXPECT_NE(document.find("cislo=\"late\""), std::string::npos);
  EXPECT_NE(document.find("cislo=\"early\""), std::string::npos);
  EXPECT_NE(document.find("cislo=\"noon\""), std::string::npos);
  EXPECT_LT(document.find("\"early\""), document.find("\"noon\""));
}

TEST_F(JourneysTest, CircularLinesPrintFromTheBoardingStop) {
  Load(
      "<Linka cislo=\"ring\">\n<Stanice odjezd=\"6:00\">A</Stanice>\n"
      "<Stanice prijezd=\"6:10\" odjezd=\"6:10\">B</Stanice>\n"
      "<Stanice prijezd=\"6:20\" odjezd=\"6:20\">C</Stanice>\n<Stanice prijezd=\"6:30\">A</Stanice>\n");
  EXPECT_EQ(Send("B", "A", 300, 0, 1), WithCrLf("<Spojeni>\n  <Spoj>\n    <Linka cislo=\"ring\">\n"
                                                "      <Stanice prijezd=\"06:10\" odjezd=\"06:10\">B</Stanice>\n"
                                                "      <Stanice prijezd=\"06:20\" odjezd=\"06:20\">C</Stanice>\n"
                                                "      <Stanice prijezd=\"06:30\">A</Stanice>\n"
                                                "    </Linka>\n  </Spoj>\n</Spojeni>\n"));
  // Boarded and left at the same station: only the boarding stop is printed.
  EXPECT_EQ(Send("A", "A", 300, 0, 1), WithCrLf("<Spojeni>\n  <Spoj>\n    <Linka cislo=\"ring\">\n"
                                                "      <Stanice odjezd=\"06:00\">A</Stanice>\n"
                                                "    </Linka>\n  </Spoj>\n</Spojeni>\n"));
  // Boarded at a second call: printed from the line's first call at the
  // station through the first call at the destination from there.
  Load(
      "<Linka cislo=\"twice\">\n<Stanice odjezd=\"6:00\">A</Stanice>\n"
      "<Stanice prijezd=\"6:10\" odjezd=\"6:10\">B</Stanice>\n"
      "<Stanice prijezd=\"6:20\" odjezd=\"6:20\">A</Stanice>\n<Stanice prijezd=\"6:30\">B</Stanice>\n");
  EXPECT_EQ(Send("A", "B", 365, 0, 1), WithCrLf("<Spojeni>\n  <Spoj>\n    <Linka cislo=\"twice\">\n"
                                                "      <Stanice odjezd=\"06:00\">A</Stanice>\n"
                                                "      <Stanice prijezd=\"06:10\" odjezd=\"06:10\">B</Stanice>\n"
                                                "    </Linka>\n  </Spoj>\n</Spojeni>\n"));
}

}  // namespace

}  // namespace trasomat
