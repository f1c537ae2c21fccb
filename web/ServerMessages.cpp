#include "ServerMessages.h"

#include <array>
#include <string>

namespace {

// One error text of the server: the text before and after the piece of the
// request it quotes (the name, the value), and the message with "%s" for
// that piece. A message without "%s" stands for the whole text alone.
struct KnownError {
  std::string_view before;
  std::string_view after;
  std::string_view message;
  int status;
};

constexpr std::string_view kPiece = "%s";

constexpr std::array<KnownError, 15> kKnownErrors = {{
    {"Parametr odkud \"", "\" neodpovida zadne stanici!", "Výchozí stanice „%s“ v jízdním řádu není.", kBadRequest},
    {"Parametr kam \"", "\" neodpovida zadne stanici!", "Cílová stanice „%s“ v jízdním řádu není.", kBadRequest},
    {"Parametr pres \"", "\" neodpovida zadne stanici!", "Stanice „%s“, přes kterou chcete jet, v jízdním řádu není.",
     kBadRequest},
    {"Chybi parametr odkud v /NajdiSpojeni!", "", "Zadejte stanici, odkud chcete jet.", kBadRequest},
    {"Chybi parametr kam v /NajdiSpojeni!", "", "Zadejte stanici, kam chcete jet.", kBadRequest},
    {"Odjezd \"", "\" je ve spatnem formatu!", "Čas odjezdu „%s“ má nesprávný tvar.", kBadRequest},
    {"Parametr odjezd je mimo rozsah!", "", "Čas odjezdu musí být od 0:00 do 24:00.", kBadRequest},
    {"Parametr spojeni \"", "\" je mimo rozsah!", "Počet spojení „%s“ je mimo povolený rozsah.", kBadRequest},
    {"Parametr prestupy \"", "\" je mimo rozsah!", "Počet přestupů „%s“ je mimo povolený rozsah.", kBadRequest},
    {"Radek pozadavku je prilis dlouhy!", "", "Požadavek je pro server jízdních řádů příliš dlouhý.", kBadRequest},
    {"Pozadavek nebyl prijat vcas!", "", "Server jízdních řádů požadavek nepřijal včas. Zkuste to prosím znovu.",
     kBadGateway},
    {"Neznamy parametr \"", "\" v /NajdiSpojeni!", "Server jízdních řádů nezná parametr „%s“.", kBadGateway},
    {"Ocekavane slovo GET nebylo nalezeno!", "", "Server jízdních řádů přijímá jen požadavky GET.", kBadGateway},
    {"Protokol ", " neni podporovan!", "Server jízdních řádů nepodporuje protokol „%s“.", kBadGateway},
    {"Nepodporovane url ", "!", "Server jízdních řádů nezná adresu „%s“.", kBadGateway},
}};

// The quoted piece, when the text is this error's.
std::optional<std::string_view> QuotedPiece(std::string_view text, const KnownError& known) {
  if (text.size() < known.before.size() + known.after.size() || text.substr(0, known.before.size()) != known.before ||
      text.substr(text.size() - known.after.size()) != known.after) {
    return std::nullopt;
  }
  const std::string_view piece =
      text.substr(known.before.size(), text.size() - known.before.size() - known.after.size());
  const bool quotes = known.message.find(kPiece) != std::string_view::npos;
  if (!quotes && !piece.empty()) return std::nullopt;
  return piece;
}

}  // namespace

std::optional<Failure> TranslateServerError(std::string_view text) {
  for (const KnownError& known : kKnownErrors) {
    const std::optional<std::string_view> piece = QuotedPiece(text, known);
    if (!piece) continue;
    std::string message(known.message);
    if (const std::size_t at = message.find(kPiece); at != std::string::npos)
      message.replace(at, kPiece.size(), *piece);
    return Failure{known.status, std::move(message)};
  }
  return std::nullopt;
}
