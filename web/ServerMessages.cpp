/*
 * Turns the timetable server's error texts into messages for people. Each entry of a fixed table
 * pairs a server error format with a message and an HTTP status, and the first format whose Match
 * accepts the text decides the result. The value that Match pulls out of the text replaces the
 * first "%s" of the message. NamesUnknownStation tries only the three station formats and builds
 * no message.
 */
#include "ServerMessages.h"

#include <array>
#include <string>

#include "common/ServerErrors.h"

namespace trasomat::web {

namespace {

// One error of the server and the message a person reads for it, with "%s"
// for the value the error carries. A message without "%s" stands for an
// error that carries nothing.
struct KnownError {
  const ServerErrorFormat* error;
  std::string_view message;
  int status;
};

constexpr std::string_view kPiece = "%s";

// The loop stops at the first entry that matches, so the order decides only when two formats could
// accept the same text.
constexpr std::array<KnownError, 15> kKnownErrors = {{
    {&ServerErrors::kUnknownFrom, "Výchozí stanice „%s“ v jízdním řádu není.", kBadRequest},
    {&ServerErrors::kUnknownTo, "Cílová stanice „%s“ v jízdním řádu není.", kBadRequest},
    {&ServerErrors::kUnknownVia, "Stanice „%s“, přes kterou chcete jet, v jízdním řádu není.", kBadRequest},
    {&ServerErrors::kMissingFrom, "Zadejte stanici, odkud chcete jet.", kBadRequest},
    {&ServerErrors::kMissingTo, "Zadejte stanici, kam chcete jet.", kBadRequest},
    {&ServerErrors::kBadDepartureForm, "Čas odjezdu „%s“ má nesprávný tvar.", kBadRequest},
    {&ServerErrors::kDepartureOutOfRange, "Čas odjezdu musí být od 0:00 do 24:00.", kBadRequest},
    {&ServerErrors::kCountOutOfRange, "Počet spojení „%s“ je mimo povolený rozsah.", kBadRequest},
    {&ServerErrors::kTransfersOutOfRange, "Počet přestupů „%s“ je mimo povolený rozsah.", kBadRequest},
    {&ServerErrors::kRequestLineTooLong, "Požadavek je pro server jízdních řádů příliš dlouhý.", kBadRequest},
    {&ServerErrors::kRequestTooLate, "Server jízdních řádů požadavek nepřijal včas. Zkuste to prosím znovu.",
     kBadGateway},
    {&ServerErrors::kUnknownParameter, "Server jízdních řádů nezná parametr „%s“.", kBadGateway},
    {&ServerErrors::kMethodNotGet, "Server jízdních řádů přijímá jen požadavky GET.", kBadGateway},
    {&ServerErrors::kUnsupportedProtocol, "Server jízdních řádů nepodporuje protokol „%s“.", kBadGateway},
    {&ServerErrors::kUnsupportedPath, "Server jízdních řádů nezná adresu „%s“.", kBadGateway},
}};

}  // namespace

std::optional<Failure> TranslateServerError(std::string_view text) {
  for (const KnownError& known : kKnownErrors) {
    // Match gives the value this format carries in the text, or nothing when the text is of
    // another format.
    const std::optional<std::string_view> value = known.error->Match(text);
    if (!value) continue;
    std::string message(known.message);
    // Only the first "%s" is replaced. A message without one ignores the value, so a match for
    // kMissingFrom gives its message unchanged.
    if (const std::size_t at = message.find(kPiece); at != std::string::npos)
      message.replace(at, kPiece.size(), *value);
    return Failure{known.status, std::move(message)};
  }
  // Nothing when no format in the table matches the text.
  return std::nullopt;
}

bool NamesUnknownStation(std::string_view text) {
  for (const ServerErrorFormat* error :
       {&ServerErrors::kUnknownFrom, &ServerErrors::kUnknownTo, &ServerErrors::kUnknownVia}) {
    if (error->Match(text)) return true;
  }
  return false;
}

}  // namespace trasomat::web
