/*
 * Tests ReadSearchAnswer and ReadStationList, which read the server's answer documents
 * (Windows-1250 bytes with CR LF line ends) into UTF-8 values. ReadSearchAnswer sorts a document
 * into one of three kinds: journeys made of rides with stops and notes, an error with its text, or
 * unreadable. ReadStationList gives the list of names, or nullopt for anything that is not a whole
 * station list. Character references are decoded once, and stray `&` or `<` characters are kept as
 * they stand.
 */
#include "AnswerDocuments.h"

#include <gtest/gtest.h>

#include "Utf8Literal.h"

namespace trasomat::web {

namespace {

// A journey with a change, as the server writes it (Windows-1250, CR LF).
const char kJourneys[] =
    "<Spojeni>\r\n"
    "  <Spoj>\r\n"
    "    <Linka cislo=\"Os 7403\">\r\n"
    "      <Stanice prijezd=\"07:32\" odjezd=\"07:33\">Ho\xF8ovice</Stanice>\r\n"
    "      <Stanice prijezd=\"07:41\" odjezd=\"07:42\">Zdice</Stanice>\r\n"
    "      <Poznamka>Jede v pracovn\xED dny.</Poznamka>\r\n"
    "    </Linka>\r\n"
    "    <Linka cislo=\"Os 9301\">\r\n"
    "      <Stanice odjezd=\"07:50\">Zdice</Stanice>\r\n"
    "      <Stanice prijezd=\"08:20\">P\xF8\xED"
    "bram</Stanice>\r\n"
    "    </Linka>\r\n"
    "  </Spoj>\r\n"
    "</Spojeni>\r\n";

// Names and notes in Windows-1250 must come out as UTF-8. A stop without a prijezd or odjezd
// attribute gives nullopt for that time, and a note belongs to the ride it appears in.
TEST(AnswerDocumentsTest, ReadsJourneysInUtf8) {
  const SearchAnswer answer = ReadSearchAnswer(kJourneys);
  ASSERT_EQ(answer.kind, SearchAnswer::Kind::kJourneys);
  ASSERT_EQ(answer.journeys.size(), 1u);
  const std::vector<Ride>& rides = answer.journeys[0].rides;
  ASSERT_EQ(rides.size(), 2u);
  EXPECT_EQ(rides[0].line, "Os 7403");
  ASSERT_EQ(rides[0].stops.size(), 2u);
  EXPECT_EQ(rides[0].stops[0].name, Utf8(u8"Hořovice"));
  EXPECT_EQ(rides[0].stops[0].arrival, "07:32");
  EXPECT_EQ(rides[0].stops[0].departure, "07:33");
  EXPECT_EQ(rides[0].notes, std::vector<std::string>{Utf8(u8"Jede v pracovní dny.")});
  EXPECT_EQ(rides[1].stops[0].arrival, std::nullopt);
  EXPECT_EQ(rides[1].stops[1].name, Utf8(u8"Příbram"));
  EXPECT_EQ(rides[1].stops[1].departure, std::nullopt);
  EXPECT_TRUE(rides[1].notes.empty());
}

// A search that finds nothing is still of kind kJourneys, not unreadable; its list is simply
// empty.
TEST(AnswerDocumentsTest, NoJourneyIsAnEmptyList) {
  const SearchAnswer answer = ReadSearchAnswer("<Spojeni>\r\n</Spojeni>\r\n");
  EXPECT_EQ(answer.kind, SearchAnswer::Kind::kJourneys);
  EXPECT_TRUE(answer.journeys.empty());
}

// References are decoded a single time, so "&amp;lt;" becomes "&lt;" and not "<". Percent escapes
// such as "%F8" stay as written, unknown forms like "&x" are kept, and the space before the
// closing quote survives.
TEST(AnswerDocumentsTest, ErrorTextIsTakenWithItsReferencesDecoded) {
  const struct {
    const char* document;
    const char8_t* text;
  } kCases[] = {
      {"<Chyba>Parametr odkud \"Ho%F8ovice\" neodpovida zadne stanici!</Chyba>\r\n",
       u8"Parametr odkud \"Ho%F8ovice\" neodpovida zadne stanici!"},
      // The server writes what it quotes of the request with references.
      {"<Chyba>Parametr kam \"&lt;b&gt;A&amp;B&lt;/b&gt;\" neodpovida zadne stanici!</Chyba>\r\n",
       u8"Parametr kam \"<b>A&B</b>\" neodpovida zadne stanici!"},
      {"<Chyba>Parametr kam \"&amp;lt;\" neodpovida zadne stanici!</Chyba>",
       u8"Parametr kam \"&lt;\" neodpovida zadne stanici!"},
      // One that does not escape is understood too, as far as can be.
      {"<Chyba>Parametr kam \"A<B & C &x\" neodpovida zadne stanici!</Chyba>\r\n",
       u8"Parametr kam \"A<B & C &x\" neodpovida zadne stanici!"},
      {"<Chyba>Parametr kam \"P\xF8\xED"
       "bram \" neodpovida zadne stanici!</Chyba>",
       u8"Parametr kam \"Příbram \" neodpovida zadne stanici!"},
  };
  for (const auto& c : kCases) {
    const SearchAnswer answer = ReadSearchAnswer(c.document);
    EXPECT_EQ(answer.kind, SearchAnswer::Kind::kError) << c.document;
    // The expected text is a u8 literal, converted by Utf8 before it is compared.
    EXPECT_EQ(answer.error, Utf8(c.text));
  }
}

// The empty text, an HTML page, unclosed tags, a station list, a bare word, a journey with no
// ride, and a ride whose stops carry only arrival times must all be kUnreadable.
TEST(AnswerDocumentsTest, AnythingElseIsNotUnderstood) {
  for (const char* document : {"", "<html><body>502 Bad Gateway</body></html>", "<Spojeni><Spoj>", "<SeznamStanic/>",
                               "Chyba", "<Spojeni><Spoj></Spoj></Spojeni>",
                               "<Spojeni><Spoj><Linka cislo=\"1\"><Stanice prijezd=\"07:00\">A</Stanice>"
                               "<Stanice prijezd=\"08:00\">B</Stanice></Linka></Spoj></Spojeni>"}) {
    EXPECT_EQ(ReadSearchAnswer(document).kind, SearchAnswer::Kind::kUnreadable) << document;
  }
}

// `&amp;` is decoded while a bare "A & B" is kept as it is. An empty list gives an empty vector,
// not nullopt. An error document, or a list with an unclosed Stanice, gives nullopt.
TEST(AnswerDocumentsTest, ReadsTheStationList) {
  const std::optional<std::vector<std::string>> names = ReadStationList(
      "<SeznamStanic>\r\n  <Stanice>Beroun</Stanice>\r\n  <Stanice>Ho\xF8ovice</Stanice>\r\n"
      "  <Stanice>Plze\xF2 &amp; Doubravka</Stanice>\r\n  <Stanice>A & B</Stanice>\r\n</SeznamStanic>\r\n");
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"Beroun", Utf8(u8"Hořovice"), Utf8(u8"Plzeň & Doubravka"), "A & B"}));
  EXPECT_EQ(ReadStationList("<SeznamStanic>\r\n</SeznamStanic>"), std::vector<std::string>{});
  EXPECT_EQ(ReadStationList("<Chyba>Nepodporovane url /x!</Chyba>"), std::nullopt);
  EXPECT_EQ(ReadStationList("<SeznamStanic><Stanice>A</SeznamStanic>"), std::nullopt);
}

}  // namespace

}  // namespace trasomat::web
