/*
 * Tests ParseRequest, which turns a request line into a Request holding an answer kind, the
 * protocol, search parameters and an error text, against a one-station timetable and a fixed
 * current minute. Cases cover routing by the path with its query cut off, the order in which
 * failing checks replace each other's message, and control bytes shown as question marks in the
 * error text.
 */
#include "http/Request.h"

#include <gtest/gtest.h>

#include "TimetableText.h"

namespace trasomat {

namespace {

using namespace std::string_literals;

// 600 minutes after midnight is 10:00; a search without odjezd departs at this minute.
constexpr MinuteOfDay kNow = 600;

class RequestTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One line with the single station "A", so FindStation("A") succeeds; the static timetable is
    // loaded once and shared by every test in the suite.
    LoadTimetableText(timetable, "<Linka cislo=\"1\">\n<Stanice odjezd=\"8:00\">A</Stanice>\n");
  }

  static Request Parse(const char* requestLine) { return ParseRequest(requestLine, timetable, kNow); }

  static inline Timetable timetable;
};

TEST_F(RequestTest, GoodRequestsAreRoutedByTheirWholePath) {
  struct RouteCase {
    const char* line;
    Answer answer;
    const char* protocol;
  };
  // The protocol is the third space-separated token, so "and more" is ignored; any token starting
  // "HTTP/" passes, even "HTTP/" alone or "HTTP/9", and the query after '?' does not affect
  // routing.
  const RouteCase cases[] = {
      {"GET / HTTP/1.0", Answer::kMainPage, "HTTP/1.0"},
      {"GET /?a=b HTTP/1.0", Answer::kMainPage, "HTTP/1.0"},
      {"GET / HTTP/1.1 and more", Answer::kMainPage, "HTTP/1.1"},
      {"GET /SeznamStanic HTTP/1.1", Answer::kStationList, "HTTP/1.1"},
      {"GET /SeznamStanic?x HTTP/1.1", Answer::kStationList, "HTTP/1.1"},
      {"GET /NajdiSpojeni?odkud=A&kam=A HTTP/9", Answer::kJourneys, "HTTP/9"},
      {"GET / HTTP/", Answer::kMainPage, "HTTP/"},
  };
  for (const RouteCase& routeCase : cases) {
    SCOPED_TRACE(routeCase.line);
    Request request = Parse(routeCase.line);
    EXPECT_EQ(request.errorText, "");
    EXPECT_EQ(request.answer, routeCase.answer);
    EXPECT_EQ(request.protocol, routeCase.protocol);
  }
}

TEST_F(RequestTest, SearchRequestCarriesItsParameters) {
  Request request = Parse("GET /NajdiSpojeni?odkud=A&kam=A&spojeni=2 HTTP/1.1");
  EXPECT_EQ(request.search.query.start, timetable.FindStation("A"));
  EXPECT_EQ(request.search.query.destination, timetable.FindStation("A"));
  EXPECT_EQ(request.search.query.departure, kNow);
  // spojeni=2 sets the count, while the missing odjezd leaves the departure at kNow.
  EXPECT_EQ(request.search.count, 2);
  EXPECT_EQ(request.search.fromName, "A");
}

TEST_F(RequestTest, FailedChecksReplaceEachOtherInTheirOrder) {
  // The expectations show a later failing check replacing an earlier message: method, then
  // protocol, then path, then reading of the query. So "POST /abc" reports the path, and a doubled
  // space gives an empty path whose message also replaces the bad protocol. Checking against the
  // timetable runs only when all of these pass, which is why an unknown Z goes unreported after
  // POST.
  const std::pair<const char*, const char*> cases[] = {
      {"get / HTTP/1.0", "Ocekavane slovo GET nebylo nalezeno!"},
      {"GET /", "Protokol  neni podporovan!"},
      {"GET / FTP/1.0", "Protokol FTP/1.0 neni podporovan!"},
      {"GET / HTTP", "Protokol HTTP neni podporovan!"},
      {"GET / http/1.0", "Protokol http/1.0 neni podporovan!"},
      {"GET /seznamstanic HTTP/1.0", "Nepodporovane url /seznamstanic!"},
      {"GET /SeznamStanic/ HTTP/1.0", "Nepodporovane url /SeznamStanic/!"},
      {"GET /NajdiSpojeni/ HTTP/1.0", "Nepodporovane url /NajdiSpojeni/!"},
      {"GET /<b>&amp; HTTP/1.0", "Nepodporovane url /<b>&amp;!"},
      {"POST /abc HTTP/1.0", "Nepodporovane url /abc!"},
      {"GET  / HTTP/1.0", "Nepodporovane url !"},
      {"GET\t/ HTTP/1.0", "Nepodporovane url HTTP/1.0!"},
      {"", "Nepodporovane url !"},
      {"GET /NajdiSpojeni HTTP/1.0", "Chybi parametr odkud v /NajdiSpojeni!"},
      {"GET /NajdiSpojeni? HTTP/1.0", "Chybi parametr odkud v /NajdiSpojeni!"},
      {"POST /NajdiSpojeni?odkud=A&kam=A HTTP/1.0", "Ocekavane slovo GET nebylo nalezeno!"},
      // A failed request line leaves the parameters unchecked; a pair that
      // cannot be read replaces its message.
      {"POST /NajdiSpojeni?odkud=Z&kam=Z&odjezd=7:30 HTTP/1.0", "Ocekavane slovo GET nebylo nalezeno!"},
      {"POST /NajdiSpojeni?odkud=A&odjezd=7.30 HTTP/1.0", "Odjezd \"7.30\" je ve spatnem formatu!"},
      {"POST /NajdiSpojeni?odkud=A&x=1 HTTP/1.0", "Neznamy parametr \"x\" v /NajdiSpojeni!"},
      {"POST /NajdiSpojeni?kam=Z FTP/1", "Protokol FTP/1 neni podporovan!"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    Request request = Parse(line);
    EXPECT_EQ(request.answer, Answer::kError);
    EXPECT_EQ(request.errorText, message);
  }
}

// The error text is logged and sent back: a byte that would act on a
// terminal or break the XML shows as a question mark, and a protocol token
// that holds one is not echoed in a status line.
TEST_F(RequestTest, ControlBytesOfTheRequestShowAsQuestionMarks) {
  // The s suffix keeps the embedded NUL inside the std::string. Tokens split only at spaces, so
  // the trailing tab stays in the protocol and shows as '?', just as NUL, ESC, DEL, \x01 and \x07
  // do.
  const std::pair<std::string, const char*> cases[] = {
      {"GET /a\0b HTTP/1.0"s, "Nepodporovane url /a?b!"},
      {"GET / FTP\0/1.0"s, "Protokol FTP?/1.0 neni podporovan!"},
      {"GET / HTTP/1.1\x1b[2J", "Protokol HTTP/1.1?[2J neni podporovan!"},
      {"GET / HTTP/1.1\x7f", "Protokol HTTP/1.1? neni podporovan!"},
      {"GET / HTTP/1.1\t", "Protokol HTTP/1.1? neni podporovan!"},
      {"GET /NajdiSpojeni?odkud=\x01\x1b]0;x\x07 HTTP/1.0", "Parametr odkud \"??]0;x?\" neodpovida zadne stanici!"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(message);
    // Calls ParseRequest directly because Parse takes a const char*, which would cut the line at
    // its first NUL.
    const Request request = ParseRequest(line, timetable, kNow);
    EXPECT_EQ(request.answer, Answer::kError);
    EXPECT_EQ(request.errorText, message);
  }
}

}  // namespace

}  // namespace trasomat
