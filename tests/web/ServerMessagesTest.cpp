/*
 * Tests how the timetable server's plain ASCII error texts are read. TranslateServerError turns
 * each known text into a Failure with a Czech message, and quoted values are carried over inside
 * „“. Errors in what the user asked get 400, while errors in the web's own request to the server
 * get 502. Texts that only resemble a known one get no translation. NamesUnknownStation separately
 * picks out the station-not-found errors.
 */
#include "ServerMessages.h"

#include <gtest/gtest.h>

#include "Utf8Literal.h"

namespace trasomat::web {

namespace {

TEST(ServerMessagesTest, EveryErrorTextOfTheServerInProperCzech) {
  const struct {
    const char* text;
    int status;
    const char8_t* message;
  } kCases[] = {
      {"Parametr odkud \"Nikde\" neodpovida zadne stanici!", 400, u8"Výchozí stanice „Nikde“ v jízdním řádu není."},
      {"Parametr kam \"A \"B\" C\" neodpovida zadne stanici!", 400,
       u8"Cílová stanice „A \"B\" C“ v jízdním řádu není."},
      {"Parametr pres \"<b>\" neodpovida zadne stanici!", 400,
       u8"Stanice „<b>“, přes kterou chcete jet, v jízdním řádu není."},
      {"Chybi parametr odkud v /NajdiSpojeni!", 400, u8"Zadejte stanici, odkud chcete jet."},
      {"Chybi parametr kam v /NajdiSpojeni!", 400, u8"Zadejte stanici, kam chcete jet."},
      {"Odjezd \"7h\" je ve spatnem formatu!", 400, u8"Čas odjezdu „7h“ má nesprávný tvar."},
      {"Parametr odjezd je mimo rozsah!", 400, u8"Čas odjezdu musí být od 0:00 do 24:00."},
      {"Parametr spojeni \"-1\" je mimo rozsah!", 400, u8"Počet spojení „-1“ je mimo povolený rozsah."},
      {"Parametr prestupy \"-2\" je mimo rozsah!", 400, u8"Počet přestupů „-2“ je mimo povolený rozsah."},
      {"Radek pozadavku je prilis dlouhy!", 400, u8"Požadavek je pro server jízdních řádů příliš dlouhý."},
      {"Pozadavek nebyl prijat vcas!", 502, u8"Server jízdních řádů požadavek nepřijal včas. Zkuste to prosím znovu."},
      {"Neznamy parametr \"x\" v /NajdiSpojeni!", 502, u8"Server jízdních řádů nezná parametr „x“."},
      {"Ocekavane slovo GET nebylo nalezeno!", 502, u8"Server jízdních řádů přijímá jen požadavky GET."},
      {"Protokol HTTP/9 neni podporovan!", 502, u8"Server jízdních řádů nepodporuje protokol „HTTP/9“."},
      {"Nepodporovane url /x!", 502, u8"Server jízdních řádů nezná adresu „/x“."},
  };
  for (const auto& c : kCases) {
    const std::optional<Failure> failure = TranslateServerError(c.text);
    ASSERT_TRUE(failure) << c.text;
    EXPECT_EQ(failure->status, c.status) << c.text;
    EXPECT_EQ(failure->message, Utf8(c.message));
  }
}

TEST(ServerMessagesTest, OtherTextsAreNotTakenForThem) {
  // A text must match whole: a second '!', a trailing " x" or the station phrase without its
  // "Parametr" start is enough to refuse it.
  for (const char* text : {"", "Parametr odkud \"A\"", "Chybi parametr odkud v /NajdiSpojeni!!",
                           "Parametr odjezd je mimo rozsah! x", "Chyba", "\" neodpovida zadne stanici!"}) {
    EXPECT_EQ(TranslateServerError(text), std::nullopt) << text;
  }
}

// The kept station list is out of date only when the server does not know a
// station the search named.
TEST(ServerMessagesTest, OnlyTheErrorsOfAStationNotInTheTimetableNameAnUnknownStation) {
  const struct {
    const char* text;
    bool unknownStation;
  } kCases[] = {
      {"Parametr odkud \"Nikde\" neodpovida zadne stanici!", true},
      {"Parametr kam \"Nikde\" neodpovida zadne stanici!", true},
      {"Parametr pres \"Nikde\" neodpovida zadne stanici!", true},
      {"Chybi parametr odkud v /NajdiSpojeni!", false},
      {"Neznamy parametr \"neodpovida zadne stanici\" v /NajdiSpojeni!", false},
      {"Odjezd \"neodpovida zadne stanici\" je ve spatnem formatu!", false},
      {"Server je pretizen, zkuste to prosim pozdeji!", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(NamesUnknownStation(c.text), c.unknownStation) << c.text;
}

}  // namespace

}  // namespace trasomat::web
